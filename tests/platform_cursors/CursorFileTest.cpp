/*
 * Decodes cursor, icon and animated cursor files built in memory and checks pixels, hotspots,
 * frame order and step times. Good files come from the fixture writers, with a 2x2 bitmap and a
 * 3x1 PNG whose different widths tell which frame was picked. Bad files are made by cutting good
 * ones short, by overwriting single header bytes or by giving the writers inconsistent lists. The
 * still decoder takes animated files too and gives the frame of the first step, so several tests
 * run the same bytes through both decoders.
 */
#include "platform/cursors/CursorFile.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>

#include "CursorFixtures.h"

namespace platform::cursors {
namespace {

using test::Bytes;

using Pixel = std::array<uint8_t, 4>;

// Pixels are four bytes each, red first, in rows from the top: in a 2-wide image (1, 1) starts at
// byte (1 * 2 + 1) * 4 = 12. Coordinates are not checked against the size.
Pixel pixel(const CursorImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// A refused file is recorded as a failure with the decoder's reason, yet the test goes on with a
// default image; callers therefore assert the size before reading pixels that depend on it.
CursorImage decode_ok(const Bytes& bytes) {
    std::string error;
    std::optional<CursorImage> image = decode_cursor_file(bytes, error);
    EXPECT_TRUE(image.has_value()) << error;
    return image.value_or(CursorImage{});
}

// One opaque, one half transparent and one fully transparent pixel, so that alpha taken from the
// PNG itself can be told from alpha made by a mask.
Bytes png_3x1() {
    const uint8_t rgba[12] = {10, 20, 30, 255, 40, 50, 60, 128, 0, 0, 0, 0};
    png_image image;
    // libpng's simplified API wants the structure zeroed and its version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer the call only reports the size needed; the second call writes, and size then
    // holds the bytes really used.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr));
    out.resize(size);
    return out;
}

TEST(CursorFileTest, BitmapCursorGivesTopDownPixelsMaskAndHotspot) {
    const CursorImage image = decode_ok(test::icon_directory(test::bitmap_24_with_mask(), 2, 1, 0));
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.hotspot_x, 1);
    EXPECT_EQ(image.hotspot_y, 0);
    // The bitmap has 24 bits and so no alpha of its own: 255 here and 0 at (1, 1) both come from
    // the mask.
    EXPECT_EQ(pixel(image, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 1, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixel(image, 0, 1), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixel(image, 1, 1)[3], 0) << "the mask makes this pixel transparent";
}

TEST(CursorFileTest, IconFileHasNoHotspotAndPngImagesAreRead) {
    // Type 1 is an icon. The two 7s land in the fields that hold the hotspot in a cursor file, and
    // they must not be read as one here.
    const CursorImage icon = decode_ok(test::icon_directory(test::bitmap_24_with_mask(), 1, 7, 7));
    EXPECT_EQ(icon.hotspot_x, 0);
    EXPECT_EQ(icon.hotspot_y, 0);

    const CursorImage png = decode_ok(test::icon_directory(png_3x1(), 2, 2, 0));
    ASSERT_EQ(png.width, 3);
    ASSERT_EQ(png.height, 1);
    EXPECT_EQ(png.hotspot_x, 2);
    EXPECT_EQ(pixel(png, 1, 0), (Pixel{40, 50, 60, 128}));
}

TEST(CursorFileTest, AnimatedCursorShowsItsFirstFrame) {
    const Bytes first = test::icon_directory(test::bitmap_24_with_mask(), 2, 1, 1);
    const Bytes second = test::icon_directory(png_3x1(), 2, 0, 0);
    // The 2-wide bitmap comes first; a width of 3 would mean that the second frame was taken.
    const CursorImage image = decode_ok(test::animated_cursor({first, second}, 6));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.hotspot_x, 1);
    EXPECT_EQ(pixel(image, 0, 0), (Pixel{255, 0, 0, 255}));
}

TEST(CursorFileTest, AnimationStepsTakeTheSequenceAndRatesOrTheDisplayRate) {
    const Bytes a = test::icon_directory(test::bitmap_24_with_mask(), 2, 1, 1);
    const Bytes b = test::icon_directory(png_3x1(), 2, 0, 0);
    // steps is what the decoder should work out from the optional rates and sequence; first_width
    // is the width of the frame shown by step 0.
    struct Case {
        const char* what;
        Bytes file;
        std::vector<std::pair<int32_t, uint32_t>> steps;  // frame, jiffies
        int32_t first_width;
    };
    // Without rates the display rate, 6, applies to both steps. With the sequence {1, 0, 1} there
    // are three steps for two frames, rates go by step and not by frame, and step 0 shows the
    // 3-wide PNG.
    const Case cases[] = {
        {"display rate", test::animated_cursor({a, b}, 6), {{0, 6}, {1, 6}}, 2},
        {"rates", test::animated_cursor({a, b}, 6, {3, 9}), {{0, 3}, {1, 9}}, 2},
        {"sequence and rates", test::animated_cursor({a, b}, 6, {2, 4, 8}, {1, 0, 1}), {{1, 2}, {0, 4}, {1, 8}}, 3},
        {"a rate of 0 lasts a jiffy", test::animated_cursor({a, b}, 0), {{0, 1}, {1, 1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::optional<CursorAnimation> animation = decode_cursor_animation(c.file, error);
        ASSERT_TRUE(animation.has_value()) << error;
        EXPECT_EQ(animation->frames.size(), 2u);
        std::vector<std::pair<int32_t, uint32_t>> steps;
        for (const AnimationStep& step : animation->steps)
            steps.emplace_back(step.frame, step.jiffies);
        EXPECT_EQ(steps, c.steps);
        // The still decoder must follow the sequence as well, not simply take frame 0.
        EXPECT_EQ(decode_ok(c.file).width, c.first_width) << "the first step's frame shows first";
    }
    // A plain cursor is accepted by the animation decoder as a single frame without steps.
    std::string error;
    const std::optional<CursorAnimation> still = decode_cursor_animation(a, error);
    ASSERT_TRUE(still.has_value());
    EXPECT_EQ(still->frames.size(), 1u);
    EXPECT_TRUE(still->steps.empty()) << "a .cur file does not animate";
}

TEST(CursorFileTest, DamagedFilesAreRefusedWithAReason) {
    const Bytes good_cursor = test::icon_directory(test::bitmap_24_with_mask(), 2, 0, 0);
    const Bytes good_animation = test::animated_cursor({good_cursor}, 6);
    // Every cut of a good file is refused, never read past its end (the sanitizer watches).
    for (const Bytes* good : {&good_cursor, &good_animation})
        for (std::size_t length = 0; length < good->size(); ++length) {
            std::string error;
            const Bytes cut(good->begin(), good->begin() + static_cast<std::ptrdiff_t>(length));
            const std::optional<CursorImage> image = decode_cursor_file(cut, error);
            if (image)  // only the padding after the mask may be missing
                continue;
            EXPECT_FALSE(error.empty()) << "length " << length;
        }

    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The width is a little-endian field at bytes 4 to 7, so clearing byte 4 and setting byte 6
    // makes 0x00010000.
    Bytes huge = test::bitmap_24_with_mask();
    huge[4] = 0x00;  // width 0x10000 (65536)
    huge[6] = 0x01;
    Bytes compressed = test::bitmap_24_with_mask();
    // Byte 16 begins the bitmap header's compression field; 0 stands for plain pixels and 1 for
    // run-length coding.
    compressed[16] = 1;
    Bytes bad_offset = good_cursor;
    // The file header takes 6 bytes and the image offset lies 12 bytes into the entry after it,
    // hence 18 to 21. Setting the lowest and highest byte gives a value near 0x7f000000, still
    // positive if read as signed.
    bad_offset[18] = 0xff;  // image offset far past the end
    bad_offset[21] = 0x7f;
    Bytes many_steps = good_animation;
    // The sum skips the RIFF id and size (8), the form type (4), the chunk's id and size (8) and
    // the header's first two fields (8).
    many_steps[8 + 4 + 8 + 8] = 0xff;  // the header's step count: 0xffff00ff steps
    many_steps[8 + 4 + 8 + 8 + 2] = 0xff;
    many_steps[8 + 4 + 8 + 8 + 3] = 0xff;
    const Case cases[] = {
        {"text file", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"huge bitmap", test::icon_directory(huge, 2, 0, 0)},
        {"compressed bitmap", test::icon_directory(compressed, 2, 0, 0)},
        {"image offset past the end", bad_offset},
        {"animation without frames", test::animated_cursor({}, 6)},
        {"a step shows a missing frame", test::animated_cursor({good_cursor}, 6, {}, {0, 1})},
        {"fewer rates than steps", test::animated_cursor({good_cursor, good_cursor}, 6, {4}, {0, 1, 0})},
        {"a damaged second frame", test::animated_cursor({good_cursor, Bytes{'x', 'y'}}, 6)},
        {"steps past any limit", many_steps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The still decoder has to refuse damage that its one picture does not touch, such as a
        // broken second frame or too few rates.
        EXPECT_FALSE(decode_cursor_file(c.bytes, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace platform::cursors
