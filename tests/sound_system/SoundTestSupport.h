#pragma once
#include "orv/low_level_logic/Exception.h"

#include "demo_data/SoundWriter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orv::test {

inline std::shared_ptr<std::istream> memory_stream(const std::string& bytes) {
    return std::make_shared<std::istringstream>(bytes, std::ios::binary);
}

// Bytes 0, 1, 2, ... 250, 0, 1, ...: every offset of a stream is recognisable in its output.
inline std::string ramp_bytes(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

// The text of the Exception `call` throws ("(no exception)" when it returns).
inline std::string failure_text(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.format().arguments[2].text;
    }
    return "(no exception)";
}

// The whole PCM of an Ogg file as plain vorbisfile decodes it, for comparison.
std::string decode_with_vorbisfile(const std::string& ogg_file);

}  // namespace orv::test
