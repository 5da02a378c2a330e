#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace orv::test {

namespace {

namespace fs = std::filesystem;

struct ProcessFolder {
    pid_t owner = 0;  // the process that made `path`; 0 before any
    fs::path path;
};

// Never destroyed: the removal at exit runs after the destructors of statics made during the tests.
ProcessFolder& process_folder() {
    static ProcessFolder& folder = *new ProcessFolder;
    return folder;
}

}  // namespace

std::string process_temp_folder() {
    ProcessFolder& folder = process_folder();
    if (folder.owner != getpid()) {
        // A unique suffix beside the pid: what a crashed process of the same pid left, or the folder
        // of a process in another pid namespace that shares this temp folder, is never taken for ours.
        std::string name =
            (fs::path(testing::TempDir()) / ("orv_" + std::to_string(getpid()) + "_XXXXXX")).string();
        if (::mkdtemp(name.data()) == nullptr)
            throw fs::filesystem_error("cannot make the test process's temp folder", fs::path(name),
                                       std::error_code(errno, std::generic_category()));
        // Open to others as folders made by default are: tests that drop root rights in a child
        // reach their files in it.
        fs::permissions(name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        folder.path = name;
        folder.owner = getpid();
    }
    return folder.path.string() + "/";
}

void remove_process_temp_folder() {
    ProcessFolder& folder = process_folder();
    if (folder.owner != getpid())
        return;
    std::error_code ignored;  // at exit nobody could act on it
    fs::remove_all(folder.path, ignored);
    folder.owner = 0;
}

std::string temp_folder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no_test";
    for (char& c : name)
        if (c == '/')
            c = '_';
    const fs::path folder = fs::path(process_temp_folder()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string() + "/";
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace orv::test
