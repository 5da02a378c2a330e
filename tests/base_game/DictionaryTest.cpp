/*
 * Checks how dictionary sources are parsed and how a key and a count pick a text. Source bytes go
 * to a file in the dictionaries folder of the fixture's world, load_dictionary_source parses that
 * file into the table that dictionary() returns, and the tests then read the table directly or ask
 * dictionary_text for a form. The table outlives a single test, so the fixture empties it before
 * and after each one. Well-formed sources come from the demo_data helper, while odd or broken ones
 * are spelled out as text and encoded by utf16.
 */
#include "orv/base_game/Dictionary.h"
#include "orv/base_game/GameResources.h"

#include "support/OptionsWorld.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>

#include "demo_data/GameFramework.h"

namespace orv::base_game {
namespace {

using demo_data::DictionaryWord;

// UTF-16 little-endian bytes of `text`, as a dictionary source holds them.
std::string utf16(const std::wstring& text) {
    std::string bytes;
    for (const wchar_t c : text) {
        // The low byte goes first: U+20AC becomes AC 20. Just the low 16 bits of a character are
        // kept, so `text` must hold nothing above U+FFFF.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

class DictionaryTest : public testing::Test {
protected:
    void SetUp() override { dictionary().clear(); }
    void TearDown() override { dictionary().clear(); }

    // Writes `bytes` as the source "test.dictionary" and loads it through the resource system.
    void load(const std::string& bytes) {
        // The name is the same on each call, so a second load within a test replaces the file's
        // contents.
        test::write_file(m_world.dictionaries + "test.dictionary", bytes);
        load_dictionary_source("test.dictionary");
    }

    test::OptionsWorld m_world;
};

TEST_F(DictionaryTest, PicksTheFormByCountAndReturnsUnknownKeysAsGiven) {
    load(demo_data::dictionary_source_file({
        {"key", {L"a", L"b", L"c"}},
        {"two", {L"one thing", L"things"}},
        {"one", {L"sheep"}},
        {"wide", {L"\x0161\x00E9\x20AC"}},
    }));
    const struct {
        const char* key;
        std::wstring forms[7];  // for the counts 0, 1, 2, 3, 4, 5, 21
    } cases[] = {
        // The second form runs from 2 to 4, both ends included.
        {"key", {L"a", L"a", L"b", L"b", L"b", L"c", L"c"}},
        {"KEY", {L"a", L"a", L"b", L"b", L"b", L"c", L"c"}},  // lookups lower-case the key
        {"two", {L"one thing", L"one thing", L"things", L"things", L"things", L"things", L"things"}},
        {"one", {L"sheep", L"sheep", L"sheep", L"sheep", L"sheep", L"sheep", L"sheep"}},
        {"wide", {L"\x0161\x00E9\x20AC", L"\x0161\x00E9\x20AC", L"\x0161\x00E9\x20AC", L"\x0161\x00E9\x20AC",
                  L"\x0161\x00E9\x20AC", L"\x0161\x00E9\x20AC", L"\x0161\x00E9\x20AC"}},
        {"Unknown Key",
         {L"Unknown Key", L"Unknown Key", L"Unknown Key", L"Unknown Key", L"Unknown Key", L"Unknown Key",
          L"Unknown Key"}},
    };
    const unsigned counts[] = {0, 1, 2, 3, 4, 5, 21};
    for (const auto& c : cases)
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(dictionary_text(c.key, counts[i]), c.forms[i]) << c.key << " at " << counts[i];
    // `kind` depends on the number of forms but does not count them: 1 stands for three forms, 2
    // for two and 0 for one.
    EXPECT_EQ(dictionary().at("key").kind, 1);
    EXPECT_EQ(dictionary().at("two").kind, 2);
    EXPECT_EQ(dictionary().at("one").kind, 0);
}

TEST_F(DictionaryTest, ReadsTheLinesAsTheFormatSaysAndStopsAtTheEndLine) {
    // The first character of a key line sets how many form lines follow: `-` three, `<` two, a
    // space one. The key is what remains without that mark, the character before CR and the CR
    // itself.
    load(utf16(L"-Crow:\r\nx\r\ny\r\nz\r\n"       // a capital key can never be found
               L"<resource_end>\r\nA\r\nB\r\n"  // the end line followed by CR is a two-form key
               L"<resource_end>\n-late:\r\n1\r\n2\r\n3\r\n"));
    EXPECT_EQ(dictionary_text("crow", 1), L"crow");
    EXPECT_EQ(dictionary_text("Crow", 1), L"Crow");
    EXPECT_EQ(dictionary().count("Crow"), 1u);
    // A two-form record keeps its second form in form_3.
    EXPECT_EQ(dictionary().at("resource_end").form_3, L"B");
    EXPECT_EQ(dictionary().count("late"), 0u);  // text after the end line is ignored
}

TEST_F(DictionaryTest, ShortOrEmptyLinesEndTheParseAndKeepTheRecordsBeforeThem) {
    // A whole record leads each case, which tells a parse that stopped at the bad line from one
    // that dropped everything.
    const std::wstring good = L" ok.\r\nfine\r\n";
    const struct {
        const char* what;
        std::wstring text;
    } cases[] = {
        {"empty key line", good + L"\n"},
        {"key line of one character", good + L"-\n a\r\n"},
        {"key line of two characters", good + L"-\r\na\r\nb\r\nc\r\n"},
        {"empty form line", good + L" key.\r\n\n"},
        {"empty second form line", good + L"-key.\r\na\r\n\nc\r\n"},
        {"record cut short by the end", good + L"-key.\r\na\r\n"},
        {"line of 1024 characters", good + L" " + std::wstring(1023, L'k') + L"\n"},
        {"stray last byte", good + L" key.\r\na\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dictionary().clear();
        std::string bytes = utf16(c.text);
        // utf16 yields an even number of bytes, so the odd one has to be appended after encoding.
        if (std::string(c.what) == "stray last byte")
            bytes += 'x';
        load(bytes);
        EXPECT_EQ(dictionary_text("ok", 1), L"fine");
        EXPECT_EQ(dictionary().size(), 1u);
    }
    // A line of 1023 characters is whole.
    dictionary().clear();
    // One space, 1020 letters, the `.` and the CR make 1023 characters; the LF is not counted.
    load(utf16(L" " + std::wstring(1020, L'k') + L".\r\nlong\r\n"));
    EXPECT_EQ(dictionary_text(std::string(1020, 'k'), 1), L"long");
}

TEST_F(DictionaryTest, EveryRequestParsesTheFileAgainAndAMissingOneAddsNothing) {
    load(demo_data::dictionary_source_file({{"word", {L"first"}}}));
    test::write_file(m_world.dictionaries + "test.dictionary",
                     demo_data::dictionary_source_file({{"word", {L"second"}}, {"more", {L"x"}}}));
    load_dictionary_source("test.dictionary");
    EXPECT_EQ(dictionary_text("word", 1), L"second");
    load_dictionary_source("missing.dictionary");
    // The two are `word` and `more`: the failed request removed nothing either.
    EXPECT_EQ(dictionary().size(), 2u);
}

}  // namespace
}  // namespace orv::base_game
