/*
 * Undoes a repeating-key XOR on the bytes pulled from a wrapped std::istream. Both read and seek
 * maintain m_position, which picks the key byte for the next byte read, so it has to move with the
 * stream.
 */
#include "orv/input_output/XORReadStreamFilter.h"

#include "orv/low_level_logic/Exception.h"

#include <utility>

namespace orv::input_output {

XORReadStreamFilter::XORReadStreamFilter(std::istream& stream, std::string key)
    : m_stream(&stream), m_key(std::move(key)) {
    // An empty key would make the modulo in read divide by zero.
    if (m_key.empty())
        throw Exception(MessageFormat("the scramble key of a read filter is empty"));
}

std::streamsize XORReadStreamFilter::read(char* buffer, std::streamsize n) {
    // A short read returns its bytes and leaves eof set, so the call after it ends here.
    if (m_stream->eof())
        return -1;
    m_stream->read(buffer, n);
    const std::streamsize count = m_stream->gcount();
    const std::size_t key_length = m_key.size();
    // With a 3-byte key and m_position 4, the first bytes use key[1], key[2], then key[0].
    for (std::streamsize i = 0; i < count; ++i)
        buffer[i] = static_cast<char>(buffer[i] ^ m_key[(m_position + static_cast<uint32_t>(i)) % key_length]);
    m_position += static_cast<uint32_t>(count);
    return count > 0 ? count : -1;
}

std::streampos XORReadStreamFilter::seek(boost::iostreams::stream_offset offset, std::ios_base::seekdir direction) {
    // A read that met the end left the fail flag set too, which would refuse the seek.
    m_stream->clear(m_stream->rdstate() & std::ios_base::badbit);
    m_stream->seekg(offset, direction);
    const std::streampos position = m_stream->fail() ? std::streampos(-1) : m_stream->tellg();
    if (position == std::streampos(-1))
        return -1;
    m_position = static_cast<uint32_t>(static_cast<std::streamoff>(position));
    return position;
}

}  // namespace orv::input_output
