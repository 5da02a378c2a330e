/*
 * Checks ZipBuffer, the stream buffer that shows one stored entry of an archive as a stream of its
 * own, and ZipInputStream on top of it. The buffer is given the archive's stream, the entry's
 * offset and its size, and loads the data in windows. The tests step over window borders, seek to
 * and past the ends, and call the operations that are refused. Positions count from the start of
 * the entry, not of the archive.
 */
#include "orv/file_system_pc/zip/ZipBuffer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ZipTestSupport.h"

namespace orv::file_system_pc::zip {
namespace {

// An entry of `size` bytes at offset 100 of an archive with 50 bytes after it.
struct Entry {
    // Members are initialised in the order of their declaration, so bytes must stay before buffer,
    // and buffer before stream. The "h" and "t" padding would show up in a read that left the
    // entry's range.
    explicit Entry(std::size_t size)
        : bytes(test::pattern_bytes(size, 7)),
          buffer(std::make_shared<ZipBuffer>(
              std::make_shared<std::istringstream>(std::string(100, 'h') + bytes + std::string(50, 't')), 100,
              static_cast<uint32_t>(size))),
          stream(buffer) {}

    std::string bytes;
    std::shared_ptr<ZipBuffer> buffer;
    ZipInputStream stream;
};

TEST(ZipBufferTest, ReadsAnEntryThroughWindowsOfAtMost262144Bytes) {
    Entry entry(600000);
    EXPECT_EQ(entry.buffer->in_avail(), 262144);
    // Asks for 100000 bytes more than the entry has, so gcount shows where the entry ends.
    std::string read(700000, '\0');
    entry.stream.read(read.data(), static_cast<std::streamsize>(read.size()));
    EXPECT_EQ(entry.stream.gcount(), 600000);
    read.resize(600000);
    EXPECT_EQ(read, entry.bytes);

    // The windows as a reader steps through them: 262144, 262144, then 75712 bytes.
    for (const auto& [position, left] : {std::pair{0, 262143}, {262144, 262143}, {524288, 75711}}) {
        // The read past the end left the fail state set, and seekg does nothing in that state.
        entry.stream.clear();
        entry.stream.seekg(position);
        entry.stream.get();
        // The get has taken one byte of the window. The third window starts at 2 * 262144 = 524288
        // and holds 600000 - 524288 = 75712 bytes, so 75711 are left.
        EXPECT_EQ(entry.buffer->in_avail(), left) << position;
    }
    entry.stream.seekg(0, std::ios_base::end);
    EXPECT_EQ(entry.stream.tellg(), 600000);
    EXPECT_EQ(entry.stream.get(), std::char_traits<char>::eof());
}

TEST(ZipBufferTest, AByte0xFFOpeningAWindowIsNotEndOfFile) {
    std::string bytes = test::pattern_bytes(262144 + 10);
    // As a signed char this byte is -1, the same number as end of file, so it must be converted to
    // unsigned, giving 255, before it is returned.
    bytes[262144] = '\xFF';
    ZipInputStream stream(std::make_shared<ZipBuffer>(
        std::make_shared<std::istringstream>(std::string(100, 'h') + bytes), 100, 262154));
    stream.seekg(262143);
    EXPECT_EQ(stream.get(), static_cast<unsigned char>(bytes[262143]));
    EXPECT_EQ(stream.get(), 255);  // taken by uflow from a new window
    stream.seekg(262140);
    // Moves from 262140 to 262144, using up the window without loading the next, so the look below
    // has to load it.
    stream.ignore(4);
    EXPECT_EQ(stream.rdbuf()->sgetc(), 255);  // looked at by underflow from a new window
    EXPECT_EQ(stream.tellg(), 262144);
}

TEST(ZipBufferTest, SeeksStayInsideTheEntry) {
    Entry entry(600000);
    entry.stream.seekg(599990);
    char tail[10];
    entry.stream.read(tail, 10);
    EXPECT_EQ(std::string(tail, 10), entry.bytes.substr(599990));
    entry.stream.seekg(0);  // back over the last window: the first one is read again
    EXPECT_EQ(entry.stream.get(), static_cast<unsigned char>(entry.bytes[0]));
    entry.stream.seekg(600000);  // exactly the end is allowed
    EXPECT_TRUE(entry.stream.good());
    EXPECT_EQ(entry.stream.get(), std::char_traits<char>::eof());

    std::streambuf& buffer = *entry.buffer;
    const std::string unreachable = k_unreachable_template;
    const test::RaisedAt over_the_line{"ZipBuffer", 24};
    test::expect_exception([&] { buffer.pubseekpos(-1); }, unreachable, "over the line", over_the_line);
    test::expect_exception([&] { buffer.pubseekpos(600001); }, unreachable, "over the line", over_the_line);
    test::expect_exception([&] { buffer.pubseekoff(1, std::ios_base::end); }, unreachable, "over the line",
                           over_the_line);
    // A direction that is none of beg, cur and end.
    test::expect_exception([&] { buffer.pubseekoff(0, std::ios_base::seekdir(7)); }, unreachable, "wtf?",
                           {"ZipBuffer", 107});
    EXPECT_EQ(buffer.pubseekoff(-10, std::ios_base::end), 599990);
    EXPECT_EQ(buffer.pubseekoff(4, std::ios_base::cur), 599994);

    // Through the stream a failed seek is the stream's bad state, as for any stream buffer.
    entry.stream.clear();
    // The clear is needed because the get at the end left the stream failed, and seekg would then
    // not reach the buffer at all.
    entry.stream.seekg(700000);
    EXPECT_TRUE(entry.stream.bad());
}

TEST(ZipBufferTest, WritingAndPuttingBackAreNotImplemented) {
    Entry entry(16);
    std::streambuf& buffer = *entry.buffer;
    const std::string not_implemented = k_not_implemented_template;
    const auto at = [](int line) { return test::RaisedAt{"ZipBuffer", line}; };
    test::expect_exception([&] { buffer.sputc('x'); }, not_implemented, {}, at(195));
    test::expect_exception([&] { buffer.sputn("xy", 2); }, not_implemented, {}, at(183));
    // Nothing has been read yet, so there is no character before the position and the call reaches
    // the buffer's own put-back handler.
    test::expect_exception([&] { buffer.sungetc(); }, not_implemented, {}, at(177));
    test::expect_exception([&] { buffer.pubsetbuf(nullptr, 0); }, not_implemented, {}, at(189));
    EXPECT_EQ(buffer.pubsync(), 0);
}

TEST(ZipBufferTest, AnArchiveCutShortEndsTheEntryEarly) {
    const std::string bytes = test::pattern_bytes(1000);
    // The entry claims 400 bytes from offset 900, but the archive ends at 1000: the reader gets
    // 100 bytes and then end of file, with no exception.
    ZipInputStream stream(std::make_shared<ZipBuffer>(std::make_shared<std::istringstream>(bytes), 900, 400));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), bytes.substr(900));
}

}  // namespace
}  // namespace orv::file_system_pc::zip
