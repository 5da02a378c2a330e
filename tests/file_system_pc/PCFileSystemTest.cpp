/*
 * Runs PCFileSystem against real files in a temporary folder and pins its results for listing,
 * file information, creating, removing, copying and opening streams. The tests prepare files with
 * the narrow-path helpers and then call the disk with the same paths widened. They separate two
 * kinds of failure: a false, null or empty result, and a thrown boost filesystem_error. Callers
 * depend on which of the two they get, so a change from one to the other is a change of behaviour.
 */
#include "orv/file_system_pc/PCFileSystem.h"

#include "support/TempFiles.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::file_system_pc {
namespace {

using file_system::FileInfo;

// Widens byte by byte, which keeps the text right for ASCII paths only.
std::wstring wide(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

// Collects the names in a set because a folder is read in no fixed order; comparing lists would
// make the tests depend on the disk.
std::set<std::wstring> listed_names(PCFileSystem& disk, const std::wstring& pattern) {
    std::vector<FileInfo> list;
    disk.list_files(pattern, list);
    std::set<std::wstring> names;
    for (const FileInfo& info : list)
        names.insert(info.name);
    return names;
}

// The last part of the pattern is matched as an expression with "\w" put in front. "*.bzs" thus
// becomes "\w*.bzs", which takes ".bzs" with no word character at all and "abcXbzs" because the
// dot matches "X". The whole name must match, so "a.bzs.old" stays out, and so does "folder.bzs",
// being a folder.
TEST(PCFileSystemTest, ListingMatchesWordCharactersThenTheLastNameAsAnExpression) {
    const std::string folder = test::temp_folder();
    for (const char* name :
         {"data.bzs", "level_01.bzs", "extra-1.bzs", "DATA.BZS", "notes.txt", "abcXbzs", ".bzs", "a.bzs.old"})
        test::write_file(folder + name, "x");
    std::filesystem::create_directory(folder + "folder.bzs");
    std::filesystem::create_directory(folder + "sub");
    test::write_file(folder + "sub/inner.bzs", "x");

    PCFileSystem disk;
    const std::wstring f = wide(folder);
    const struct {
        std::wstring pattern;
        std::set<std::wstring> names;
    } cases[] = {
        // hyphen is no word character, case counts, "." is any character, sub-folders are not entered
        {f + L"*.bzs", {f + L"data.bzs", f + L"level_01.bzs", f + L"abcXbzs", f + L".bzs"}},
        {f + L"*.txt", {f + L"notes.txt"}},
        {f + L"*.BZS", {f + L"DATA.BZS"}},
        {f + L"ata.bzs", {f + L"data.bzs"}},  // "\w" stands for exactly one character here
        {f + L"*", {f + L"abcXbzs"}},         // "\w*" alone: names of word characters only
        {f + L"sub/*.bzs", {f + L"sub/inner.bzs"}},
        {f + L"missing/*.bzs", {}},
    };
    for (const auto& c : cases) {
        // Cuts the temporary folder off the front, so the trace shows just the part of the pattern
        // that differs between rows.
        SCOPED_TRACE(std::string(c.pattern.begin() + static_cast<long>(f.size()), c.pattern.end()));
        EXPECT_EQ(listed_names(disk, c.pattern), c.names);
    }
}

TEST(PCFileSystemTest, ListingAppendsFullRecordsAndAcceptsBackslashes) {
    const std::string folder = test::temp_folder();
    test::write_file(folder + "a.bzs", "12345");
    PCFileSystem disk;
    std::vector<FileInfo> list(1);  // kept: the listing appends
    std::wstring pattern = wide(folder) + L"*.bzs";
    // Turns the whole path round, folders included, so the listing has to convert separators
    // before it can even find the folder.
    std::replace(pattern.begin(), pattern.end(), L'/', L'\\');
    disk.list_files(pattern, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].size, 5);
    EXPECT_EQ(list[1].name.substr(list[1].name.size() - 6), L"/a.bzs");
}

TEST(PCFileSystemTest, FileInfoReportsSizeNameAndLocalTime) {
    const std::string folder = test::temp_folder();
    const std::string path = folder + "big.bin";
    test::write_file(path, "");
    // The size is 5368709127 bytes. Taking away 4294967296, which is 2 to the power 32, leaves
    // 1073741831, the value expected below.
    ASSERT_EQ(truncate(path.c_str(), (int64_t{5} << 30) + 7), 0);  // sparse: 5 GiB + 7 takes no disk space
    // A fixed time makes the expected values independent of when the test runs.
    boost::filesystem::last_write_time(path, 1700000000);

    PCFileSystem disk;
    FileInfo info;
    ASSERT_TRUE(disk.file_info(wide(path), info));
    EXPECT_EQ(info.size, (1 << 30) + 7);  // the low 32 bits
    EXPECT_EQ(info.name, wide(path));
    EXPECT_EQ(info.time, system_tools::DateTime(int64_t{1700000000}));
    int64_t time = 0;
    EXPECT_TRUE(disk.last_write_time(wide(path), time));
    EXPECT_EQ(time, 1700000000);

    // Size 3 and time 99 are marks: a failed query must return false and leave the caller's
    // variables as they were.
    FileInfo untouched;
    untouched.size = 3;
    EXPECT_FALSE(disk.file_info(wide(folder) + L"missing", untouched));
    EXPECT_EQ(untouched.size, 3);
    time = 99;
    EXPECT_FALSE(disk.last_write_time(wide(folder) + L"missing", time));
    EXPECT_EQ(time, 99);
}

TEST(PCFileSystemTest, FoldersAndFilesAreOnlyRemovedAsWhatTheyAre) {
    const std::string folder = test::temp_folder();
    PCFileSystem disk;
    const std::wstring sub = wide(folder) + L"sub";
    const std::wstring file = wide(folder) + L"file.txt";
    test::write_file(folder + "file.txt", "x");

    EXPECT_TRUE(disk.create_directory(sub));
    EXPECT_FALSE(disk.create_directory(sub));  // exists already
    // An existing folder is a plain false, but a missing parent, or a file that already holds the
    // name, throws.
    EXPECT_THROW(disk.create_directory(wide(folder) + L"a/b"),
                 boost::filesystem::filesystem_error);  // no parents
    EXPECT_THROW(disk.create_directory(file), boost::filesystem::filesystem_error);

    // Asking for the wrong kind gives false and removes nothing, which the two exists checks below
    // confirm.
    EXPECT_FALSE(disk.remove_file(sub));
    EXPECT_FALSE(disk.remove_directory(file));
    EXPECT_FALSE(disk.remove_file(wide(folder) + L"missing"));
    EXPECT_TRUE(disk.exists(sub));
    EXPECT_TRUE(disk.exists(file));

    test::write_file(folder + "sub/inner", "x");
    EXPECT_THROW(disk.remove_directory(sub), boost::filesystem::filesystem_error);  // not empty
    // The folder has to be emptied first, as removing it with content throws. The backslash shows
    // that removal converts separators too.
    EXPECT_TRUE(disk.remove_file(sub + L"\\inner"));
    EXPECT_TRUE(disk.remove_directory(sub));
    EXPECT_TRUE(disk.remove_file(file));
    EXPECT_FALSE(disk.exists(sub));
    EXPECT_FALSE(disk.exists(file));
    EXPECT_EQ(disk.text_for_path(file), "");
}

TEST(PCFileSystemTest, CopyNeverOverwritesWhateverTheFlagSays) {
    const std::string folder = test::temp_folder();
    test::write_file(folder + "from", "new");
    test::write_file(folder + "to", "old");
    PCFileSystem disk;
    // The flag makes no difference: both values throw when the target exists. Reading the target
    // afterwards shows that the failed copy did not truncate it.
    for (const bool overwrite : {false, true}) {
        EXPECT_THROW(disk.copy_file(wide(folder) + L"from", wide(folder) + L"to", overwrite),
                     boost::filesystem::filesystem_error);
        EXPECT_EQ(test::read_file(folder + "to"), "old");
    }
    EXPECT_TRUE(disk.copy_file(wide(folder) + L"from", wide(folder) + L"copy", false));
    EXPECT_EQ(test::read_file(folder + "copy"), "new");
    EXPECT_THROW(disk.copy_file(wide(folder) + L"missing", wide(folder) + L"x", false),
                 boost::filesystem::filesystem_error);
}

TEST(PCFileSystemTest, StreamsOpenFilesAndReportFailureAsEmpty) {
    const std::string folder = test::temp_folder();
    PCFileSystem disk;
    {
        // The inner block destroys the stream, which flushes and closes the file; without that the
        // read below could find it still empty.
        const auto out = disk.open_output_stream(wide(folder) + L"f.bin");
        ASSERT_TRUE(out);
        *out << "bytes";
    }
    const auto in = disk.open_input_stream(wide(folder) + L"f.bin");
    ASSERT_TRUE(in);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in), {}), "bytes");
    EXPECT_TRUE(disk.open_wide_input_stream(wide(folder) + L"f.bin"));
    EXPECT_TRUE(disk.open_wide_output_stream(wide(folder) + L"w.bin"));

    EXPECT_EQ(disk.open_input_stream(wide(folder) + L"missing"), nullptr);
    EXPECT_EQ(disk.open_wide_input_stream(wide(folder) + L"missing"), nullptr);
    // The parent folder does not exist, so the file cannot be created, and the caller gets null
    // instead of a stream in a failed state.
    EXPECT_EQ(disk.open_output_stream(wide(folder) + L"missing/x"), nullptr);
    EXPECT_EQ(disk.open_wide_output_stream(wide(folder) + L"missing/x"), nullptr);
}

}  // namespace
}  // namespace orv::file_system_pc
