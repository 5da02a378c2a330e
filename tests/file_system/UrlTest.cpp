/*
 * Pins how a Url normalises its text, splits it into scheme and path and is joined with a name,
 * and what the program's folder looks like. Tables pair inputs with expected texts, and
 * SCOPED_TRACE names the failing row. Joining plain strings trims slashes at the joint and nothing
 * else, while joining onto a Url also normalises the result.
 */
#include "orv/file_system/Url.h"

#include <gtest/gtest.h>

#include <string>

namespace orv::file_system {
namespace {

TEST(UrlTest, NormalisesEveryConstructionFromText) {
    const struct {
        const wchar_t* text;
        const wchar_t* normalised;
    } cases[] = {
        {L"zip://en\\textures\\a.png", L"zip://en/textures/a.png"},
        {L"file://C:/x//y/", L"file://C:/x/y"},
        {L"file:///", L"file://"},
        {L"file://", L"file://"},
        {L"a///b", L"a//b"},     // one pass: three slashes become two
        {L"a////b", L"a//b"},    // and four become two
        {L"a//b/", L"a/b"},      // no "://": the whole text is collapsed
        {L"x:\\\\y", L"x://y"},  // backslashes turn first, so they may form the "://"
        {L"zip://a////b//", L"zip://a//b"},
        {L"zip:////x", L"zip:///x"},  // the scheme keeps its "://"
        {L"", L""},
        {L"/", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        EXPECT_EQ(Url(c.text).text(), c.normalised);
        EXPECT_EQ(Url(std::wstring(c.text)).text(), c.normalised);
    }
}

TEST(UrlTest, SplitsAtTheFirstSchemeSeparator) {
    const Url url(L"zip://en/a://b.png");
    EXPECT_EQ(url.scheme(), L"zip");
    // Normalising comes before splitting, so the second "://" has already shrunk to ":/" when the
    // path is read.
    EXPECT_EQ(url.path(), L"en/a:/b.png");

    const Url no_scheme(L"plain/name");
    EXPECT_EQ(no_scheme.scheme(), L"plain/name");
    EXPECT_EQ(no_scheme.path(), L"");
    EXPECT_EQ(Url().text(), L"");
}

TEST(UrlTest, JoinPathTable) {
    // A name loses one slash at both ends: "//name//" becomes "/name/", which after "root/" gives
    // "root//name/".
    const struct {
        const wchar_t* root;
        const wchar_t* name;
        const wchar_t* joined;
    } cases[] = {
        {L"root/", L"/name/", L"root/name"},    {L"root", L"name", L"root/name"},
        {L"root//", L"name", L"root//name"},  // only one trailing "/" of the root goes
        {L"root", L"//name//", L"root//name/"}, {L"zip://en/textures", L"a.png", L"zip://en/textures/a.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.root, c.root + std::wcslen(c.root)));
        EXPECT_EQ(join_path(std::wstring(c.root), std::wstring(c.name)), c.joined);
    }
}

TEST(UrlTest, JoinPathOfUrlsNormalisesAndAcceptsAnEmptyRoot) {
    EXPECT_EQ(join_path(Url(), L"name").text(), L"name");
    EXPECT_EQ(join_path(Url(), L"a//b/").text(), L"a/b");
    EXPECT_EQ(join_path(Url(L"zip://en/"), L"/textures\\a.png/").text(), L"zip://en/textures/a.png");
    EXPECT_EQ(join_path(Url(L"file://"), L"x").text(), L"file://x");
}

TEST(UrlTest, ApplicationFolderIsTheTestProgramsFolderWithATrailingSlash) {
    const std::wstring folder = application_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), L'/');
    EXPECT_EQ(folder.back(), L'/');
    // Holds only while the test program is built somewhere below a folder called "tests".
    EXPECT_NE(folder.find(L"/tests/"), std::wstring::npos);
}

}  // namespace
}  // namespace orv::file_system
