/*
 * Applies a repeating-key XOR to outgoing bytes and passes them to a wrapped std::ostream, with
 * m_position carrying the place in the key from one write to the next.
 */
#include "orv/input_output/XORWriteStreamFilter.h"

#include "orv/low_level_logic/Exception.h"

#include <utility>
#include <vector>

namespace orv::input_output {

XORWriteStreamFilter::XORWriteStreamFilter(std::ostream& stream, std::string key)
    : m_stream(&stream), m_key(std::move(key)) {
    if (m_key.empty())
        throw Exception(MessageFormat("the scramble key of a write filter is empty"));
}

std::streamsize XORWriteStreamFilter::write(const char* buffer, std::streamsize n) {
    if (m_stream->fail())
        return 0;
    std::vector<char> scrambled(buffer, buffer + n);
    const std::size_t key_length = m_key.size();
    // With a 4-byte key, a first write of 6 bytes ends on key[1] and the next write starts at
    // key[2].
    for (std::streamsize i = 0; i < n; ++i)
        scrambled[i] = static_cast<char>(scrambled[i] ^ m_key[(m_position + static_cast<uint32_t>(i)) % key_length]);
    m_stream->write(scrambled.data(), n);
    m_position += static_cast<uint32_t>(n);
    return m_stream->fail() ? 0 : n;
}

std::streampos XORWriteStreamFilter::seek(boost::iostreams::stream_offset offset, std::ios_base::seekdir direction) {
    // Going straight to the stream buffer neither checks nor sets the stream's state flags.
    return m_stream->rdbuf()->pubseekoff(offset, direction, std::ios_base::out);
}

}  // namespace orv::input_output
