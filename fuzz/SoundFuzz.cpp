// Sound decoding of outside bytes through both buffer kinds: the format probe, the WAVE header
// checks and the Ogg Vorbis decoder. A prepare either succeeds with a block that fits the data
// size or throws orv::Exception; a streamed buffer then walks, loops and rewinds its chunks.
#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/MemoryBuffer.h"
#include "orv/sound_system_dx8_pc/StreamedBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace orv::sound_system_dx8_pc;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        MemoryBuffer memory(std::make_shared<std::istringstream>(bytes));
        memory.prepare();
        if (memory.block_bytes() != memory.data_size())
            __builtin_trap();
    } catch (const orv::Exception&) {
    }
    try {
        StreamedBuffer streamed(std::make_shared<std::istringstream>(bytes), 4);
        streamed.prepare();
        for (int i = 0; i < 8; ++i) {
            if (streamed.block_bytes() > streamed.chunk_size())
                __builtin_trap();
            if (streamed.block_bytes() < streamed.chunk_size())
                streamed.restart_chunk();
            streamed.next_chunk();
        }
        streamed.rewind();
        streamed.next_chunk();
    } catch (const orv::Exception&) {
    }
    return 0;
}
