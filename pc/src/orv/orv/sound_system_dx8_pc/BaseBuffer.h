#pragma once
#include "orv/sound_system_dx8_pc/WaveFormat.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

namespace orv::sound_system_dx8_pc {

class BaseLoader;

// The PCM of one sound, served to the sound that owns it as a current data block: the whole sound
// (MemoryBuffer) or one chunk of it at a time (StreamedBuffer). Used only by its sound's thread.
class BaseBuffer {
public:
    explicit BaseBuffer(std::shared_ptr<std::istream> stream);
    virtual ~BaseBuffer();
    BaseBuffer(const BaseBuffer&) = delete;
    BaseBuffer& operator=(const BaseBuffer&) = delete;

    // Recognises the content, opens its decoder, reads the header and calls load_data. Throws
    // on unknown content and on the decoder's header failures.
    void prepare();
    // Back to the first PCM byte.
    void rewind();
    float length() const;  // seconds

    // Called once, at the end of prepare.
    virtual void load_data() = 0;
    virtual void release_data() = 0;
    // Replaces the current block with the next piece of the data, if any is left.
    virtual void next_chunk() = 0;
    // Restarts the decoding; the stream is already at the data start.
    virtual void rewind_data() = 0;
    // The current data block: block_bytes() valid bytes.
    virtual const uint8_t* data() const = 0;
    // Called whenever the data size is set.
    virtual void on_data_size() = 0;

    const std::shared_ptr<std::istream>& stream() const { return m_stream; }
    const std::shared_ptr<BaseLoader>& loader() const { return m_loader; }
    uint32_t data_size() const { return m_data_size; }
    uint32_t extra_format_byte_count() const { return m_extra_format_byte_count; }
    uint32_t block_bytes() const { return m_block_bytes; }
    uint32_t decoded_bytes() const { return m_decoded_bytes; }
    std::streamoff data_start() const { return m_data_start; }
    const WaveFormat& format() const { return m_format; }
    const std::vector<uint8_t>& extra_format_bytes() const { return m_extra_format_bytes; }

protected:
    void set_data_size(uint32_t size);

    std::shared_ptr<std::istream> m_stream;
    std::shared_ptr<BaseLoader> m_loader;
    uint32_t m_data_size = 0;  // PCM bytes of the whole sound
    uint32_t m_extra_format_byte_count = 0;
    uint32_t m_block_bytes = 0;    // valid bytes of the current block
    uint32_t m_decoded_bytes = 0;  // delivered by the loader since the start or the last rewind
    std::streamoff m_data_start = 0;
    WaveFormat m_format;
    std::vector<uint8_t> m_extra_format_bytes;
};

}  // namespace orv::sound_system_dx8_pc
