/*
 * Checks PCZipFileSystem, which mounts the archives of one folder as a single read-only file
 * system. Construction lists the "*.bzs" files, reads their entries and merges them into one index
 * keyed by lower-case name; opening a name looks it up there and reads from the archive behind it.
 * The tests write small archives first and construct the file system afterwards, because the index
 * is filled at construction. They cover precedence between archives, refused operations, damaged
 * or stray files, and an archive made by the zip program.
 */
#include "orv/file_system/DataFileError.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCZipFileSystem.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ZipTestSupport.h"
#include "demo_data/ZipWriter.h"

namespace orv::file_system_pc {
namespace {

using demo_data::ZipWriter;
using test::wide;

// Turns a null stream into a visible text, so a failed open shows up as a failed comparison rather
// than a crash.
std::string read_all(const std::shared_ptr<std::istream>& stream) {
    return stream ? std::string(std::istreambuf_iterator<char>(*stream), {}) : "<no stream>";
}

// The ASSERT needs a function returning void, and when it fails it leaves this helper only, not
// the calling test.
void write_archive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
    ZipWriter writer;
    for (const auto& [name, data] : files)
        writer.add_file(name, data);
    ASSERT_TRUE(writer.write(path));
}

// Archives are taken in the order of their names by character code: "B_upper" (66), "a" (97), "b"
// (98). A later archive replaces an earlier entry of the same name, so "en/x.png" comes from "b".
// "extra-1.bzs" is left out because the listing pattern does not match a hyphen, hence three
// storages from four files.
TEST(PCZipFileSystemTest, LaterArchivesWinAndNamesIgnoreCase) {
    const std::string folder = test::temp_folder();
    write_archive(folder + "b.bzs", {{"en/x.png", "from b"}, {"En/Only_B.PNG", "b only"}});
    write_archive(folder + "a.bzs", {{"en/x.png", "from a"}, {"en/only_a.png", "a only"}});
    write_archive(folder + "B_upper.bzs", {{"en/x.png", "from B_upper"}});  // sorts before "a"
    write_archive(folder + "extra-1.bzs", {{"en/x.png", "never listed"}});

    PCZipFileSystem archives(wide(folder));
    EXPECT_EQ(archives.storages().size(), 3u);
    EXPECT_EQ(read_all(archives.open_input_stream(L"en/x.png")), "from b");
    EXPECT_EQ(read_all(archives.open_input_stream(L"en/only_b.png")), "b only");
    EXPECT_EQ(read_all(archives.open_input_stream(L"EN/ONLY_b.png")), "b only");
    EXPECT_EQ(read_all(archives.open_input_stream(L"en/only_a.png")), "a only");
    EXPECT_EQ(archives.open_input_stream(L"en\\x.png"), nullptr);  // separators are compared exactly
    EXPECT_EQ(archives.open_input_stream(L"missing"), nullptr);
    // The key is in lower case for the search, while the record keeps the spelling found in the
    // archive.
    EXPECT_EQ(archives.index().at(L"en/only_b.png").name, L"En/Only_B.PNG");

    // Two entries open at once read independently.
    const auto first = archives.open_input_stream(L"en/x.png");
    const auto second = archives.open_input_stream(L"en/only_b.png");
    // Reading in turns would give wrong characters if both streams moved one common position.
    EXPECT_EQ(first->get(), 'f');
    EXPECT_EQ(second->get(), 'b');
    EXPECT_EQ(first->get(), 'r');

    // Reached through the manager as the program does.
    file_system::FileSystemManager manager;
    manager.register_file_system(L"zip", std::make_shared<PCZipFileSystem>(wide(folder)));
    // The Url turns the backslash into a slash before the lookup, so this name is found although
    // the direct call with a backslash above is not.
    EXPECT_EQ(read_all(manager.open_input_stream(file_system::Url(L"zip://EN\\X.png"))), "from b");
}

TEST(PCZipFileSystemTest, TheArchivesAreReadOnly) {
    const std::string folder = test::temp_folder();
    write_archive(folder + "a.bzs", {{"en/x.png", "x"}});
    PCZipFileSystem archives(wide(folder));
    const std::string unreachable = k_unreachable_template;
    const std::string not_implemented = k_not_implemented_template;
    const std::string read_only = "u cannot do this inside zip archive";

    // Opening for output gives null for an entry that exists and throws for a name not in the
    // index.
    EXPECT_EQ(archives.open_output_stream(L"en/x.png"), nullptr);
    // Fills in the source name the checks have in common, so each of them states only its line.
    const auto at = [](int line) { return test::RaisedAt{"PCZipFileSystem", line}; };
    test::expect_exception([&] { archives.open_output_stream(L"en/y.png"); }, unreachable, "path not found",
                           at(111));
    file_system::FileInfo info;
    test::expect_exception([&] { archives.file_info(L"en/x.png", info); }, not_implemented, {}, at(117));
    test::expect_exception([&] { archives.exists(L"en/x.png"); }, not_implemented, {}, at(172));
    test::expect_exception([&] { archives.create_directory(L"d"); }, unreachable, read_only, at(142));
    test::expect_exception([&] { archives.remove_directory(L"d"); }, unreachable, read_only, at(148));
    test::expect_exception([&] { archives.copy_file(L"en/x.png", L"y", true); }, unreachable, read_only,
                           at(154));
    test::expect_exception([&] { archives.remove_file(L"en/x.png"); }, unreachable, read_only, at(160));
    test::expect_exception([&] { archives.text_for_path(L"en/x.png"); }, unreachable, read_only, at(166));
    test::expect_exception([&] { archives.reserved_slot_14(L"a", L"b"); }, unreachable, read_only, at(178));
    test::expect_exception([&] { archives.reserved_slot_15(L"a", L"b"); }, unreachable, read_only, at(184));

    int64_t time = 7;
    EXPECT_FALSE(
        archives.last_write_time(L"en/x.png", time));  // asks the disk, relative to the current folder
    EXPECT_EQ(time, 7);
    // The same call succeeds for the archive file itself, since it is a real file on the disk.
    EXPECT_TRUE(archives.last_write_time(wide(folder) + L"a.bzs", time));
}

TEST(PCZipFileSystemTest, AMalformedArchiveFailsTheConstructionNamingTheArchive) {
    const std::string folder = test::temp_folder();
    // The sound archive sorts first, so the error must name the second one and not simply the
    // first file read.
    write_archive(folder + "a.bzs", {{"en/x.png", "x"}});
    // An entry's header, then bytes of no known record: an archive, damaged.
    test::write_file(folder + "b.bzs", std::string("PK\x03\x04", 4) + std::string(40, '\x00') + "and then no record at all");
    test::expect_exception([&] { PCZipFileSystem archives(wide(folder)); }, k_unreachable_template,
                           "exception", {"PCZipFileSystem", 56});
    // Constructed a second time to catch the exact type: DataFileError carries the path of the
    // archive at fault, which the check above does not look at.
    try {
        PCZipFileSystem archives(wide(folder));
        ADD_FAILURE() << "the damaged archive was accepted";
    } catch (const file_system::DataFileError& failure) {
        EXPECT_EQ(failure.file(), folder + "b.bzs");
    }
}

TEST(PCZipFileSystemTest, AFolderWithoutArchivesGivesAnEmptyIndex) {
    const std::string folder = test::temp_folder();
    test::write_file(folder + "notes.txt", "x");
    test::write_file(folder + "stray.bzs", "too short");  // no room for an end record: no entries
    // Long enough for an end record, but neither that nor an entry at its start: not an archive.
    test::write_file(folder + "stray_long.bzs", "not an archive at all, and long enough to be read as one");
    // Capturing has to start before the construction, because the note about the skipped file is
    // written to stderr while the folder is read.
    testing::internal::CaptureStderr();
    PCZipFileSystem archives(wide(folder));
    const std::string noted = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(archives.index().empty());
    EXPECT_NE(noted.find(folder + "stray_long.bzs is not an archive: skipped"), std::string::npos) << noted;
    EXPECT_EQ(archives.open_input_stream(L"notes.txt"), nullptr);
    // A folder that does not exist is no error either: construction succeeds and the index stays
    // empty.
    PCZipFileSystem missing_folder(wide(folder) + L"missing/");
    EXPECT_TRUE(missing_folder.index().empty());
}

TEST(PCZipFileSystemTest, AnEntryWhoseArchiveWasRemovedOpensEmpty) {
    const std::string folder = test::temp_folder();
    write_archive(folder + "a.bzs", {{"x", "x"}});
    PCZipFileSystem archives(wide(folder));
    // Removed after the index was built, so opening the entry has to go to a file that is gone,
    // and gives null.
    std::filesystem::remove(folder + "a.bzs");
    EXPECT_EQ(archives.open_input_stream(L"x"), nullptr);
}

TEST(PCZipFileSystemTest, AnInfoZipArchiveMountsAndReadsBackByteForByte) {
    const std::string folder = test::temp_folder();
    std::filesystem::create_directories(folder + "src/en/textures");
    // At 600000 bytes the entry is longer than two read windows of 262144, so reading it back has
    // to cross from window to window.
    const std::string big = test::pattern_bytes(600000, 3);
    test::write_file(folder + "src/en/textures/Big.bin", big);
    test::write_file(folder + "src/readme.txt", "hello");
    // Option -0 stores the files without compression, and -r takes in the folders. The cd makes
    // the entry names start at "en", and the quotes keep the folder path one word for the shell.
    // The test needs the zip program installed.
    const std::string command = "cd '" + folder + "src' && zip -q -0 -r ../info.bzs en readme.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);

    PCZipFileSystem archives(wide(folder));
    EXPECT_EQ(read_all(archives.open_input_stream(L"en/textures/big.bin")), big);
    EXPECT_EQ(read_all(archives.open_input_stream(L"readme.txt")), "hello");
    EXPECT_EQ(archives.index().size(), 2u);  // the folder entries are left out
}

}  // namespace
}  // namespace orv::file_system_pc
