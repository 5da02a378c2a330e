// The real program, started headless as a player starts it, with a private per-user folder: it
// opens its window, runs frames, and on SIGTERM (the desktop's "close") saves and exits with 0.
#include "support/LoadedPlugin.h"
#include "support/MesaLeakSuppressions.h"
#include "support/TempFiles.h"

#include "ProgramProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace orv::test::e2e;

TEST(ProgramRunTest, StartsRunsFramesAndOnSigtermSavesAndExitsWithZero) {
    const std::string folder = orv::test::temp_folder();
    const std::string program = orv::test::plugin_folder() + "mara_vesk";
    std::vector<std::string> variables = program_environment(folder);
    std::vector<char*> envp = environment_pointers(variables);
    std::string program_argument = program;
    char* argv[] = {program_argument.data(), nullptr};

    // The program's working folder is the test's: a crash dump would land there.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data());
    std::filesystem::current_path(previous);
    ASSERT_EQ(spawned, 0) << program;

    // The window (SDL, which turns SIGTERM into a close request) exists before the sound device
    // starts its thread; then give it a few frames.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    int status = 0;
    bool ended = false;
    while (thread_count(pid) <= 1 && std::chrono::steady_clock::now() < deadline &&
           !(ended = waitpid(pid, &status, WNOHANG) == pid))
        std::this_thread::sleep_for(20ms);
    ASSERT_FALSE(ended) << "the program ended before its window opened, status " << status;
    ASSERT_GT(thread_count(pid), 1) << "the program never got past its start";
    std::this_thread::sleep_for(1s);

    kill(pid, SIGTERM);
    status = wait_for(pid, 120s);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string user = folder + "xdg/Nimbrel/MaraVesk_CloisterRiddle_1_0_0/";
    EXPECT_TRUE(std::filesystem::exists(user + "config.dat"));
    EXPECT_TRUE(std::filesystem::exists(user + "default.pm"));
    EXPECT_FALSE(std::filesystem::exists(folder + "minidump.dmp"));
}

}  // namespace
