/*
 * Checks the pair of filters that XOR a stream with a repeating key, where the byte at offset i
 * uses key byte i % 7. XOR undoes itself, so reading scrambled bytes through the read filter must
 * give the plain ones. The tests cover the key position across block borders, short reads and
 * seeks, and the result of a failed write.
 */
#include "orv/input_output/XORReadStreamFilter.h"
#include "orv/input_output/XORWriteStreamFilter.h"

#include <gtest/gtest.h>

#include <boost/iostreams/stream.hpp>

#include <sstream>
#include <string>

namespace {

using orv::input_output::XORReadStreamFilter;
using orv::input_output::XORWriteStreamFilter;

const std::string k_key = "Nimbrel";

std::string some_bytes(std::size_t count) {
    std::string bytes;
    // Gives a fixed sequence that wraps at 256: 11, 48, 85 and so on.
    for (std::size_t i = 0; i < count; ++i)
        bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    return bytes;
}

std::string scramble(const std::string& plain) {
    std::ostringstream out;
    {
        // Blocks of 5 do not line up with the 7-byte key, so the key position must carry over
        // between writes. The end of the scope flushes the last block before out is read.
        boost::iostreams::stream<XORWriteStreamFilter> scrambled(XORWriteStreamFilter(out, k_key), 5);
        scrambled.write(plain.data(), static_cast<std::streamsize>(plain.size()));
    }
    return out.str();
}

TEST(XORStreamFilterTest, EveryByteIsXoredWithTheKeyByteOfItsOffset) {
    const std::string plain = some_bytes(100);
    const std::string scrambled = scramble(plain);
    ASSERT_EQ(scrambled.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(static_cast<char>(scrambled[i] ^ k_key[i % 7]), plain[i]) << "offset " << i;
}

TEST(XORStreamFilterTest, ReadingInBlocksOfAnySizeGivesTheSameBytes) {
    const std::string plain = some_bytes(1000);
    const std::string scrambled = scramble(plain);
    for (const std::streamsize buffer_size : {1, 2, 3, 7, 64, 4096}) {
        SCOPED_TRACE(buffer_size);
        std::istringstream in(scrambled);
        boost::iostreams::stream<XORReadStreamFilter> unscrambled(XORReadStreamFilter(in, k_key), buffer_size);
        const std::string read{std::istreambuf_iterator<char>(unscrambled), {}};
        EXPECT_EQ(read, plain);
    }
}

// A read that gets fewer bytes than asked must not move the key further than it read: the bytes
// that arrive later are unscrambled at their own offsets.
TEST(XORStreamFilterTest, AShortReadAdvancesTheKeyByWhatWasRead) {
    const std::string plain = some_bytes(11);
    const std::string scrambled = scramble(plain);
    std::stringstream growing(scrambled.substr(0, 4));
    XORReadStreamFilter filter(growing, k_key);
    char buffer[16] = {};
    ASSERT_EQ(filter.read(buffer, 10), 4);
    EXPECT_EQ(std::string(buffer, 4), plain.substr(0, 4));
    EXPECT_EQ(filter.read(buffer, 10), -1);  // the end of what is there

    // clear resets the end-of-file state. The seek is needed because the write position still
    // stands at the start and would overwrite the first bytes.
    growing.clear();
    growing.seekp(0, std::ios_base::end);
    growing << scrambled.substr(4);
    // Had the key moved by the 10 bytes asked for, byte 4 would meet key index 3 instead of 4.
    ASSERT_EQ(filter.read(buffer, 16), 7);
    EXPECT_EQ(std::string(buffer, 7), plain.substr(4));
}

TEST(XORStreamFilterTest, SeekingPutsTheKeyAtTheNewPosition) {
    const std::string plain = some_bytes(50);
    std::istringstream in(scramble(plain));
    boost::iostreams::stream<XORReadStreamFilter> unscrambled(XORReadStreamFilter(in, k_key), 8);
    std::string first(20, '\0');
    unscrambled.read(first.data(), 20);
    // Offset 9 needs key index 2, wherever the earlier read stopped.
    unscrambled.seekg(9);
    std::string again(5, '\0');
    unscrambled.read(again.data(), 5);
    EXPECT_EQ(again, plain.substr(9, 5));
}

TEST(XORStreamFilterTest, AFailedWriteIsReportedAsNothingWritten) {
    std::ostringstream out;
    out.setstate(std::ios_base::badbit);
    XORWriteStreamFilter filter(out, k_key);
    EXPECT_EQ(filter.write("abc", 3), 0);
}

}  // namespace
