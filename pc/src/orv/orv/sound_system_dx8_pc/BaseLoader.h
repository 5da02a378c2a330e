#pragma once
#include "orv/sound_system_dx8_pc/WaveFormat.h"

#include <cstdint>
#include <istream>
#include <memory>

namespace orv::sound_system_dx8_pc {

// A decoder that turns a sound stream into PCM bytes of `format`. The stream is shared with the
// buffer and the sound that own the loader.
class BaseLoader {
public:
    explicit BaseLoader(std::shared_ptr<std::istream> stream) : m_stream(std::move(stream)) {}
    virtual ~BaseLoader() = default;
    BaseLoader(const BaseLoader&) = delete;
    BaseLoader& operator=(const BaseLoader&) = delete;

    // Reads the header: fills the format, the data size and the length. Throws on bad headers.
    virtual void open() = 0;
    virtual void close() = 0;
    // Delivers up to `count` PCM bytes to `destination`; `read` tells how many were written.
    virtual void read(uint8_t* destination, uint32_t count, uint32_t& read) = 0;
    // Fills the extra format bytes (extra format byte count of them).
    virtual void read_format_extra(uint8_t* destination) = 0;
    // Back to the first PCM byte.
    virtual void rewind() = 0;

    const std::shared_ptr<std::istream>& stream() const { return m_stream; }
    uint32_t data_size() const { return m_data_size; }
    uint32_t extra_format_byte_count() const { return m_extra_format_byte_count; }
    const WaveFormat& format() const { return m_format; }
    float length() const { return m_length; }  // seconds

protected:
    std::shared_ptr<std::istream> m_stream;
    uint32_t m_data_size = 0;  // PCM bytes the decoder will deliver
    uint32_t m_extra_format_byte_count = 0;
    WaveFormat m_format;
    float m_length = 0.0f;
};

}  // namespace orv::sound_system_dx8_pc
