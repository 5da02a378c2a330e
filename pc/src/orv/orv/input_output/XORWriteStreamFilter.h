#pragma once
#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/positioning.hpp>

#include <cstdint>
#include <ios>
#include <ostream>
#include <string>

namespace orv::input_output {

// A boost iostreams sink that scrambles what is written through it: byte p (counted from where
// the filter starts) reaches the stream under it XORed with key[p mod key length]. Close the
// boost stream that holds it (after anything writing into that stream, e.g. an archive) so
// that its last buffered bytes pass the filter.
class XORWriteStreamFilter {
public:
    using char_type = char;
    struct category : boost::iostreams::output_seekable, boost::iostreams::device_tag {};

    // `stream` is not owned and must outlive the filter; `key` must not be empty.
    XORWriteStreamFilter(std::ostream& stream, std::string key);

    // Writes a scrambled copy of the `n` bytes (the caller's buffer is constant) and returns `n`;
    // 0 once the stream has failed. Not -1: boost's stream buffer takes the result as a count
    // and would move its pointers before the buffer; with 0 the write reports the failure.
    std::streamsize write(const char* buffer, std::streamsize n);
    // Seeks the stream under the filter and returns the new write position, or -1 on failure.
    // The key position stays as it is: nothing seeks a scrambled output stream.
    std::streampos seek(boost::iostreams::stream_offset offset, std::ios_base::seekdir direction);

private:
    std::ostream* m_stream;
    std::string m_key;
    uint32_t m_position = 0;  // bytes written so far
};

}  // namespace orv::input_output
