#pragma once
#include "orv/sound_system_dx8_pc/BaseBuffer.h"

#include <array>

namespace orv::sound_system_dx8_pc {

// Decodes the sound chunk by chunk on demand: three decode buffers of one chunk each, the chunk
// being a quarter of the sound's DirectSound buffer (0.75 s with 4 chunks). For music and voice.
class StreamedBuffer : public BaseBuffer {
public:
    StreamedBuffer(std::shared_ptr<std::istream> stream, uint32_t chunks_per_buffer);

    // Throws "unknown sound stream format" for anything but PCM with a usable rate and block align.
    void load_data() override;
    void release_data() override {}
    // At the end of the data nothing changes: the last block stays current.
    void next_chunk() override;
    void rewind_data() override;
    const uint8_t* data() const override { return m_decode_buffers[m_current_buffer].data(); }
    void on_data_size() override {}

    // For a loop whose data ended inside the current chunk: starts the data over and fills the
    // rest of the chunk (chunk size - block bytes) from its first bytes, at the start of the
    // current decode buffer.
    void restart_chunk();

    uint32_t chunk_size() const { return m_chunk_size; }
    uint32_t chunks_per_buffer() const { return m_chunks_per_buffer; }
    uint8_t current_buffer() const { return m_current_buffer; }

private:
    uint32_t m_chunk_size = 0;  // bytes, a multiple of the block align
    uint32_t m_chunks_per_buffer;
    std::array<std::vector<uint8_t>, 3> m_decode_buffers;
    uint8_t m_current_buffer = 0;
};

}  // namespace orv::sound_system_dx8_pc
