// The real program, started headless as a player starts it, with a private per-user folder: it
// opens its window, runs frames, and on SIGTERM (the desktop's "close") saves and exits with 0.
#include "support/LoadedPlugin.h"
#include "support/MesaLeakSuppressions.h"
#include "support/TempFiles.h"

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

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The environment of this test with `overrides` replacing or adding variables.
std::vector<std::string> environment_with(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (overrides.count(text.substr(0, text.find('='))) == 0)
            result.push_back(text);
    }
    for (const auto& [name, value] : overrides)
        result.push_back(name + "=" + value);
    return result;
}

// The number of threads of a running process; 0 when it is gone.
int thread_count(pid_t pid) {
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

// Waits for the process to end; kills it when it takes longer than `limit`. Its wait status, or
// -1 when it had to be killed.
int wait_for(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return status;
}

TEST(ProgramRunTest, StartsRunsFramesAndOnSigtermSavesAndExitsWithZero) {
    const std::string folder = orv::test::temp_folder();
    const std::string suppressions = folder + "lsan.supp";
    std::ofstream(suppressions) << __lsan_default_suppressions();
    const std::string program = orv::test::plugin_folder() + "mara_vesk";
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string asan_options = inherited != nullptr && *inherited != 0 ? std::string(inherited) + ":" : "";

    std::vector<std::string> variables = environment_with({
        {"XDG_DATA_HOME", folder + "xdg"},  // not there yet, as on a fresh account
        {"XDG_RUNTIME_DIR", folder},  // the single-instance lock of this run only
        {"SDL_VIDEODRIVER", "offscreen"},
        {"ALSOFT_DRIVERS", "null"},
        {"LIBGL_ALWAYS_SOFTWARE", "1"},
        {"LP_NUM_THREADS", "0"},
        // The walk over the dynamic thread-local blocks of the modules the GL driver opens can read
        // an unmapped page and crash the leak check itself, depending only on the memory layout
        // (as for the Direct3D stand-in's tests); our code keeps no heap pointer only there.
        {"LSAN_OPTIONS", "use_tls=0:suppressions=" + suppressions},
        // Mesa would be unloaded before the leak check, leaving its frames without a name to
        // suppress: the program runs with module unloading switched off.
        {"LD_PRELOAD", ORV_KEEP_MODULES},
        {"ASAN_OPTIONS", asan_options + "verify_asan_link_order=0"},
    });
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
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
