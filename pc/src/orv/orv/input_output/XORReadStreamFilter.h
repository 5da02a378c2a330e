#pragma once
#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/positioning.hpp>

#include <cstdint>
#include <ios>
#include <istream>
#include <string>

namespace orv::input_output {

// A boost iostreams source that unscrambles the stream under it: byte p of the stream (counted
// from where the filter starts) is XORed with key[p mod key length]. Put it under a
// boost::iostreams::stream to read a scrambled file as plain bytes; reading in blocks of any size
// gives the same bytes, because the key position follows the stream position.
class XORReadStreamFilter {
public:
    using char_type = char;
    struct category : boost::iostreams::input_seekable, boost::iostreams::device_tag {};

    // `stream` is not owned and must outlive the filter; `key` must not be empty.
    XORReadStreamFilter(std::istream& stream, std::string key);

    // Reads up to `n` bytes into `buffer` and unscrambles them in place. Returns how many were
    // read, or -1 at the end of the data (the stream's end was met, or nothing could be read).
    // The key position advances by what was actually read, so a short read keeps the next
    // block in step.
    std::streamsize read(char* buffer, std::streamsize n);
    // Seeks the stream under the filter; the key position follows the new read position.
    // -1 when the stream cannot seek.
    std::streampos seek(boost::iostreams::stream_offset offset, std::ios_base::seekdir direction);

private:
    std::istream* m_stream;
    std::string m_key;
    uint32_t m_position = 0;  // stream position of the next byte read
};

}  // namespace orv::input_output
