#pragma once
#include "orv/application/BaseApplication.h"

#include "platform/kernel/Kernel.h"
#include "platform/shell/Shell.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orv::app {

// What the application is made with.
struct ApplicationSettings {
    std::wstring title;
    int32_t width = 1024;  // the windowed client size: 1024x768, or 800x600 on a small screen
    int32_t height = 768;
    std::string program_folder;    // with a trailing "/"
    std::string user_data_folder;  // the user's application-data folder, no trailing "/"
};

using ApplicationFactory =
    std::function<std::unique_ptr<application::BaseApplication>(const ApplicationSettings& settings)>;

// The folders the process works with; tests point them at folders of their own.
struct RunParameters {
    std::string program_folder = platform::kernel::module_folder();
    std::string user_data_folder = platform::shell::user_data_folder();
};

// The whole life of the process: crash filter, single instance, random seed, the "file" scheme,
// cheat mode, the window size, then the application from `make_application` through its init,
// its frames and its destruction. When no single-instance lock can be taken anywhere, a message
// box says so and the run goes on unguarded. 0 after a normal run and when another instance runs;
// 1 when the application's init fails, and when init or a frame throws: the application saves
// what it can, a message box says what went wrong (the damaged or missing file when it is known),
// then the application is destroyed.
int run_application(const ApplicationFactory& make_application, const RunParameters& parameters = {});

}  // namespace orv::app
