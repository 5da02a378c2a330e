/*
 * Tests an output stream that collects its content in a temporary file and renames it over the
 * target on commit, so that the target holds either the old content or the complete new one. A
 * commit happens on request or when the stream is destroyed, unless a write failed, the content
 * was discarded or an exception is passing through. Each way of failing is played out, up to a
 * killed process and a read-only folder, and the target is read again afterwards. Folder listings
 * show whether a temporary file was left behind.
 */
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system/ReplacingFileStream.h"
#include "orv/file_system_pc/PCFileSystem.h"

#include "support/ChildProcess.h"
#include "support/TempFiles.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace orv::file_system {
namespace {

namespace fs = std::filesystem;

// Sorted because a directory is iterated in no fixed order. Subfolders are listed too, but not
// entered.
std::vector<std::string> file_names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplacingFileStreamTest, ReplacesOnlyWhenEverythingWasWritten) {
    const fs::path folder = test::temp_folder();
    const fs::path path = folder / "options.dat";
    test::write_file(path, "old");

    {  // a failed write, a discard, and an exception unwinding past the stream keep the old file
        const auto out = ReplacingFileStream::open(path);
        ASSERT_NE(out, nullptr);
        *out << "half";
        // Set by hand to stand for a write that failed; from here on a commit must refuse and give
        // a reason.
        out->setstate(std::ios::badbit);
        EXPECT_FALSE(out->commit());
        EXPECT_FALSE(out->error().empty());
    }
    {
        const auto out = ReplacingFileStream::open(path);
        *out << "dropped";
        // Without this the destructor would commit, as no write has failed.
        out->discard();
    }
    try {
        const auto out = ReplacingFileStream::open(path);
        *out << "half";
        // The stream itself is in a good state here, so its destructor has to notice the exception
        // to know that the content is only half written.
        throw std::runtime_error("the save failed midway");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(test::read_file(path), "old");
    // The target alone is left: all three abandoned saves removed their temporary files.
    EXPECT_EQ(file_names(folder), std::vector<std::string>{"options.dat"});

    {  // committed explicitly, and on destruction when nothing failed
        const auto out = ReplacingFileStream::open(path);
        *out << "new";
        EXPECT_TRUE(out->commit());
        // The temporary file has been renamed away by now, so a second rename would fail; the
        // first result is given again instead.
        EXPECT_TRUE(out->commit());  // repeats its answer
    }
    EXPECT_EQ(test::read_file(path), "new");
    { *ReplacingFileStream::open(path) << "newer"; }
    EXPECT_EQ(test::read_file(path), "newer");
    EXPECT_EQ(file_names(folder), std::vector<std::string>{"options.dat"});
}

TEST(ReplacingFileStreamTest, AFixedTemporaryNameTakesOverTheLeftoverOfAnInterruptedSave) {
    const fs::path folder = test::temp_folder();
    // Longer than what is written later, so that a temporary file opened without being truncated
    // would show the old tail in the result.
    test::write_file(folder / "temp_options_file", "leftover of a crash, longer than the new content");
    ASSERT_TRUE(ReplacingFileStream::open(folder / "config.dat", folder / "temp_options_file"));
    // (destroyed without writing: commits an empty file)
    EXPECT_EQ(test::read_file(folder / "config.dat"), "");
    const auto out = ReplacingFileStream::open(folder / "config.dat", folder / "temp_options_file");
    *out << "a=b\n";
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(test::read_file(folder / "config.dat"), "a=b\n");
    EXPECT_EQ(file_names(folder), std::vector<std::string>{"config.dat"});
}

TEST(ReplacingFileStreamTest, AProcessKilledBetweenWriteAndRenameLeavesTheOldFileWhole) {
    const fs::path folder = test::temp_folder();
    const fs::path path = folder / "config.dat";
    test::write_file(path, "graphics.fullscreen=false\n");
    const int status = test::run_in_child([&] {
        const auto out = ReplacingFileStream::open(path, folder / "temp_options_file");
        *out << std::string(1 << 20, 'x');
        // Moves the megabyte out of the stream's buffer, so the kill strikes when the temporary
        // file has content but the rename hasn't happened.
        out->flush();
        // SIGKILL can't be caught and runs no destructor, so nothing can commit or clean up.
        std::raise(SIGKILL);
        return 0;
    });
    // The helper reports death by a signal as the negated signal number. The folder isn't listed
    // here, since the temporary file may stay behind.
    EXPECT_EQ(status, -SIGKILL);
    EXPECT_EQ(test::read_file(path), "graphics.fullscreen=false\n");
}

TEST(ReplacingFileStreamTest, FailuresAreReportedAndTouchNothing) {
    const fs::path folder = test::temp_folder();
    std::string error;
    // Fails at opening already, as the temporary file can't be created either; the message must
    // name the path.
    EXPECT_EQ(ReplacingFileStream::open(folder / "missing" / "a.dat", {}, &error), nullptr);
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // The rename fails: a folder stands where the file should go.
    fs::create_directories(folder / "taken" / "inside");
    // Opening succeeds because only the temporary file is touched; the obstacle is met at the
    // commit.
    const auto out = ReplacingFileStream::open(folder / "taken");
    *out << "x";
    EXPECT_FALSE(out->commit());
    EXPECT_NE(out->error().find("rename"), std::string::npos) << out->error();
    // The temporary file must be gone after a failed rename as well.
    EXPECT_EQ(file_names(folder), std::vector<std::string>{"taken"});

    // A read-only folder: nothing can be created in it, whoever runs the test.
    const fs::path locked = folder / "locked";
    fs::create_directories(locked);
    // Written before the folder is locked, as afterwards nothing could be created in it.
    test::write_file(locked / "config.dat", "old");
    ::chmod(locked.c_str(), 0555);
    // Root ignores permission bits, so the attempt runs in a child without privileges.
    EXPECT_EQ(test::run_unprivileged_in_child([&] {
                  std::string reason;
                  // Exit codes tell the outcomes apart: 0 is a refusal with a reason, 1 an
                  // unexpected success, 2 a refusal without a reason.
                  return replace_file(locked / "config.dat", "new", &reason) ? 1 : reason.empty() ? 2 : 0;
              }),
              0);
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(test::read_file(locked / "config.dat"), "old");
    EXPECT_EQ(file_names(locked), std::vector<std::string>{"config.dat"});
}

TEST(ReplacingFileStreamTest, TheFileSystemManagerOffersItForDiskUrlsOnly) {
    FileSystemManager manager;
    manager.register_file_system(L"file", std::make_shared<file_system_pc::PCFileSystem>());
    // The same kind of file system as a separate object, so the mixed pair below fails because the
    // two differ, not because one lacks the feature.
    manager.register_file_system(L"other", std::make_shared<file_system_pc::PCFileSystem>());
    const std::string folder = test::temp_folder();
    const std::wstring root = L"file://" + std::wstring(folder.begin(), folder.end());
    {
        const auto out = manager.open_replacing_output_stream(Url(root + L"a.dat"), Url(root + L"temp_a"));
        ASSERT_NE(out, nullptr);
        *out << "a";
        EXPECT_TRUE(finish_output_stream(*out));
    }
    // Read after the block, when the stream has been destroyed, so its destructor must not have
    // undone the commit.
    EXPECT_EQ(test::read_file(folder + "a.dat"), "a");
    std::string error;
    // The temporary file must belong to the target's file system, since a rename can't lead from
    // one to another.
    EXPECT_EQ(manager.open_replacing_output_stream(Url(root + L"a.dat"), Url(L"other://x"), &error), nullptr);
    EXPECT_FALSE(error.empty());
    // The error argument may be left out; an unknown scheme then just gives null.
    EXPECT_EQ(manager.open_replacing_output_stream(Url(L"none://a"), Url(L"none://b")), nullptr);
}

}  // namespace
}  // namespace orv::file_system
