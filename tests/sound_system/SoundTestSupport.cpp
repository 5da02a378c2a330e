/*
 * Decodes an Ogg Vorbis file held in a string to raw PCM with plain vorbisfile, as a reference for
 * other decoders. Three callbacks let the library read, seek and tell over a MemorySource as if it
 * were a file.
 */
#include "SoundTestSupport.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <stdexcept>

namespace orv::test {

namespace {

struct MemorySource {
    const std::string* bytes;
    size_t position = 0;
};

size_t read_memory(void* destination, size_t size, size_t count, void* source) {
    auto& memory = *static_cast<MemorySource*>(source);
    const size_t wanted = size * count;
    const size_t available = memory.bytes->size() - memory.position;
    // Cut to what is left, so a read at the end returns fewer items, and 0 once the data is used
    // up.
    const size_t n = wanted < available ? wanted : available;
    std::memcpy(destination, memory.bytes->data() + memory.position, n);
    memory.position += n;
    return size ? n / size : 0;
}

int seek_memory(void* source, ogg_int64_t offset, int whence) {
    auto& memory = *static_cast<MemorySource*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(memory.position)
                                                  : static_cast<ogg_int64_t>(memory.bytes->size());
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target: vorbisfile seeks there to learn the length.
    if (target < 0 || target > static_cast<ogg_int64_t>(memory.bytes->size()))
        return -1;
    memory.position = static_cast<size_t>(target);
    return 0;
}

long tell_memory(void* source) {
    return static_cast<long>(static_cast<MemorySource*>(source)->position);
}

}  // namespace

std::string decode_with_vorbisfile(const std::string& ogg_file) {
    MemorySource source{&ogg_file};
    OggVorbis_File file;
    // The close callback is null because the source is a local that needs no closing.
    if (ov_open_callbacks(&source, &file, nullptr, 0, {read_memory, seek_memory, nullptr, tell_memory}) != 0)
        throw std::runtime_error("not an Ogg Vorbis stream");
    std::string pcm;
    char buffer[4096];
    int section = 0;
    for (;;) {
        // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples.
        const long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0)
            break;
        // A negative result, such as a gap in the data, adds nothing and the loop reads on.
        if (n > 0)
            pcm.append(buffer, static_cast<size_t>(n));
    }
    ov_clear(&file);
    return pcm;
}

}  // namespace orv::test
