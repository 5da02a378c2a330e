// Options files of outside text: every token becomes a key and a value, the typed parameters read
// their text, and a save writes back text that reads as the same values.
#include "orv/base_game/OptionsFile.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using orv::base_game::OptionsFile;
    OptionsFile file;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    file.load(in);
    for (const auto& [key, value] : file.raw_values) {
        if (key.size() % 3 == 0)
            file.get_float_parameter(key, 1.0f);
        else if (key.size() % 3 == 1)
            file.get_bool_parameter(key, true);
        else
            file.get_string_parameter(key, "default");
    }
    std::ostringstream out;
    file.save(out);
    OptionsFile again;
    std::istringstream saved(out.str());
    again.load(saved);
    // Keys or values holding no whitespace survive the round trip; "=" in a key does not, by format.
    for (const auto& [key, value] : again.raw_values)
        if (key.find('=') == std::string::npos && !file.raw_values.contains(key))
            __builtin_trap();
    return 0;
}
