/*
 * Writes and reads real files in a temporary folder through the byte and the wide file streams,
 * then compares what is on disk byte for byte. File names go in as UTF-16 code units and come out
 * as UTF-8 on disk, so the name conversion is also tested alone, malformed input included. Byte
 * streams must leave their content untouched, while wide streams encode it with the facet imbued
 * after opening. The last two tests turn to the date and time value: its conversion from seconds
 * and its form in archives.
 */
#include "orv/file_system/FileStreams.h"
#include "orv/input_output/ucs2_conversion.h"
#include "orv/system_tools/DateTime.h"

#include "platform/kernel/Kernel.h"

#include "support/ArchiveTestSupport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <ctime>
#include <locale>

namespace orv::file_system {
namespace {

// Widens char by char, which is right for ASCII only; the tests add other characters as wide
// literals.
std::wstring wide(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

TEST(FileStreamsTest, ByteStreamsWriteAndReadBinaryUnderANonAsciiName) {
    const std::string folder = test::temp_folder();
    // "ÿ€" as UTF-16 code units; the disk name is their UTF-8 form.
    const std::wstring name = wide(folder) + L"data_\u00FF\u20AC.bin";
    // The length is given because the literal holds a NUL, which would otherwise end it after four
    // bytes. CR LF, 0xFF and 0x1A are bytes that a text mode or a mix-up with EOF could change or
    // stop at.
    const std::string bytes("a\r\nb\0\xFF\x1A", 7);
    {
        const auto out = UnicodeOFStream::open(name);
        ASSERT_TRUE(out);
        out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }  // destroying the stream flushes and closes the file
    // Read back under the narrow name, so that a wrong name conversion can't hide by being wrong
    // the same way in both directions: U+00FF must give C3 BF and U+20AC must give E2 82 AC.
    EXPECT_EQ(test::read_file(folder + "data_\xC3\xBF\xE2\x82\xAC.bin"), bytes);

    const auto in = UnicodeIFStream::open(name);
    ASSERT_TRUE(in);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in), {}), bytes);
    in->clear();
    // Offsets count raw bytes: a is 0, CR 1, LF 2, so 3 is b. Were CR LF merged into one
    // character, this would land on the NUL.
    in->seekg(3);
    EXPECT_EQ(in->get(), 'b');
}

