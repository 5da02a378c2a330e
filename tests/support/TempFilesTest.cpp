// A test process leaves nothing of its own in the temp folder, however its test ends, and never
// removes another process's folder.
#include "support/ChildProcess.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// Set in the test process that this test starts: how its test ends, and where it notes its folder.
constexpr const char* k_ending = "ORV_TEMP_FILES_TEST_ENDING";
constexpr const char* k_report = "ORV_TEMP_FILES_TEST_REPORT";

void end_as(const std::string& ending) {
    if (ending == "failure")
        ADD_FAILURE() << "the failure this test process was asked for";
    if (ending == "exit")
        std::exit(3);
    if (ending == "sanitizer") {
        char* bytes = new char[1];
        volatile int past_the_end = 1;
        bytes[past_the_end] = 0;  // the address sanitizer reports it and ends the process
        delete[] bytes;
    }
}

// Runs this test again in a test process of its own that ends as `ending` says; its exit status
// and the folder it noted.
std::pair<int, std::string> run_test_process(const std::string& folder, const std::string& ending) {
    const std::string report = folder + ending + ".report";
    const std::string output = folder + ending + ".output";
    std::string program = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=TempFilesTest.ATestProcessRemovesItsFolderHoweverItsTestEnds";
    char* argv[] = {program.data(), filter.data(), nullptr};
    std::vector<std::string> variables = {std::string(k_ending) + "=" + ending,
                                          std::string(k_report) + "=" + report};
    for (char** entry = environ; *entry != nullptr; ++entry)
        variables.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return {-1, ""};
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string made = read_file(report);
    EXPECT_FALSE(made.empty()) << "the test process noted no folder:\n" << read_file(output);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), made};
}

TEST(TempFilesTest, ATestProcessRemovesItsFolderHoweverItsTestEnds) {
    if (const char* ending = std::getenv(k_ending)) {
        const std::string folder = temp_folder();
        write_file(folder + "made.txt", "left behind?");
        write_file(std::getenv(k_report), process_temp_folder());
        end_as(ending);
        return;
    }
    struct Case {
        std::string ending;
        std::optional<int> exit_code;  // none: any but 0
    };
    std::vector<Case> cases = {{"pass", 0}, {"failure", 1}, {"exit", 3}};
#if defined(__SANITIZE_ADDRESS__)
    cases.push_back({"sanitizer", std::nullopt});
#endif
    const std::string folder = temp_folder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        const auto [exit_code, made] = run_test_process(folder, c.ending);
        if (c.exit_code)
            EXPECT_EQ(exit_code, *c.exit_code);
        else
            EXPECT_NE(exit_code, 0);
        EXPECT_FALSE(made.empty() || fs::exists(made)) << made;
    }
}

TEST(TempFilesTest, AForkedChildRemovesOnlyAFolderOfItsOwn) {
    const std::string folder = temp_folder();
    write_file(folder + "parent.txt", "kept");
    // Ended by run_in_child's _exit, and by exit(), which runs the handlers the parent registered.
    EXPECT_EQ(run_in_child([] { return 0; }), 0);
    EXPECT_EQ(run_in_child([]() -> int { std::exit(0); }), 0);
    EXPECT_EQ(run_in_child([&] {
                  write_file(folder + "child.txt", process_temp_folder());
                  write_file(temp_folder() + "made.txt", "left behind?");
                  return 0;
              }),
              0);
    EXPECT_EQ(read_file(folder + "parent.txt"), "kept");
    const std::string child_folder = read_file(folder + "child.txt");
    EXPECT_NE(child_folder, process_temp_folder());
    EXPECT_FALSE(child_folder.empty() || fs::exists(child_folder)) << child_folder;
}

}  // namespace
}  // namespace orv::test
