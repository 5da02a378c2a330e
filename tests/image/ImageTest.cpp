/*
 * Builds small PNG and JPEG files in memory and checks how Image loads, saves and edits them. The
 * load overloads differ in their arguments: stream, type, image replaces a whole picture; stream,
 * type, rows hands it over row by row; stream, image, type fills the alpha bytes of an existing
 * picture. Whole loads are compared with expected bytes, and the row-by-row result is then
 * compared with the whole load. The later tests cut, patch or flip bytes of files that load when
 * intact, and expect Exception or a picture whose pixel count fits its size.
 */
#include "orv/image/Image.h"
#include "orv/low_level_logic/Exception.h"

#include "support/ImageFiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <sstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace orv::image {
namespace {

using Bytes = std::vector<uint8_t>;
using test::jpeg_bytes;
using test::png_bytes;
using test::PngFile;

// Takes the file as a string, so a test can cut or damage it first. An Exception from the load
// passes through to the caller, which the refusal and corruption tests rely on.
Image load_bytes(const std::string& bytes, ImageType type) {
    std::istringstream input(bytes);
    Image image;
    Image::load(input, type, image);
    return image;
}

// What a row-by-row load hands over, checked on the way: one `begin` at 4 bytes per pixel, then
// every row once, top first.
struct CollectedRows final : PictureRows {
    // The -1 means that begin has not run yet; begin checks for it, so a second call is reported.
    int32_t width = -1;
    int32_t height = -1;
    // Serves as the index expected for the next row and, at the end, as the count of rows
    // received.
    int32_t rows_seen = 0;
    Bytes pixels;

