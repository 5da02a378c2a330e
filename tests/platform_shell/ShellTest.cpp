/*
 * Tests the shell layer with an opener that records its targets instead of starting programs, so a
 * test can compare exactly what would have been opened. The fixture installs the recorder and
 * empties its list before each test, then takes it out again. The last test leaves the opener
 * aside and checks the user data folder and folder creation.
 */
#include "platform/shell/Shell.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::shell::open_with_associated_program;

// Global because the opener is a plain function and cannot reach the fixture's members.
std::vector<std::string> g_opened;

bool record_opening(const char* target) {
    g_opened.push_back(target);
    // Reports success, so a false from open_with_associated_program means that the link itself was
    // turned down.
    return true;
}

class ShellTest : public testing::Test {
protected:
    void SetUp() override {
        g_opened.clear();
        platform::shell::set_opener(record_opening);
        m_folder = orv::test::temp_folder();
    }
    void TearDown() override { platform::shell::set_opener(nullptr); }

    std::string m_folder;
};

TEST_F(ShellTest, UrlFileOpensOnlyItsHttpLink) {
    struct Case {
        const char* what;
        const char* text;
        const char* opened;  // null: nothing opens
    };
    // The key matches in lower case too, the section header is optional, and blanks and line ends
    // around the line are dropped while a space inside the link stays.
    const Case cases[] = {
        {"shortcut", "[InternetShortcut]\r\nURL=https://example.org/mara\r\n", "https://example.org/mara"},
        {"plain http, spaces", "  url=http://example.org/a b  \n", "http://example.org/a b"},
        {"a local file", "[InternetShortcut]\nURL=file:///etc/passwd\n", nullptr},
        {"a script", "URL=javascript:alert(1)\n", nullptr},
        {"an option", "URL=--help\n", nullptr},
        {"a control character", "URL=https://example.org/\x1b[2J\n", nullptr},
        {"no link", "[InternetShortcut]\n", nullptr},
        {"empty", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test, not per case, so the list is emptied here as well.
        g_opened.clear();
        const std::string path = m_folder + "homepage.url";
        orv::test::write_file(path, c.text);
        EXPECT_EQ(open_with_associated_program(path.c_str()), c.opened != nullptr);
        EXPECT_EQ(g_opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    }
}

TEST_F(ShellTest, OtherFilesOpenThemselvesAndNeverReadAsAnOption) {
    EXPECT_TRUE(open_with_associated_program("/some/folder/manual.pdf"));
    // A leading dash gets "./" in front, so the program that receives the name sees a path and not
    // an option.
    EXPECT_TRUE(open_with_associated_program("-manual.pdf"));
    EXPECT_EQ(g_opened, (std::vector<std::string>{"/some/folder/manual.pdf", "./-manual.pdf"}));
}

TEST_F(ShellTest, ShellExecuteOpensExistingFilesOnly) {
    const std::wstring missing = std::filesystem::path(m_folder + "missing.url").wstring();
    EXPECT_EQ(platform::shell::ShellExecuteW(nullptr, L"open", missing.c_str(), nullptr, nullptr,
                                             platform::shell::SW_SHOWNORMAL),
              platform::shell::SE_ERR_FNF);
    orv::test::write_file(m_folder + "homepage.url", "URL=https://example.org/\n");
    const std::wstring present = std::filesystem::path(m_folder + "homepage.url").wstring();
    // By the Win32 convention a result above 32 means success, and smaller values are error codes.
    EXPECT_GT(platform::shell::ShellExecuteW(nullptr, L"open", present.c_str(), nullptr, nullptr,
                                             platform::shell::SW_SHOWNORMAL),
              32);
    // The single entry also shows that the missing file never reached the opener.
    EXPECT_EQ(g_opened, std::vector<std::string>{"https://example.org/"});
}

TEST_F(ShellTest, UserDataFolderAndFolderCreation) {
    setenv("XDG_DATA_HOME", "/tmp/orv-data", 1);
    EXPECT_EQ(platform::shell::user_data_folder(), "/tmp/orv-data");
    // A relative value is not a valid base folder: the default under the home folder is used.
    setenv("XDG_DATA_HOME", "relative", 1);
    // HOME is fixed so that the fallback path is the same on every machine.
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(platform::shell::user_data_folder(), "/home/player/.local/share");

    const std::wstring folder = std::filesystem::path(m_folder + "Nimbrel").wstring();
    EXPECT_TRUE(platform::shell::CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder + "Nimbrel"));
    EXPECT_FALSE(platform::shell::CreateDirectoryW(folder.c_str(), nullptr));  // exists already
}

}  // namespace
