#include "platform/window/XDisplayLoss.h"

#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <vector>

// Xlib's types and error codes only: its functions are looked up in the library SDL loaded.
#include <X11/Xlib.h>

namespace platform::window {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);

std::mutex g_watch_lock;
std::vector<unsigned long> g_watched;  // X window ids; guarded by g_watch_lock
std::atomic<ErrorHandler> g_earlier_handler{nullptr};  // the handler ours hands other errors to

void watch(unsigned long resource) {
    std::lock_guard lock(g_watch_lock);
    g_watched.push_back(resource);
}

bool is_watched(unsigned long resource) {
    std::lock_guard lock(g_watch_lock);
    return std::find(g_watched.begin(), g_watched.end(), resource) != g_watched.end();
}

// Xlib calls this when the connection to the X server breaks and ends the process when it
// returns; left to itself, the next use of the dead connection crashes the program first.
int on_x_io_error(Display*) {
    display_lost();
}

// A window of ours that no longer exists is one another client destroyed: every later draw on it
// fails the same way, so the program ends as on a lost display.
int on_x_error(Display* display, XErrorEvent* error) {
    const bool window_gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (window_gone && is_watched(error->resourceid))
        display_lost();
    const ErrorHandler earlier = g_earlier_handler;
    return earlier ? earlier(display, error) : 0;
}

// Installed again with each window: SDL puts back the handler it found when its video ends.
void install_handlers() {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr)
        return;
    using SetIoHandler = IoErrorHandler (*)(IoErrorHandler);
    using SetHandler = ErrorHandler (*)(ErrorHandler);
    if (const auto set_io_handler = reinterpret_cast<SetIoHandler>(dlsym(xlib, "XSetIOErrorHandler")))
        set_io_handler(on_x_io_error);
    if (const auto set_handler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"))) {
        const ErrorHandler earlier = set_handler(on_x_error);
        if (earlier != on_x_error)
            g_earlier_handler = earlier;
    }
    dlclose(xlib);  // SDL's own hold keeps the library loaded
}

bool on_x11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

unsigned long x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

}  // namespace

void watch_for_display_loss(SDL_Window* window) {
    if (!on_x11())
        return;
    install_handlers();
    if (const unsigned long x_window = x_window_of(window))
        watch(x_window);
}

void stop_watching_for_display_loss(SDL_Window* window) {
    if (!on_x11())
        return;
    const unsigned long x_window = x_window_of(window);
    std::lock_guard lock(g_watch_lock);
    g_watched.erase(std::remove(g_watched.begin(), g_watched.end(), x_window), g_watched.end());
}

void watch_x_resource_for_tests(unsigned long resource) {
    watch(resource);
}

int report_x_error_for_tests(unsigned char error_code, unsigned long resource) {
    XErrorEvent error{};
    error.type = 0;  // X_Error
    error.error_code = error_code;
    error.resourceid = resource;
    return on_x_error(nullptr, &error);
}

}  // namespace platform::window