TEST(FileStreamsTest, WideNamesAreUtf16UnitsWrittenAsUtf8) {
    const struct {
        std::wstring wide;
        std::string utf8;
        // False where the conversion loses information: U+FFFD can't be turned back into the lone
        // surrogate it replaced.
        bool reversible;
    } cases[] = {
        {L"plain", "plain", true},
        {L"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC", true},
        {{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80", true},  // a surrogate pair is one code point
        {{L'a', wchar_t(0xD83D)}, "a\xEF\xBF\xBD", false},               // a lone surrogate becomes U+FFFD
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(platform::kernel::utf8_from_wide(c.wide), c.utf8);
        if (c.reversible) {
            EXPECT_EQ(platform::kernel::wide_from_utf8(c.utf8), c.wide);
        }
    }
    // Malformed UTF-8 from the disk: a cut sequence, an overlong form, a stray continuation byte.
    EXPECT_EQ(platform::kernel::wide_from_utf8("a\xE2\x82"), std::wstring(L"a\uFFFD\uFFFD"));
    // C0 AF is an overlong slash and must not decode to one. Each bad byte gives its own U+FFFD,
    // hence two.
    EXPECT_EQ(platform::kernel::wide_from_utf8("\xC0\xAF"), std::wstring(L"\uFFFD\uFFFD"));
    EXPECT_EQ(platform::kernel::wide_from_utf8("\x80z"), std::wstring(L"\uFFFDz"));
}

TEST(FileStreamsTest, OpeningFailsWithAnEmptyPointer) {
    const std::string folder = test::temp_folder();
    EXPECT_EQ(UnicodeIFStream::open(wide(folder) + L"missing"), nullptr);
    EXPECT_EQ(WideUnicodeIFStream::open(wide(folder) + L"missing"), nullptr);
    // The parent folders don't exist, and opening for writing must not create them.
    EXPECT_EQ(UnicodeOFStream::open(wide(folder) + L"no/such/folder"), nullptr);
    EXPECT_EQ(WideUnicodeOFStream::open(wide(folder) + L"no/such/folder"), nullptr);
    // A folder is no file: reading one would report an end position of 2^63 - 1 on ext4, and a
    // loader would try to allocate that much.
    EXPECT_EQ(UnicodeIFStream::open(wide(folder)), nullptr);
    EXPECT_EQ(WideUnicodeIFStream::open(wide(folder)), nullptr);
    EXPECT_EQ(UnicodeOFStream::open(wide(folder)), nullptr);
}

TEST(FileStreamsTest, WideStreamsConvertWithTheImbuedFacet) {
    const std::string folder = test::temp_folder();
    const std::wstring name = wide(folder) + L"text.txt";
    const std::wstring text = L"key \u0416\r\n<resource_end>";
    {
        const auto out = WideUnicodeOFStream::open(name);
        ASSERT_TRUE(out);
        // Imbued before the first character is written, since the facet decides the bytes that
        // reach the file.
        out->imbue(std::locale(std::locale::classic(), new input_output::unicode::ucs2_conversion));
        *out << text;
    }
    const std::string bytes = test::read_file(folder + "text.txt");
    // Two bytes for each of the 21 characters, 42 in all, leaves no room for a byte order mark or
    // an added CR.
    ASSERT_EQ(bytes.size(), 2 * text.size());
    // The Cyrillic letter has index 4, so its bytes start at 8; U+0416 is stored low byte first,
    // as 16 04.
    EXPECT_EQ(bytes.substr(8, 2), std::string("\x16\x04", 2));  // little-endian UTF-16, no newline change

    const auto in = WideUnicodeIFStream::open(name);
    ASSERT_TRUE(in);
    in->imbue(std::locale(std::locale::classic(), new input_output::unicode::ucs2_conversion));
    EXPECT_EQ(std::wstring(std::istreambuf_iterator<wchar_t>(*in), {}), text);
}

TEST(DateTimeTest, ConvertsSecondsToLocalTimeAndArchivesSixItems) {
    const int64_t seconds = 1700000000;
    const std::time_t time = seconds;
    std::tm local{};
    localtime_r(&time, &local);
    const system_tools::DateTime converted(seconds);
    // The expected value is computed because it depends on the machine's time zone. tm_year counts
    // from 1900 and tm_mon from 0: in UTC this moment has 123 and 10, meaning November 2023.
    EXPECT_EQ(converted, system_tools::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                local.tm_hour, local.tm_min, local.tm_sec));

    const std::string xml = test::save_xml(converted);
    std::vector<std::string> items;
    // Keeps the children of _this only and cuts off the prefix, which is 26 characters long.
    for (const std::string& path : test::xml_element_paths(xml))
        if (path.rfind("boost_serialization/_this/", 0) == 0)
            items.push_back(path.substr(26));
    EXPECT_EQ(items,
              (std::vector<std::string>{"m_year", "m_month", "m_day", "m_hour", "m_minute", "m_second"}));
    system_tools::DateTime loaded;
    test::load_xml(xml, loaded);
    EXPECT_EQ(loaded, converted);
    EXPECT_EQ(test::round_trip_text(converted), converted);
    EXPECT_EQ(test::round_trip_binary(converted), converted);

    // A stored file written by archive library version 5.
    test::load_xml(
        test::xml_v5_document("<_this class_id=\"0\" tracking_level=\"0\" version=\"0\"><m_year>2009"
                              "</m_year><m_month>7</m_month><m_day>31</m_day><m_hour>23</m_hour>"
                              "<m_minute>5</m_minute><m_second>9</m_second></_this>"),
        loaded);
    // The object still held the earlier date, so all six items must have been overwritten by the
    // load.
    EXPECT_EQ(loaded, system_tools::DateTime(2009, 7, 31, 23, 5, 9));
}

TEST(DateTimeTest, CurrentDateTimeIsNow) {
    const system_tools::DateTime now = system_tools::make_current_date_time();
    // Loose bounds, as the clock moves on; they rely on the machine's clock being set to 2024 or
    // later.
    EXPECT_GE(now.m_year, 2024);
    EXPECT_GE(now.m_month, 1);
    EXPECT_LE(now.m_month, 12);
}

}  // namespace
}  // namespace orv::file_system
