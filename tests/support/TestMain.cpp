// The main of every test executable: the headless defaults, so that running a test binary by
// hand behaves like ctest. Values already in the environment win.
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

// Test processes never unload a module. LeakSanitizer's exit scan reads the thread-local storage
// of every module that was ever loaded and can crash on one that Mesa or SDL closed meanwhile
// (seen on the OpenGL stand-in's tests, depending on what else the binary links); unloading
// itself is not under test anywhere, the loaders' order is checked on their own seams.
extern "C" int dlclose(void*) {
    return 0;
}

// Present in sanitizer builds only.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

int main(int argc, char** argv) {
    // What this process made in the temp folder goes with it, pass or fail: at the end of main, on
    // exit() from a test, and after a sanitizer's report, which ends the process without running
    // exit handlers. Registered first, so it runs after the destructors of the statics that the
    // tests make.
    std::atexit(orv::test::remove_process_temp_folder);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(orv::test::remove_process_temp_folder);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // Mesa's software rasteriser without its worker threads: LeakSanitizer's exit scan can crash
    // on threads that are still winding down, and CI machines have two cores anyway.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("ORV_BIN_DIR", ORV_TEST_BIN_DIR, 0);
    setenv("ORV_SOURCE_DIR", ORV_TEST_SOURCE_DIR, 0);
    // Without one given, a per-user folder of this process's own: it goes with the process's temp
    // folder and is never shared with another run.
    if (!std::getenv("XDG_DATA_HOME")) {
        const std::string data = orv::test::process_temp_folder() + "xdg";
        std::filesystem::create_directories(data);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    // As the program does: wide texts convert to and from UTF-8 (archives, dictionary keys). Only
    // the character type; numbers keep the C locale's decimal point.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
