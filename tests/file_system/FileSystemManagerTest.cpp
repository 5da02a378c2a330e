/*
 * Registers file systems with a manager under URL schemes and checks that each request reaches the
 * right one, with the scheme taken off the path. An in-memory file system stands in for a real one
 * and records the paths it is handed, so forwarding can be told apart from work done by the
 * manager itself. Copies are tested both inside one file system, which does the job itself, and
 * from memory to disk, where the bytes have to be carried across. Requests that can't be served
 * must answer with null or false.
 */
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv::file_system {
namespace {

// Keeps files in memory and records what the manager forwarded.
class MemoryFileSystem : public BaseFileSystem {
public:
    std::shared_ptr<std::istream> open_input_stream(const std::wstring& path) override {
        const auto found = files.find(path);
        if (found == files.end())
            return nullptr;
        // The stream holds its own copy of the text, so it stays valid if the entry is erased
        // later.
        return std::make_shared<std::istringstream>(found->second);
    }
    bool create_directory(const std::wstring&) override { return false; }
    bool remove_directory(const std::wstring&) override { return false; }
    bool remove_file(const std::wstring& path) override {
        // Recorded before the lookup, so the path shows even when there is no such file.
        last_path = path;
        return files.erase(path) > 0;
    }
    bool copy_file(const std::wstring& from, const std::wstring& to, bool overwrite) override {
        // Logs the call as one string: x to y with overwrite gives "x>y!", without it "x>y".
        last_path = from + L">" + to + (overwrite ? L"!" : L"");
        return copy_result;
    }

    std::map<std::wstring, std::string> files;
    std::wstring last_path;
    bool copy_result = true;
};

TEST(FileSystemManagerTest, ForwardsThePathToTheSchemesFileSystem) {
    FileSystemManager manager;
    auto memory = std::make_shared<MemoryFileSystem>();
    memory->files[L"en/a.txt"] = "text";
    manager.register_file_system(L"mem", memory);

    EXPECT_EQ(manager.find_file_system(L"mem"), memory);
    EXPECT_EQ(manager.find_file_system(L"MEM"), nullptr);  // schemes are case-sensitive
    // The backslash must have become a slash by the time the path reaches the file system, or the
    // key "en/a.txt" would not be found.
    const auto stream = manager.open_input_stream(Url(L"mem://en\\a.txt"));
    ASSERT_TRUE(stream);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "text");
    EXPECT_TRUE(manager.remove_file(Url(L"mem://en/a.txt")));
    EXPECT_EQ(memory->last_path, L"en/a.txt");
}

TEST(FileSystemManagerTest, UnknownSchemesReportAbsence) {
    FileSystemManager manager;
    manager.register_file_system(L"mem", std::make_shared<MemoryFileSystem>());
    // An unregistered scheme, a registered one with a broken separator, and no scheme at all.
    for (const wchar_t* text : {L"other://x", L"mem:/x", L"no scheme at all"}) {
        // The trace shows the code of the first character, which differs in all three cases.
        SCOPED_TRACE(static_cast<int>(text[0]));
        const Url url(text);
        // A marker value: a failed query must leave the caller's variable as it was.
        int64_t time = 42;
        EXPECT_EQ(manager.open_input_stream(url), nullptr);
        EXPECT_EQ(manager.open_output_stream(url), nullptr);
        EXPECT_EQ(manager.open_wide_input_stream(url), nullptr);
        EXPECT_EQ(manager.open_wide_output_stream(url), nullptr);
        EXPECT_FALSE(manager.remove_file(url));
        EXPECT_FALSE(manager.last_write_time(url, time));
        EXPECT_EQ(time, 42);
        // The unknown scheme is tried as the source and then as the target.
        EXPECT_FALSE(manager.copy_file(url, Url(L"mem://y"), false));
        EXPECT_FALSE(manager.copy_file(Url(L"mem://y"), url, false));
    }
}

TEST(FileSystemManagerTest, ASecondRegistrationReplacesTheFirst) {
    FileSystemManager manager;
    auto first = std::make_shared<MemoryFileSystem>();
    auto second = std::make_shared<MemoryFileSystem>();
    manager.register_file_system(L"zip", first);
    manager.register_file_system(L"zip", second);
    EXPECT_EQ(manager.find_file_system(L"zip"), second);
}

TEST(FileSystemManagerTest, CopyWithinOneFileSystemReturnsThatFileSystemsAnswer) {
    FileSystemManager manager;
    auto memory = std::make_shared<MemoryFileSystem>();
    manager.register_file_system(L"a", memory);
    manager.register_file_system(L"b", memory);  // the same object under two schemes
    EXPECT_TRUE(manager.copy_file(Url(L"a://x"), Url(L"b://y"), true));
    // Two schemes but one object, so the copy is forwarded whole. The memory holds no file x, so
    // the success above can only be the file system's own answer.
    EXPECT_EQ(memory->last_path, L"x>y!");
    memory->copy_result = false;
    EXPECT_FALSE(manager.copy_file(Url(L"a://x"), Url(L"a://y"), false));
}

TEST(FileSystemManagerTest, CopyAcrossFileSystemsCopiesTheBytesAndSaysWhetherItWorked) {
    FileSystemManager manager;
    auto memory = std::make_shared<MemoryFileSystem>();
    std::string big(200000, '\0');
    // As 7 is odd, every 256 bytes in a row hold each byte value once, NUL included; i = 73 gives
    // 511, stored as 0xFF. The size makes a copy that stops after one small buffer show up.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    memory->files[L"big"] = big;
    memory->files[L"empty"] = "";
    manager.register_file_system(L"mem", memory);
    manager.register_file_system(L"file", std::make_shared<file_system_pc::PCFileSystem>());
    const std::string disk_folder = test::temp_folder();
    const std::wstring folder(disk_folder.begin(), disk_folder.end());

    EXPECT_TRUE(manager.copy_file(Url(L"mem://big"), Url(L"file://" + folder + L"/big"), false));
    // The folder already ends in a slash, so the URL above has two in a row, which the disk treats
    // as one.
    EXPECT_EQ(test::read_file(disk_folder + "big"), big);
    // An empty source must count as success. Streaming a buffer with << sets failbit when it
    // inserts nothing, so a copy judged by that flag alone would wrongly report failure here.
    EXPECT_TRUE(manager.copy_file(Url(L"mem://empty"), Url(L"file://" + folder + L"/empty"), false));
    // A source that can't be opened makes the copy fail.
    EXPECT_FALSE(manager.copy_file(Url(L"mem://missing"), Url(L"file://" + folder + L"/m"), false));
    EXPECT_FALSE(
        manager.copy_file(Url(L"mem://big"), Url(L"file://" + folder + L"/no/such/folder/x"), false));
    // Opens, but every write fails as on a full disk.
    EXPECT_FALSE(manager.copy_file(Url(L"mem://big"), Url(L"file:///dev/full"), false));
}

TEST(FileSystemManagerTest, TheProcessWideManagerIsOneObject) {
    EXPECT_EQ(&file_system_manager(), &file_system_manager());
}

}  // namespace
}  // namespace orv::file_system
