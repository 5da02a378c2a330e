#include "RunApplication.h"

#include "CrashFilter.h"

#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system/Url.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/resource_manager/BaseResourceContext.h"

#include "platform/crash_dump/CrashDump.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowPlacement.h"

#include <cstdlib>
#include <exception>
#include <string>

namespace orv::app {

namespace {

namespace kernel = platform::kernel;

// Releases the single-instance mutex on every way out, an exception's included. The lock itself
// stays until the process ends, as the handle is never closed.
class MutexGuard {
public:
    explicit MutexGuard(kernel::HANDLE mutex) : m_mutex(mutex) {}
    ~MutexGuard() { kernel::ReleaseMutex(m_mutex); }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;

private:
    kernel::HANDLE m_mutex;
};

bool cheat_marker_present(const std::string& program_folder) {
    const file_system::Url marker(L"file://" + kernel::wide_from_utf8(program_folder) + L"cheats.marker");
    int64_t time = 0;
    return file_system::file_system_manager().last_write_time(marker, time);
}

}  // namespace

int run_application(const ApplicationFactory& make_application, const RunParameters& parameters) {
    set_crash_program_folder(parameters.program_folder);
    platform::crash_dump::SetUnhandledExceptionFilter(crash_exception_filter);

    const kernel::HANDLE mutex = kernel::CreateMutexA(nullptr, 1, "mara_vesk");
    const kernel::DWORD error = kernel::GetLastError();
    MutexGuard guard(mutex);  // a null handle, when no lock was had, is released as a no-op
    if (mutex == nullptr) {
        // No lock anywhere is a fault of this machine, not a second copy of the game, and the game
        // plays and saves without one: the player only learns that nothing keeps a second copy out.
        const std::string text =
            "Cannot create the single-instance lock: " + kernel::last_error_detail() +
            "\nThe game starts anyway, but nothing keeps a second copy of it from running over "
            "the same saves.";
        platform::window::MessageBoxA(nullptr, text.c_str(), "Warning", platform::window::MB_OK);
    } else if (error != kernel::ERROR_SUCCESS) {
        platform::window::MessageBoxA(nullptr, "Application already running", "Exception", platform::window::MB_OK);
        return 0;
    }

    std::srand(kernel::GetTickCount());
    file_system::file_system_manager().register_file_system(L"file", std::make_shared<file_system_pc::PCFileSystem>());
    if (cheat_marker_present(parameters.program_folder))
        application::cheat_mode = true;

    ApplicationSettings settings;
    settings.title = L"Mara Vesk: Cloister Riddle";
    platform::window::GetSystemMetrics(platform::window::SM_CXSCREEN);
    const bool small_screen = platform::window::GetSystemMetrics(platform::window::SM_CYSCREEN) < 768;
    settings.width = small_screen ? 800 : 1024;
    settings.height = small_screen ? 600 : 768;
    settings.program_folder = parameters.program_folder;
    settings.user_data_folder = parameters.user_data_folder;

    std::unique_ptr<application::BaseApplication> application = make_application(settings);
    // Whatever stops the program from going on (damaged data above all) is told to the player and
    // ends the run with 1 after saving what can be saved: a crash dump is for crashes.
    std::string failure;
    try {
        if (!application->init()) {
            application.reset();
            return 1;
        }
        // Pacing is the frame limiter's; the loop itself never waits.
        while (application->is_running())
            application->run_frame();
    } catch (...) {
        failure = resource_manager::describe_current_failure();
    }
    if (!failure.empty()) {
        application->save_after_failure();
        platform::window::MessageBoxA(nullptr, ("The game cannot go on: " + failure).c_str(), "Exception",
                                      platform::window::MB_OK);
        application.reset();
        return 1;
    }
    application.reset();
    return 0;
}

}  // namespace orv::app