    void begin(int32_t w, int32_t h, uint8_t bytes_per_pixel) override {
        EXPECT_EQ(width, -1) << "begin called twice";
        EXPECT_EQ(bytes_per_pixel, 4);
        width = w;
        height = h;
    }
    void row(int32_t y, const uint8_t* row_pixels) override {
        // The post-increment makes a skipped, repeated or out-of-order row fail: after rows 0 and
        // 1 the next one must be 2.
        EXPECT_EQ(y, rows_seen++);
        // Needs begin to have run: with width still at -1 the cast to size_t would give a huge
        // length. Rows are read as tightly packed, so a width of 9 copies 36 bytes.
        pixels.insert(pixels.end(), row_pixels, row_pixels + std::size_t(width) * 4);
    }
};

CollectedRows load_rows(const std::string& bytes, ImageType type) {
    std::istringstream input(bytes);
    CollectedRows rows;
    Image::load(input, type, rows);
    return rows;
}

// The row-by-row load of `bytes` gives the same picture as the whole load `image`.
void expect_same_rows(const std::string& bytes, ImageType type, const Image& image) {
    const CollectedRows rows = load_rows(bytes, type);
    EXPECT_EQ(rows.width, image.width());
    EXPECT_EQ(rows.height, image.height());
    // The count catches a load that stops early even though the height given to begin was right.
    EXPECT_EQ(rows.rows_seen, image.height());
    EXPECT_EQ(rows.pixels, image.pixels());
}

// Every decoded byte within one of the expected byte (JPEG rounding).
void expect_bytes_near(const Bytes& actual, const Bytes& expected) {
    // Fatal, because the loop indexes both vectors up to the size of the first. It leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], 1) << "byte " << i;
}

Bytes repeat(const Bytes& pixel, std::size_t count) {
    Bytes out;
    for (std::size_t i = 0; i < count; ++i)
        out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

// RGBA samples as they come out of a load: 4 bytes per pixel, missing ones 255.
Bytes widened(const Bytes& samples, std::size_t channels) {
    Bytes out;
    // Steps one source pixel at a time, so the sample count must be a multiple of channels, or the
    // last pixel would read past the end. With two channels, {10, 20} becomes 10, 20, 255, 255.
    for (std::size_t i = 0; i < samples.size(); i += channels)
        for (std::size_t c = 0; c < 4; ++c)
            out.push_back(c < channels ? samples[i + c] : 255);
    return out;
}

// The pattern has four channels and the fifth field turns interlacing on, so the truncation and
// damage tests that use this file work on an interlaced RGBA picture.
std::string rgb_pattern_png(int width, int height) {
    return png_bytes(
        {width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, test::test_pattern(width, height, 4)});
}

// Rewrites the PNG chunk that starts at `offset` (its length field) with new data bytes at
// `at`, keeping its CRC valid, so the damage is in the content and not in the checksum.
std::string patch_png_chunk(std::string file, std::size_t offset, std::size_t at, const Bytes& data) {
    // A PNG length field is big-endian and counts only the data bytes. The uint8_t casts come
    // first because a negative char would fill the upper bits with ones when widened.
    const uint32_t length = uint32_t(uint8_t(file[offset])) << 24 |
                            uint32_t(uint8_t(file[offset + 1])) << 16 |
                            uint32_t(uint8_t(file[offset + 2])) << 8 | uint8_t(file[offset + 3]);
    // The data starts 8 bytes into the chunk, after the length and the type. The patch must fit in
    // the existing data: the length stays as it is, and a longer patch would run into the CRC.
    for (std::size_t i = 0; i < data.size(); ++i)
        file[offset + 8 + at + i] = static_cast<char>(data[i]);
    // The CRC covers the type and the data but not the length field, hence the start at offset + 4
    // and the size of length + 4. It has to be computed after the patch.
    const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + offset + 4), length + 4);
    for (int i = 0; i < 4; ++i)
        file[offset + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    return file;
}

constexpr std::size_t k_ihdr_offset = 8;  // right after the signature

// The 9x7 pictures are large enough for all seven interlace passes to hold pixels. In the 1-bit
// case each row starts a new byte, so 0x80 gives 1, 0 and 0x40 gives 0, 1. In the palette cases
// the samples 1, 0 select the second entry, then the first. The single transparency value 128
// belongs to entry 0, so entry 1 stays at 255.
TEST(ImageTest, PngOfEveryLayoutLoadsAsFourBytesPerPixel) {
    const Bytes pattern = test::test_pattern(9, 7, 4);
    const Bytes rgb_pattern = test::test_pattern(9, 7, 3);
    const struct {
        const char* what;
        PngFile file;
        Bytes expected;
    } cases[] = {
        {"grey", {2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {0, 64, 128, 255}}, widened({0, 64, 128, 255}, 1)},
        {"grey 1-bit, scaled to 8 bits",
         {2, 2, PNG_COLOR_TYPE_GRAY, 1, false, {0x80, 0x40}},
         widened({255, 0, 0, 255}, 1)},
        // Grey with alpha keeps its two bytes first: (v, a, 255, 255).
        {"grey with alpha",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {10, 20, 30, 40}},
         {10, 20, 255, 255, 30, 40, 255, 255}},
        {"RGB", {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 4, 5, 6}}, {1, 2, 3, 255, 4, 5, 6, 255}},
        {"RGBA",
         {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {1, 2, 3, 4, 5, 6, 7, 8}},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"interlaced RGBA", {9, 7, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, pattern}, pattern},
        {"interlaced RGB", {9, 7, PNG_COLOR_TYPE_RGB, 8, true, rgb_pattern}, widened(rgb_pattern, 3)},
        {"RGB, several rows", {9, 7, PNG_COLOR_TYPE_RGB, 8, false, rgb_pattern}, widened(rgb_pattern, 3)},
        {"palette",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {1, 0}, {10, 20, 30, 40, 50, 60}},
         {40, 50, 60, 255, 10, 20, 30, 255}},
        {"palette with transparency",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {1, 0}, {10, 20, 30, 40, 50, 60}, {128}},
         {40, 50, 60, 255, 10, 20, 30, 128}},
        {"RGB 16-bit, low bytes dropped",
         {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc}},
         {0x12, 0x56, 0x9a, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = png_bytes(c.file);
        const Image image = load_bytes(file, ImageType::png);
        EXPECT_EQ(image.width(), c.file.width);
        EXPECT_EQ(image.height(), c.file.height);
        EXPECT_EQ(image.bytes_per_pixel(), 4);
        EXPECT_EQ(image.pixels(), c.expected);
        expect_same_rows(file, ImageType::png, image);
    }
}

