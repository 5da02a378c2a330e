#include "orv/sound_system_dx8_pc/WaveFileLoader.h"

#include "orv/low_level_logic/Exception.h"

#include <string>

namespace orv::sound_system_dx8_pc {

namespace {

// The fixed header this reader understands: "RIFF", size, "WAVEfmt ", 16, the 16 format bytes,
// "data", size.
constexpr std::streamsize k_header_bytes = 44;

uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

void WaveFileLoader::open() {
    std::istream& in = *m_stream;
    unsigned char header[k_header_bytes];
    in.read(reinterpret_cast<char*>(header), k_header_bytes);
    if (in.gcount() != k_header_bytes)
        ORV_UNREACHABLE("WAVE header cut short after " + std::to_string(in.gcount()) + " bytes");

    // Chunk ids and the format chunk's size are not looked at: the layout is fixed.
    const unsigned char* format = header + 20;
    m_format.format_tag = le16(format);
    m_format.channels = le16(format + 2);
    m_format.samples_per_second = le32(format + 4);
    m_format.average_bytes_per_second = le32(format + 8);
    m_format.block_align = le16(format + 12);
    m_format.bits_per_sample = le16(format + 14);
    m_format.extra_size = 0;
    m_data_size = le32(header + 40);

    if (m_format.block_align == 0 || m_format.average_bytes_per_second == 0)
        ORV_UNREACHABLE("WAVE block align " + std::to_string(m_format.block_align) + " or byte rate " +
                        std::to_string(m_format.average_bytes_per_second) + " is 0");

    const std::streamoff data_start = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streamoff stream_end = in.tellg();
    in.seekg(data_start);
    if (data_start < 0 || stream_end < data_start || !in)
        ORV_UNREACHABLE("WAVE stream has no data position (at " + std::to_string(data_start) + ", ends at " +
                        std::to_string(stream_end) + ")");
    // A file cut short (or whose header announces more than it holds) plays the whole frames it has,
    // so a damaged effect is heard in part instead of failing the load.
    const uint64_t available = static_cast<uint64_t>(stream_end - data_start);
    if (available < m_data_size)
        m_data_size = static_cast<uint32_t>(available - available % m_format.block_align);

    m_length = static_cast<float>(static_cast<double>(m_data_size) / m_format.average_bytes_per_second);
    m_data_start = static_cast<uint32_t>(data_start);
}

void WaveFileLoader::read(uint8_t* destination, uint32_t count, uint32_t& read) {
    m_stream->clear();
    m_stream->read(reinterpret_cast<char*>(destination), count);
    // The data size is cut to what the stream holds, so a short read needs a stream that shrank
    // since; only what arrived counts.
    read = static_cast<uint32_t>(m_stream->gcount());
}

void WaveFileLoader::rewind() {
    m_stream->clear();
    m_stream->seekg(m_data_start);
}

}  // namespace orv::sound_system_dx8_pc
