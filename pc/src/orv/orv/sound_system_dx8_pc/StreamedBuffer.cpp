/*
 * Feeds a streamed sound one chunk at a time, sizing the chunk from the format and rotating
 * through three decode buffers. load_data leaves the first block ready, next_chunk moves on to the
 * following one, and rewind_data or restart_chunk returns to the beginning. m_decoded_bytes,
 * measured against the data size, tells how far the data has been consumed.
 */
#include "orv/sound_system_dx8_pc/StreamedBuffer.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/BaseLoader.h"

#include <algorithm>

namespace orv::sound_system_dx8_pc {

namespace {

// 0.75 s of 8 channels of 32-bit samples at 192 kHz fits; a damaged header asking for more
// would have three decode buffers take gigabytes.
constexpr uint64_t k_max_chunk_size = 8u << 20;

}  // namespace

StreamedBuffer::StreamedBuffer(std::shared_ptr<std::istream> stream, uint32_t chunks_per_buffer)
    : BaseBuffer(std::move(stream)), m_chunks_per_buffer(chunks_per_buffer) {}

void StreamedBuffer::load_data() {
    m_decoded_bytes = 0;
    if (m_format.format_tag != k_wave_format_pcm || m_format.block_align == 0 || m_chunks_per_buffer == 0)
        ORV_UNREACHABLE("unknown sound stream format");

    // Computed in 64 bits because header values could overflow 32. Mono 16-bit at 22050 Hz gives
    // 132300 bytes, a quarter is 33075, and rounding down to whole frames leaves 33074.
    const uint64_t three_seconds = uint64_t{m_format.block_align} * m_format.samples_per_second * 3;
    const uint64_t chunk_size = three_seconds / m_chunks_per_buffer;
    if (chunk_size < m_format.block_align || chunk_size > k_max_chunk_size)
        ORV_UNREACHABLE("unknown sound stream format");
    m_chunk_size = static_cast<uint32_t>(chunk_size - chunk_size % m_format.block_align);

    for (auto& buffer : m_decode_buffers)
        buffer.assign(m_chunk_size, 0);
    next_chunk();
}

void StreamedBuffer::next_chunk() {
    // Returning here also keeps the subtraction below from wrapping.
    if (m_decoded_bytes >= m_data_size)
        return;
    m_current_buffer = static_cast<uint8_t>((m_current_buffer + 1) % 3);
    const uint32_t wanted = std::min(m_chunk_size, m_data_size - m_decoded_bytes);
    uint32_t read = 0;
    m_loader->read(m_decode_buffers[m_current_buffer].data(), wanted, read);
    m_block_bytes = std::min(read, wanted);
    m_decoded_bytes += m_block_bytes;
}

// Leaves an empty block, so next_chunk must run before data() offers PCM again.
void StreamedBuffer::rewind_data() {
    m_loader->rewind();
    m_decoded_bytes = 0;
    m_block_bytes = 0;
    m_current_buffer = 0;
}

// Overwrites the current decode buffer, so the caller must have copied the old block first. The
// following next_chunk continues right after the bytes read here.
void StreamedBuffer::restart_chunk() {
    m_loader->rewind();
    const uint32_t wanted = m_chunk_size - std::min(m_block_bytes, m_chunk_size);
    uint32_t read = 0;
    m_loader->read(m_decode_buffers[m_current_buffer].data(), wanted, read);
    m_block_bytes = std::min(read, wanted);
    m_decoded_bytes = m_block_bytes;
}

}  // namespace orv::sound_system_dx8_pc