// Uses flat colours because JPEG is lossy: a uniform block needs only its average value, which
// keeps the rounding within the tolerance of one. The comparison with the row-by-row load has no
// tolerance, since both loads decode the same file.
TEST(ImageTest, JpegLoadsAsFourBytesPerPixel) {
    // Two flat 8x8 blocks side by side: each block decodes to its own value.
    Bytes grey;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            grey.push_back(x < 8 ? 30 : 220);
    const Bytes colour = repeat({200, 100, 50}, 16 * 16);
    const struct {
        const char* what;
        std::string file;
        int width, height;
        Bytes expected;
    } cases[] = {
        {"grey", jpeg_bytes(16, 8, 1, grey), 16, 8, widened(grey, 1)},
        {"colour", jpeg_bytes(16, 16, 3, colour), 16, 16, widened(colour, 3)},
        {"progressive colour", jpeg_bytes(16, 16, 3, colour, 90, true), 16, 16, widened(colour, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Image image = load_bytes(c.file, ImageType::jpg);
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(image.bytes_per_pixel(), 4);
        expect_bytes_near(image.pixels(), c.expected);
        expect_same_rows(c.file, ImageType::jpg, image);
    }
}

// Gives the tests a target in which all 16 bytes differ, so a byte that is overwritten or moved
// shows. The top byte of a value is alpha: 0x11223344 is stored as 22 33 44 11.
Image two_by_two_colours() {
    Image image({2, 2});
    image.set_pixel(0x11223344, 0, 0);
    image.set_pixel(0x55667788, 0, 1);
    image.set_pixel(0x99aabbcc, 1, 0);
    image.set_pixel(0xddeeff00, 1, 1);
    return image;
}

TEST(ImageTest, AlphaPictureFillsOnlyTheAlphaBytes) {
    const Bytes alpha = {10, 20, 30, 40};
    const struct {
        const char* what;
        std::string file;
        ImageType type;
    } cases[] = {
        {"grey PNG", png_bytes({2, 2, PNG_COLOR_TYPE_GRAY, 8, false, alpha}), ImageType::png},
        {"grey JPEG", jpeg_bytes(2, 2, 1, alpha), ImageType::jpg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image = two_by_two_colours();
        std::istringstream input(c.file);
        Image::load(input, image, c.type);
        // The alphas 0x11, 0x55, 0x99 and 0xdd are replaced by 10, 20, 30 and 40 in row order,
        // while the colour bytes keep their values. The tolerance is there for the JPEG case.
        expect_bytes_near(image.pixels(), {0x22, 0x33, 0x44, 10, 0x66, 0x77, 0x88, 20,  //
                                           0xaa, 0xbb, 0xcc, 30, 0xee, 0xff, 0x00, 40});
    }
}

// Each case breaks one condition: a grey picture without alpha, the target's width, the target's
// height, or a target that has an alpha byte. The fill value 7 does not occur in the targets, so a
// partial write before the refusal would show in the comparison.
TEST(ImageTest, AlphaPictureOfTheWrongLayoutOrSizeFailsAndKeepsTheImage) {
    const struct {
        const char* what;
        std::string file;
        ImageType type;
        Image target;
    } cases[] = {
        {"RGB picture", png_bytes({2, 2, PNG_COLOR_TYPE_RGB, 8, false, Bytes(12, 7)}), ImageType::png,
         two_by_two_colours()},
        {"grey with alpha picture", png_bytes({2, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, Bytes(8, 7)}),
         ImageType::png, two_by_two_colours()},
        {"colour JPEG", jpeg_bytes(2, 2, 3, Bytes(12, 7)), ImageType::jpg, two_by_two_colours()},
        {"wider picture", png_bytes({3, 2, PNG_COLOR_TYPE_GRAY, 8, false, Bytes(6, 7)}), ImageType::png,
         two_by_two_colours()},
        {"taller picture", png_bytes({2, 3, PNG_COLOR_TYPE_GRAY, 8, false, Bytes(6, 7)}), ImageType::png,
         two_by_two_colours()},
        {"one-byte target", png_bytes({2, 2, PNG_COLOR_TYPE_GRAY, 8, false, Bytes(4, 7)}), ImageType::png,
         Image({2, 2}, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image = c.target;
        std::istringstream input(c.file);
        EXPECT_THROW(Image::load(input, image, c.type), Exception);
        EXPECT_EQ(image.pixels(), c.target.pixels());
    }
}

// The saved file holds the rows bottom first while loading keeps the file's order, so one save and
// one load turn the picture over.
TEST(ImageTest, SavedImageLoadsBackUpsideDown) {
    for (const uint8_t depth : {1, 3, 4}) {
        // Cast to int because a uint8_t would print as a character.
        SCOPED_TRACE(int(depth));
        Image image({3, 2}, depth);
        // Adds the pixel's index to each of the four bytes, so the pixels differ at every depth
        // tested: index 4, at row 1 and column 1, gives 0x14243444.
        for (int32_t row = 0; row < 2; ++row)
            for (int32_t column = 0; column < 3; ++column)
                image.set_pixel(0x10203040u + 0x01010101u * uint32_t(row * 3 + column), row, column);
        // Copied before the save, which empties the image's pixels.
        const Bytes original = image.pixels();

        std::ostringstream output;
        const int size = Image::save(output, image);
        EXPECT_EQ(size, static_cast<int>(output.str().size()));
        EXPECT_TRUE(image.pixels().empty()) << "the pixels go to the writer";

        const Image loaded = load_bytes(output.str(), ImageType::png);
        ASSERT_EQ(loaded.width(), 3);
        ASSERT_EQ(loaded.height(), 2);
        // Swaps the two rows by hand: at depth 3 the split is at byte 9, so bytes 9 to 17 come
        // first, then 0 to 8. This holds only for a picture of exactly two rows.
        const std::size_t row_bytes = 3 * depth;
        Bytes flipped(original.begin() + row_bytes, original.end());
        flipped.insert(flipped.end(), original.begin(), original.begin() + row_bytes);
        EXPECT_EQ(loaded.pixels(), widened(flipped, depth));
    }
}

// The one-byte layout takes the top byte of the value, the three-byte layout the lower three from
// high to low, and the four-byte layout those three followed by the top one.
TEST(ImageTest, SetPixelWritesTheChannelsOfTheLayout) {
    const struct {
        uint8_t depth;
        Bytes expected;  // pixel (1, 0) of a 2x2 image
    } cases[] = {{1, {0xaa}}, {3, {0x11, 0x22, 0x33}}, {4, {0x11, 0x22, 0x33, 0xaa}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.depth));
        Image image({2, 2}, c.depth);
        image.set_pixel(0xaa112233, 1, 0);
        // The other pixels must be zero, so this also checks that a new image starts cleared.
        // Pixel (1, 0) follows the two pixels of row 0, which puts it at byte 6 for depth 3.
        Bytes expected(4 * c.depth, 0);
        std::copy(c.expected.begin(), c.expected.end(), expected.begin() + 2 * c.depth);
        EXPECT_EQ(image.pixels(), expected);
    }
}

// The refusal's text and its fixed source and line (never the build's path).
void expect_unreachable_text(const std::function<void()>& call, const std::string& text, const char* source,
                             int line) {
    try {
        call();
        ADD_FAILURE() << "nothing thrown, expected " << text;
    } catch (const Exception& e) {
        EXPECT_EQ(e.format().template_text, k_unreachable_template);
        EXPECT_EQ(e.format().arguments[0].text, source);
        EXPECT_EQ(e.format().arguments[1].number, line);
        EXPECT_EQ(e.format().arguments[2].text, text);
    }
}

// The refused names have an upper-case extension, a four-letter one, no dot, or too few
// characters. The colour types 0, 2 and 6 are PNG's grey, RGB and RGBA.
TEST(ImageTest, NamesAndDepthsOutsideTheKnownSetAreRefused) {
    EXPECT_EQ(image_type("x.png"), ImageType::png);
    EXPECT_EQ(image_type("dir/x.jpg"), ImageType::jpg);
    EXPECT_EQ(image_type("x.tga"), ImageType::tga);
    for (const char* name : {"a.PNG", "b.jpeg", "gif", "pn", ""})
        expect_unreachable_text([&] { image_type(name); }, "const ImageType image_type", "image_utils", 16);

    EXPECT_EQ(byte_depth_to_png_color_type(1), 0u);
    EXPECT_EQ(byte_depth_to_png_color_type(3), 2u);
    EXPECT_EQ(byte_depth_to_png_color_type(4), 6u);
    expect_unreachable_text([] { byte_depth_to_png_color_type(2); }, "UInt byte_depth_to_png_color_type",
                            "Image", 34);

    const std::string png = png_bytes({1, 1, PNG_COLOR_TYPE_GRAY, 8, false, {1}});
    expect_unreachable_text([&] { load_bytes(png, ImageType::tga); }, "void Image::load", "Image", 366);
    expect_unreachable_text(
        [&] {
            Image image({1, 1});
            std::istringstream input(png);
            Image::load(input, image, ImageType::tga);
        },
        "void Image::load", "Image", 304);
}

TEST(ImageTest, TruncatedFilesFailWithException) {
    const struct {
        const char* what;
        std::string file;
        ImageType type;
    } cases[] = {
        {"PNG", rgb_pattern_png(9, 7), ImageType::png},
        {"JPEG", jpeg_bytes(16, 16, 3, test::test_pattern(16, 16, 3), 90), ImageType::jpg},
        {"progressive JPEG", jpeg_bytes(16, 16, 3, test::test_pattern(16, 16, 3), 90, true), ImageType::jpg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shows that the uncut file loads, so the failures below come from the cut alone.
        ASSERT_NO_THROW(load_bytes(c.file, c.type));
        // Tries each prefix from the empty one up to one byte short, so a file that lacks just its
        // last byte must fail as well.
        for (std::size_t length = 0; length < c.file.size(); ++length) {
            // A failed load must leave its target as it was, so each cut starts from a picture
            // with known size and pixels.
            Image image = two_by_two_colours();
            std::istringstream input(c.file.substr(0, length));
            EXPECT_THROW(Image::load(input, c.type, image), Exception) << "cut at " << length;
            EXPECT_EQ(image.width(), 2);
            EXPECT_EQ(image.pixels(), two_by_two_colours().pixels());
            EXPECT_THROW(load_rows(c.file.substr(0, length), c.type), Exception) << "rows, cut at " << length;
        }
    }
}

TEST(ImageTest, CorruptFilesFailWithException) {
    const std::string png = rgb_pattern_png(9, 7);
    std::string bad_ihdr_crc = png;
    // Flips one bit in the first CRC byte, which follows 8 bytes of length and type and the 13
    // data bytes of the header.
    bad_ihdr_crc[k_ihdr_offset + 8 + 13] ^= 0x01;
    std::string bad_idat = png;
    bad_idat[bad_idat.find("IDAT") + 10] ^= 0x40;  // inside the compressed data; CRC no longer fits
    const std::string jpeg = jpeg_bytes(16, 16, 3, test::test_pattern(16, 16, 3));
    std::string huge_jpeg = jpeg;
    // Finds the baseline frame header. After the marker come two length bytes and one precision
    // byte, so the height is at +5 and +6 and the width at +7 and +8, high byte first: 0xea60 is
    // 60000.
    const std::size_t sof = huge_jpeg.find("\xff\xc0");
    huge_jpeg[sof + 5] = huge_jpeg[sof + 7] = char(0xea);  // 60000 x 60000
    huge_jpeg[sof + 6] = huge_jpeg[sof + 8] = char(0x60);

    // The patched headers carry a matching CRC, so they are refused for their contents: depth 3 at
    // data offset 8, width 0x4e20 = 20000 at offset 0, and 0x3e80 = 16000 for both width and
    // height.
    const struct {
        const char* what;
        std::string file;
        ImageType type;
    } cases[] = {
        {"PNG signature wrong", "\x89PNX\r\n\x1a\n" + png.substr(8), ImageType::png},
        {"a JPEG read as PNG", jpeg, ImageType::png},
        {"PNG header CRC wrong", bad_ihdr_crc, ImageType::png},
        {"PNG pixel data damaged", bad_idat, ImageType::png},
        {"PNG bit depth 3", patch_png_chunk(png, k_ihdr_offset, 8, {3}), ImageType::png},
        {"PNG 20000 pixels wide", patch_png_chunk(png, k_ihdr_offset, 0, {0, 0, 0x4e, 0x20}), ImageType::png},
        {"PNG 16000 x 16000", patch_png_chunk(png, k_ihdr_offset, 0, {0, 0, 0x3e, 0x80, 0, 0, 0x3e, 0x80}),
         ImageType::png},
        {"JPEG 60000 x 60000", huge_jpeg, ImageType::jpg},
        {"JPEG without image", "\xff\xd8\xff\xd9", ImageType::jpg},
        {"a PNG read as JPEG", png, ImageType::jpg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(load_bytes(c.file, c.type), Exception);
    }
}

// Any single damaged byte either still decodes or fails with Exception: never a crash, an
// abort, an exit, or a foreign exception.
TEST(ImageTest, EveryDamagedByteGivesAPictureOrException) {
    const struct {
        const char* what;
        std::string file;
        ImageType type;
    } cases[] = {
        {"PNG", rgb_pattern_png(5, 4), ImageType::png},
        {"JPEG", jpeg_bytes(8, 8, 3, test::test_pattern(8, 8, 3), 75), ImageType::jpg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t at = 0; at < c.file.size(); ++at) {
            // 0x01 and 0x80 flip the lowest and the highest bit of the byte, 0xff flips all eight.
            for (const uint8_t mask : {0x01, 0x80, 0xff}) {
                std::string damaged = c.file;
                damaged[at] = static_cast<char>(damaged[at] ^ mask);
                try {
                    const Image image = load_bytes(damaged, c.type);
                    // Damage to the header may change the size and still decode, so the pixels are
                    // checked against the size the picture itself reports, not the original one.
                    EXPECT_EQ(image.pixels().size(), std::size_t(image.width()) * image.height() * 4);
                } catch (const Exception&) {
                }
                // Has its own try block, so the row-by-row load runs even when the whole load
                // threw.
                try {
                    const CollectedRows rows = load_rows(damaged, c.type);
                    EXPECT_EQ(rows.pixels.size(), std::size_t(rows.width) * rows.height * 4);
                } catch (const Exception&) {
                }
            }
        }
    }
}

TEST(ImageTest, StreamThatThrowsOnFailureStillFailsWithException) {
    const std::string png = rgb_pattern_png(9, 7);
    std::istringstream input(png.substr(0, png.size() / 2));
    // With this mask the stream throws std::ios_base::failure when a read runs out of data. The
    // load must turn that into Exception, just as for a stream that only sets its flags.
    input.exceptions(std::ios::failbit | std::ios::badbit);
    Image image;
    EXPECT_THROW(Image::load(input, ImageType::png, image), Exception);
}

}  // namespace
}  // namespace orv::image
