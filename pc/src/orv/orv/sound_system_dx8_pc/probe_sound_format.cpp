/*
 * Tells Ogg Vorbis from WAVE by content, first letting vorbisfile try to open the stream and then
 * comparing the RIFF header's markers. The callbacks that let the decoder work on a std::istream
 * are also handed out through ogg_stream_callbacks.
 */
#include "orv/sound_system_dx8_pc/probe_sound_format.h"

#include "orv/sound_system_dx8_pc/ogg_stream_callbacks.h"

#include <cstring>

namespace orv::sound_system_dx8_pc {

namespace {

size_t read_callback(void* destination, size_t size, size_t count, void* source) {
    auto& stream = *static_cast<std::istream*>(source);
    // Also keeps the division below from dividing by zero.
    if (size == 0 || count == 0)
        return 0;
    stream.read(static_cast<char*>(destination), static_cast<std::streamsize>(size * count));
    return static_cast<size_t>(stream.gcount()) / size;
}

int seek_callback(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<std::istream*>(source);
    // An earlier read that met the end leaves the fail bit set, which would make seekg fail.
    stream.clear();
    std::ios::seekdir direction;
    switch (whence) {
    case SEEK_SET:
        direction = std::ios::beg;
        break;
    case SEEK_CUR:
        direction = std::ios::cur;
        break;
    case SEEK_END:
        direction = std::ios::end;
        break;
    default:
        return -1;
    }
    stream.seekg(offset, direction);
    return stream.fail() ? -1 : 0;
}

long tell_callback(void* source) {
    auto& stream = *static_cast<std::istream*>(source);
    // A read that met the end leaves the stream failed, and a failed stream cannot tell where
    // it is; the decoder asks right after such reads.
    if (stream.fail() && !stream.bad())
        stream.clear();
    return static_cast<long>(stream.tellg());
}

}  // namespace

ov_callbacks ogg_stream_callbacks() {
    // No close callback: the stream belongs to the caller and stays open after ov_clear.
    return ov_callbacks{read_callback, seek_callback, nullptr, tell_callback};
}

SoundFormat probe_sound_format(std::istream& stream) {
    stream.clear();
    stream.seekg(0);

    OggVorbis_File file;
    // Zeroed so that ov_clear has a defined structure to work on after a failed open too.
    std::memset(&file, 0, sizeof file);
    if (ov_open_callbacks(&stream, &file, nullptr, 0, ogg_stream_callbacks()) == 0) {
        stream.clear();
        stream.seekg(0);
        ov_clear(&file);
        return SoundFormat::ogg_vorbis;
    }
    ov_clear(&file);
    stream.clear();
    stream.seekg(0);

    char bytes[8];
    if (!stream.read(bytes, 4) || std::memcmp(bytes, "RIFF", 4) != 0)
        return SoundFormat::unknown;
    // Skips the RIFF size, whose value does not matter here. A WAVE result leaves the stream at
    // byte 16, whereas an Ogg result leaves it at 0.
    stream.ignore(4);
    if (!stream.read(bytes, 8) || std::memcmp(bytes, "WAVEfmt ", 8) != 0)
        return SoundFormat::unknown;
    return SoundFormat::wave;
}

}  // namespace orv::sound_system_dx8_pc
