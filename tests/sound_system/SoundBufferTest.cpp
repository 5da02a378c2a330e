/*
 * Checks the layer that turns a sound file into PCM blocks, without any DirectSound device. The
 * content is probed first, then a loader reads the format, and the data ends up either whole in a
 * MemoryBuffer or chunk by chunk in a StreamedBuffer. prepare() must come before the data is read;
 * for a streamed buffer it already decodes the first chunk, and next_chunk() moves on from there.
 * Waves and Ogg files are generated in memory, and damaged ones are made by overwriting header
 * bytes or cutting the end off.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/MemoryBuffer.h"
#include "orv/sound_system_dx8_pc/OggFileLoader.h"
#include "orv/sound_system_dx8_pc/StreamedBuffer.h"
#include "orv/sound_system_dx8_pc/WaveFileLoader.h"
#include "orv/sound_system_dx8_pc/probe_sound_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SoundTestSupport.h"

using namespace std::string_literals;

namespace orv::sound_system_dx8_pc {
namespace {

using demo_data::ogg_vorbis_file;
using demo_data::tone;
using demo_data::wave_file;
using test::memory_stream;
using test::ramp_bytes;

std::string bytes_of(const BaseBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.block_bytes());
}

// Encoded once and shared by the tests, so a test that damages the file works on its own copy.
const std::string& stereo_ogg() {
    static const std::string file = ogg_vorbis_file(tone(440.0, 1.3, 22050, 2), 2, 22050);
    return file;
}

TEST(ProbeSoundFormatTest, RecognisesContentNotNames) {
    struct Case {
        const char* what;
        std::string bytes;
        SoundFormat expected;
    };
    // The s suffix keeps the zero bytes inside the RIFF literals; as plain C strings they would
    // end at the first one. The two complete RIFF headers differ from a wave only in the form type
    // or in the chunk that follows it.
    const Case cases[] = {
        {"ogg vorbis", stereo_ogg(), SoundFormat::ogg_vorbis},
        {"wave", wave_file(ramp_bytes(10), 1, 8000, 8), SoundFormat::wave},
        {"riff of another form", "RIFF\x10\0\0\0AVI LIST"s + std::string(16, '\0'), SoundFormat::unknown},
        {"riff wave without fmt next", "RIFF\x10\0\0\0WAVELIST"s + std::string(16, '\0'),
         SoundFormat::unknown},
        {"garbage", ramp_bytes(300), SoundFormat::unknown},
        {"empty", "", SoundFormat::unknown},
        {"riff cut short", "RIFF\x10\0"s, SoundFormat::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = memory_stream(c.bytes);
        EXPECT_EQ(probe_sound_format(*stream), c.expected);
        if (c.expected == SoundFormat::ogg_vorbis) {
            // The probe has to put the stream back, because an Ogg decoder must read the file from
            // its first page.
            EXPECT_EQ(stream->tellg(), 0);
        }
    }
}

// Two channels of 16 bits make 4-byte frames, and 11025 of them per second make 44100 bytes, so
// the data lasts exactly 1 s. The data starts after 12 + 24 + 8 = 44 header bytes.
TEST(WaveFileLoaderTest, ReadsTheFixedHeaderAndLength) {
    WaveFileLoader loader(memory_stream(wave_file(ramp_bytes(44100), 2, 11025, 16)));
    loader.open();
    EXPECT_EQ(loader.format().format_tag, 1);
    EXPECT_EQ(loader.format().channels, 2);
    EXPECT_EQ(loader.format().samples_per_second, 11025u);
    EXPECT_EQ(loader.format().average_bytes_per_second, 44100u);
    EXPECT_EQ(loader.format().block_align, 4);
    EXPECT_EQ(loader.format().bits_per_sample, 16);
    EXPECT_EQ(loader.format().extra_size, 0);
    EXPECT_EQ(loader.data_size(), 44100u);
    EXPECT_EQ(loader.data_start(), 44u);
    EXPECT_FLOAT_EQ(loader.length(), 1.0f);
}

// A format chunk longer than 16 bytes is not understood: the reader takes the 8 bytes after the
// 16 format bytes as the data chunk's id and size, whatever they are.
TEST(WaveFileLoaderTest, TakesTheBytesAfterSixteenFormatBytesAsTheDataChunk) {
    std::string file = wave_file(ramp_bytes(64), 1, 8000, 8);
    // The explicit length of 4 keeps the zero bytes of the little-endian size, which a plain
    // literal would lose.
    file.replace(40, 4, std::string("\x08\0\0\0", 4));  // "size" 8 where the data size was
    WaveFileLoader loader(memory_stream(file));
    loader.open();
    EXPECT_EQ(loader.data_size(), 8u);
}

TEST(WaveFileLoaderTest, RejectsDamagedHeadersCleanly) {
    const std::string good = wave_file(ramp_bytes(400), 1, 8000, 8);
    // Bytes 32 and 33 hold the block align, bytes 28 to 31 the byte rate. The length is the data
    // size divided by the byte rate, so a rate of 0 must be refused before that division.
    std::string no_block_align = good;
    no_block_align[32] = no_block_align[33] = 0;
    std::string no_byte_rate = good;
    std::memset(no_byte_rate.data() + 28, 0, 4);

    const std::pair<const char*, std::string> cases[] = {
        {"truncated header", good.substr(0, 43)},
        {"header only up to the format", good.substr(0, 30)},
        {"block align 0", no_block_align},
        {"byte rate 0", no_byte_rate},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        MemoryBuffer buffer(memory_stream(bytes));
        EXPECT_THROW(buffer.prepare(), Exception);
    }
}

// A file cut short, or whose header announces more than it holds, plays the whole frames it has.
TEST(WaveFileLoaderTest, TruncatedDataPlaysTheWholeFramesItHolds) {
    const std::string pcm = ramp_bytes(400);
    const std::string mono = wave_file(pcm, 1, 8000, 8);
    const std::string stereo = wave_file(pcm, 2, 8000, 16);  // 4-byte frames
    std::string size_past_end = mono;
    // The size is little-endian: 400 is stored as 0x90 0x01, and changing the second byte to 0x10
    // makes it 0x1090 = 4240.
    size_past_end[41] = 0x10;  // 4096 + 144 bytes announced, 400 present
    std::string size_far_past_end = mono;
    std::memset(size_far_past_end.data() + 40, 0xFF, 4);
    const struct {
        const char* what;
        std::string bytes;
        uint32_t kept;
    } cases[] = {
        {"data size past the end", size_past_end, 400},
        {"data size 4 GiB", size_far_past_end, 400},
        {"mono cut by one byte", mono.substr(0, mono.size() - 1), 399},
        {"stereo cut inside a frame", stereo.substr(0, stereo.size() - 5), 392},
        {"cut right after the header", mono.substr(0, 44), 0},
    };
    // For the stereo file, 400 - 5 = 395 bytes remain, which is 98 whole frames or 392 bytes. A
    // file with no data at all still prepares, with a length of 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryBuffer buffer(memory_stream(c.bytes));
        ASSERT_NO_THROW(buffer.prepare());
        EXPECT_EQ(buffer.data_size(), c.kept);
        EXPECT_EQ(bytes_of(buffer), pcm.substr(0, c.kept));
        EXPECT_FLOAT_EQ(buffer.length(), static_cast<float>(c.kept) / buffer.format().average_bytes_per_second);
    }
}

TEST(BaseBufferTest, UnknownContentThrowsTheFormatFailure) {
    MemoryBuffer buffer(memory_stream(ramp_bytes(1000)));
    EXPECT_EQ(test::failure_text([&] { buffer.prepare(); }), "unknown sound stream format");
}

TEST(MemoryBufferTest, WaveHoldsTheDataBytes) {
    const std::string pcm = ramp_bytes(1000);
    MemoryBuffer buffer(memory_stream(wave_file(pcm, 1, 8000, 8)));
    buffer.prepare();
    EXPECT_EQ(buffer.data_size(), 1000u);
    EXPECT_EQ(bytes_of(buffer), pcm);
    EXPECT_EQ(buffer.decoded_bytes(), 1000u);
    EXPECT_EQ(buffer.data_start(), 44);
}

TEST(MemoryBufferTest, OggHoldsExactlyTheDecodedBytes) {
    MemoryBuffer buffer(memory_stream(stereo_ogg()));
    buffer.prepare();
    const std::string expected = test::decode_with_vorbisfile(stereo_ogg());
    EXPECT_EQ(buffer.data_size(), expected.size());
    EXPECT_EQ(bytes_of(buffer), expected);
    EXPECT_EQ(buffer.format().format_tag, 1);
    EXPECT_EQ(buffer.format().bits_per_sample, 16);
    EXPECT_EQ(buffer.format().block_align, 4);
    EXPECT_EQ(buffer.format().average_bytes_per_second, 22050u * 4);
    // extra_size reads 4 although extra_format_byte_count() gives 0, so the two must not be taken
    // for the same value.
    EXPECT_EQ(buffer.format().extra_size, 4);
    EXPECT_EQ(buffer.extra_format_byte_count(), 0u);
    EXPECT_NEAR(buffer.length(), 1.3f, 0.01f);
}

// Damaged Ogg data decodes what it can: holes are skipped and a read always ends.
TEST(MemoryBufferTest, DamagedOggDecodesWhatItCan) {
    std::string damaged = stereo_ogg();
    for (size_t i = damaged.size() / 3; i < damaged.size() / 2; i += 7)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    const std::pair<const char*, std::string> cases[] = {
        {"flipped bytes", damaged},
        {"cut in half", stereo_ogg().substr(0, stereo_ogg().size() / 2)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        MemoryBuffer buffer(memory_stream(bytes));
        // Either outcome is accepted: a decode that is no longer than the 1.3 s of sound, 114660
        // bytes, plus 8192 bytes of slack, or an Exception. An exception of another type still
        // fails the test.
        try {
            buffer.prepare();
            EXPECT_LE(buffer.block_bytes(), 1.3 * 22050 * 4 + 8192);
        } catch (const Exception&) {
        }
    }
}

// For 22050 Hz stereo, 0.75 x 88200 = 66150 bytes is not a multiple of the 4-byte frame, so the
// chunk is rounded down to 66148. A split frame would swap samples between the channels.
TEST(StreamedBufferTest, ChunkIsThreeQuartersOfASecondInWholeBlocks) {
    struct Case {
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
        uint32_t chunk;
    };
    const Case cases[] = {
        {2, 22050, 16, 66148},
        {2, 44100, 16, 132300},
        {1, 44100, 8, 33075},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        StreamedBuffer buffer(memory_stream(wave_file(ramp_bytes(1000), c.channels, c.rate, c.bits)), 4);
        buffer.prepare();
        EXPECT_EQ(buffer.chunk_size(), c.chunk);
    }
}

TEST(StreamedBufferTest, RejectsFormatsItCannotChunk) {
    std::string not_pcm = wave_file(ramp_bytes(100), 1, 8000, 8);
    // Byte 20 is the low byte of the format tag, where 1 means PCM. The four bytes from 24 on,
    // overwritten below, are the sample rate.
    not_pcm[20] = 2;
    std::string absurd_rate = wave_file(ramp_bytes(100), 1, 8000, 8);
    std::memset(absurd_rate.data() + 24, 0x7F, 4);
    for (const std::string& bytes : {not_pcm, absurd_rate}) {
        StreamedBuffer buffer(memory_stream(bytes), 4);
        EXPECT_THROW(buffer.prepare(), Exception);
    }
    MemoryBuffer memory(memory_stream(not_pcm));  // DirectSound judges the format of effects
    EXPECT_NO_THROW(memory.prepare());
}

// 8-bit mono at 400 Hz: chunks of 300 bytes over 700 bytes of data.
class SmallStreamedBufferTest : public ::testing::Test {
protected:
    SmallStreamedBufferTest() : buffer(memory_stream(wave_file(pcm, 1, 400, 8)), 4) { buffer.prepare(); }

    // Must stay above buffer: members are initialised in the order of declaration, and the wave
    // given to buffer is built from pcm.
    std::string pcm = ramp_bytes(700);
    StreamedBuffer buffer;
};

TEST_F(SmallStreamedBufferTest, WalksTheDataChunkByChunkAndKeepsTheLastBlockAtTheEnd) {
    EXPECT_EQ(buffer.chunk_size(), 300u);
    EXPECT_EQ(buffer.current_buffer(), 1);  // the first chunk after a start lands in buffer 1
    EXPECT_EQ(bytes_of(buffer), pcm.substr(0, 300));
    buffer.next_chunk();
    EXPECT_EQ(bytes_of(buffer), pcm.substr(300, 300));
    buffer.next_chunk();
    EXPECT_EQ(buffer.current_buffer(), 0);
    EXPECT_EQ(bytes_of(buffer), pcm.substr(600));
    EXPECT_EQ(buffer.decoded_bytes(), 700u);
    // This call finds no data left and keeps both the index and the 100-byte block. The block
    // alone therefore does not tell a caller that the stream has ended, and playing it again would
    // repeat sound.
    buffer.next_chunk();
    EXPECT_EQ(buffer.current_buffer(), 0);
    EXPECT_EQ(bytes_of(buffer), pcm.substr(600));
}

// The last block used 100 bytes of its 300-byte chunk, so restart_chunk() goes back to the start
// and decodes only the missing 200. The next chunk is a full one again, and decoded_bytes() counts
// from the new start.
TEST_F(SmallStreamedBufferTest, RestartChunkFillsTheRestOfTheChunkFromTheStart) {
    buffer.next_chunk();
    buffer.next_chunk();  // 100 bytes left in the last block
    buffer.restart_chunk();
    EXPECT_EQ(buffer.current_buffer(), 0);
    EXPECT_EQ(bytes_of(buffer), pcm.substr(0, 200));
    EXPECT_EQ(buffer.decoded_bytes(), 200u);
    buffer.next_chunk();
    EXPECT_EQ(bytes_of(buffer), pcm.substr(200, 300));
}

// rewind() also empties the current block, so next_chunk() has to be called before there is data
// to read.
TEST_F(SmallStreamedBufferTest, RewindStartsOver) {
    buffer.next_chunk();
    buffer.rewind();
    EXPECT_EQ(buffer.decoded_bytes(), 0u);
    EXPECT_EQ(buffer.block_bytes(), 0u);
    buffer.next_chunk();
    EXPECT_EQ(buffer.current_buffer(), 1);
    EXPECT_EQ(bytes_of(buffer), pcm.substr(0, 300));
}

TEST(StreamedBufferTest, OggChunksJoinToTheWholeDecode) {
    StreamedBuffer buffer(memory_stream(stereo_ogg()), 4);
    buffer.prepare();
    std::string joined;
    // The size check ends the loop before the last block, which next_chunk() keeps at the end, is
    // appended a second time. The limit of 4 stops it if the decode falls short of data_size().
    for (int i = 0; i < 4 && joined.size() < buffer.data_size(); ++i) {
        joined += bytes_of(buffer);
        buffer.next_chunk();
    }
    EXPECT_EQ(joined, test::decode_with_vorbisfile(stereo_ogg()));

    buffer.rewind();
    buffer.next_chunk();
    EXPECT_EQ(bytes_of(buffer), joined.substr(0, buffer.chunk_size()));
}

}  // namespace
}  // namespace orv::sound_system_dx8_pc
