#include "ProgramProcess.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <thread>

extern char** environ;
// The suppressions of the test program (MesaLeakSuppressions.h, included once elsewhere).
extern "C" const char* __lsan_default_suppressions();

namespace orv::test::e2e {

using namespace std::chrono_literals;

std::vector<std::string> program_environment(const std::string& folder) {
    const std::string suppressions = folder + "lsan.supp";
    std::ofstream(suppressions) << __lsan_default_suppressions();
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string asan_options = inherited != nullptr && *inherited != 0 ? std::string(inherited) + ":" : "";
    const std::map<std::string, std::string> overrides = {
        {"XDG_DATA_HOME", folder + "xdg"},
        {"XDG_RUNTIME_DIR", folder},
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
    };
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (overrides.count(text.substr(0, text.find('='))) == 0)
            variables.push_back(text);
    }
    for (const auto& [name, value] : overrides)
        variables.push_back(name + "=" + value);
    return variables;
}

std::vector<char*> environment_pointers(std::vector<std::string>& variables) {
    std::vector<char*> pointers;
    for (std::string& variable : variables)
        pointers.push_back(variable.data());
    pointers.push_back(nullptr);
    return pointers;
}

int thread_count(pid_t pid) {
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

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

}  // namespace orv::test::e2e
