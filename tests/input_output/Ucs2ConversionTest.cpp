/*
 * Checks, through wide file streams and by direct calls, that the facet maps two little-endian
 * bytes to one wchar_t and back. Surrogates and the byte-order mark get no special handling. The
 * stream tests go through a temporary file and compare it in the other form.
 */
#include "orv/input_output/ucs2_conversion.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace orv::input_output::unicode {
namespace {

std::wstring read_wide(const std::string& bytes) {
    // A file stream applies the facet; a string stream would not.
    const std::string path = test::temp_folder() + "input.bin";
    test::write_file(path, bytes);
    std::wifstream in;
    // Imbued before open, so the first byte already goes through the facet. The locale manages the
    // facet's lifetime, so there is no delete here.
    in.imbue(std::locale(std::locale::classic(), new ucs2_conversion));
    in.open(path, std::ios::binary);
    std::wstring text;
    // get keeps whitespace characters, which >> would skip.
    for (wchar_t c; in.get(c);)
        text += c;
    return text;
}

TEST(Ucs2ConversionTest, ReadsLittleEndianCodeUnitsUnchanged) {
    EXPECT_EQ(read_wide(std::string("\x41\x00\x42\x00", 4)), L"AB");
    // A surrogate pair stays two unpaired units.
    EXPECT_EQ(read_wide(std::string("\x3D\xD8\x00\xDE", 4)),
              (std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}));
    // The byte-order mark is a character like any other.
    EXPECT_EQ(read_wide(std::string("\xFF\xFE\x41\x00", 4)), (std::wstring{wchar_t(0xFEFF), L'A'}));
}

TEST(Ucs2ConversionTest, OddTrailingByteIsNoCharacter) {
    EXPECT_EQ(read_wide(std::string("\x41\x00\x42", 3)), L"A");
}

TEST(Ucs2ConversionTest, WritesLowByteFirst) {
    const std::string path = test::temp_folder() + "output.bin";
    {
        std::wofstream out;
        out.imbue(std::locale(std::locale::classic(), new ucs2_conversion));
        out.open(path, std::ios::binary);
        out << wchar_t(0x20AC) << L'A';
    }
    // The inner block has closed the stream by now, so the buffered output is in the file.
    EXPECT_EQ(test::read_file(path), std::string("\xAC\x20\x41\x00", 4));
}

TEST(Ucs2ConversionTest, FacetReportsFixedWidthAndPartialInput) {
    ucs2_conversion facet;
    EXPECT_EQ(facet.encoding(), 2);
    EXPECT_FALSE(facet.always_noconv());
    std::mbstate_t state{};
    const char one[] = {'A'};
    const char* from_next = nullptr;
    wchar_t out[2];
    wchar_t* to_next = nullptr;
    // One byte is half a code unit, so the facet asks for more; empty input counts as complete.
    EXPECT_EQ(facet.in(state, one, one + 1, from_next, out, out + 2, to_next), std::codecvt_base::partial);
    EXPECT_EQ(facet.in(state, one, one, from_next, out, out + 2, to_next), std::codecvt_base::ok);
}

}  // namespace
}  // namespace orv::input_output::unicode
