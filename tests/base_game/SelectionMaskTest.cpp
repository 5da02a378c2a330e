// The selection mask file: sizes, round trip, damaged files, and the per-pixel test.
#include "orv/base_game/SelectionMask.h"
#include "orv/low_level_logic/Exception.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orv::base_game {
namespace {

// Returns the exact bytes that save writes, so tests can compare size and content without a file
// on disk.
std::string saved(const SelectionMask& mask) {
    std::ostringstream out;
    mask.save(out);
    return out.str();
}

// An exception from load passes straight through to the caller, so this suits only files that are
// expected to load.
SelectionMask loaded(const std::string& file) {
    SelectionMask mask;
    std::istringstream in(file);
    mask.load(in);
    return mask;
}

// Builds the five header bytes by hand, independently of save: the full flag, then width and
// height, each low byte first. A width of 300 (0x012C) becomes 0x2C, 0x01. The brace list keeps
// zero bytes, which a C string would end at.
std::string header(uint8_t full, uint16_t width, uint16_t height) {
    return std::string{static_cast<char>(full), static_cast<char>(width & 0xFF), static_cast<char>(width >> 8),
                       static_cast<char>(height & 0xFF), static_cast<char>(height >> 8)};
}

TEST(SelectionMaskTest, TheBitmapIsThePixelCountOverEightPlusOneByte) {
    struct Case {
        int32_t width, height;
        std::size_t bitmap;
    };
    // The division rounds down before the one is added: 3 x 2 gives 6 / 8 + 1 = 1, 8 x 1 gives 2
    // although one byte would hold its bits, and 100 x 50 gives 625 + 1 = 626.
    for (const Case& c : {Case{3, 2, 1}, Case{8, 1, 2}, Case{16, 2, 5}, Case{0, 7, 1}, Case{100, 50, 626}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(SelectionMask::bitmap_size(c.width, c.height), c.bitmap);
        SelectionMask mask;
        mask.width = c.width;
        mask.height = c.height;
        // The bits were never filled here, yet the file must have its whole bitmap, so its length
        // has to follow from width and height.
        EXPECT_EQ(saved(mask).size(), 5 + c.bitmap);
        mask.full = true;
        EXPECT_EQ(saved(mask), header(1, c.width, c.height)) << "a full mask is its header alone";
    }
}

TEST(SelectionMaskTest, RoundTripKeepsEveryBitAndTheLittleEndianHeader) {
    // 10 x 3: bit n = y * 10 + x in byte n / 8 at bit n % 8.
    SelectionMask mask;
    mask.width = 10;
    mask.height = 3;
    mask.bits.assign(SelectionMask::bitmap_size(10, 3), 0);
    // These pixels are bits 0, 9, 13 and 29. Two of them share byte 1, and the last falls in byte
    // 3, the final byte of the 30 / 8 + 1 = 4.
    const std::vector<std::pair<int, int>> set = {{0, 0}, {9, 0}, {3, 1}, {9, 2}};
    for (const auto& [x, y] : set) {
        const int n = y * 10 + x;
        mask.bits[n / 8] |= static_cast<uint8_t>(1 << (n % 8));
    }
    const std::string file = saved(mask);
    EXPECT_EQ(file.substr(0, 5), header(0, 10, 3));
    // Bitmap byte k sits at file offset 5 + k, after the header. Byte 1 holds bits 1 and 5, so
    // 0x02 | 0x20 = 0x22.
    EXPECT_EQ(static_cast<uint8_t>(file[5]), 0x01);  // (0, 0)
    EXPECT_EQ(static_cast<uint8_t>(file[6]), 0x22);  // (9, 0) is bit 9, (3, 1) bit 13
    EXPECT_EQ(static_cast<uint8_t>(file[8]), 0x20);  // (9, 2) is bit 29

    const SelectionMask back = loaded(file);
    EXPECT_EQ(back.width, 10);
    EXPECT_EQ(back.height, 3);
    EXPECT_FALSE(back.full);
    EXPECT_EQ(back.bits, mask.bits);
    int hits = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x)
            hits += back.hit(x, y) ? 1 : 0;
    // Counting over the whole area shows that no extra pixel was set, which checking the four
    // alone would miss.
    EXPECT_EQ(hits, 4);
    EXPECT_TRUE(back.hit(3, 1));
    EXPECT_FALSE(back.hit(4, 1));
    EXPECT_FALSE(back.hit(10, 0)) << "outside the mask";
    EXPECT_FALSE(back.hit(-1, 0));

    // A full mask needs no bitmap, also at the largest size its header can name.
    const SelectionMask full = loaded(header(7, 0xFFFF, 0xFFFF));
    // The flag byte was 7, so a value other than the 1 that save writes must also read as full.
    EXPECT_TRUE(full.full);
    EXPECT_TRUE(full.bits.empty());
    EXPECT_TRUE(full.hit(0xFFFE, 0xFFFE));
    EXPECT_FALSE(full.hit(0xFFFF, 0));
}

TEST(SelectionMaskTest, AnEmptyMaskHitsNothing) {
    // A 0 x 0 mask still needs one bitmap byte. It is 0xFF here, so only the size can turn the hit
    // down; in the other two files the full flag must not override a zero side.
    for (const std::string& file : {header(0, 0, 0) + std::string(1, '\xFF'), header(1, 0, 5), header(1, 5, 0)}) {
        const SelectionMask mask = loaded(file);
        EXPECT_FALSE(mask.hit(0, 0));
    }
}

TEST(SelectionMaskTest, AFileWhoseSizeDisagreesWithItsHeaderIsRefusedAndChangesNothing) {
    // 3 x 2 needs one bitmap byte; 0x05 sets pixels 0 and 2 of the first row.
    const std::string good = header(0, 3, 2) + std::string(1, '\x05');
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"header cut short", header(0, 3, 2).substr(0, 3)},
        {"bitmap cut short", header(0, 16, 2)},
        {"bitmap one byte longer", good + "x"},
        {"full mask with a bitmap", header(1, 3, 2) + std::string(1, '\x05')},
        {"65535 x 65535 pixels in 10 bytes", header(0, 0xFFFF, 0xFFFF) + "0123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each bad file is loaded over a mask that already holds good data, so load must check the
        // size before it changes width, height or bits.
        SelectionMask mask = loaded(good);
        std::istringstream in(c.file);
        EXPECT_THROW(mask.load(in), orv::Exception);
        EXPECT_EQ(mask.width, 3);
        EXPECT_EQ(mask.height, 2);
        EXPECT_EQ(mask.bits, std::vector<uint8_t>{0x05});
    }
}

TEST(SelectionMaskTest, SizesBeyondSixteenBitsAreNotSaved) {
    SelectionMask mask;
    // One header field holds at most 65535; cut to sixteen bits, 70000 would be stored as 4464.
    mask.width = 70000;
    mask.height = 1;
    std::ostringstream out;
    EXPECT_THROW(mask.save(out), orv::Exception);
}

}  // namespace
}  // namespace orv::base_game
