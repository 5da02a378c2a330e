/*
 * Reports a message through the test hook if one is set; otherwise prints it to standard error
 * and, on an interactive display, also shows an SDL box.
 */
#include "platform/window/MessageBox.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::window {

namespace {

std::mutex g_hook_lock;
MessageBoxHook g_hook;

}  // namespace

void set_message_box_hook(MessageBoxHook hook) {
    std::lock_guard guard(g_hook_lock);
    g_hook = std::move(hook);
}

bool interactive_display() {
    if (std::getenv("ORV_NONINTERACTIVE") != nullptr)
        return false;
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"))
        if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
            return false;
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT) {
    const std::string body = text != nullptr ? text : "";
    const std::string title = caption != nullptr ? caption : "Error";
    {
        std::lock_guard guard(g_hook_lock);
        if (g_hook) {
            // The hook runs with the lock held, and std::mutex is not recursive, so a hook must
            // not call MessageBoxA or set_message_box_hook itself.
            g_hook(title, body);
            return IDOK;
        }
    }
    // Printed before the box opens, because the box blocks until it is dismissed.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
    if (interactive_display())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), body.c_str(),
                                 owner != nullptr ? owner->sdl_window : nullptr);
    return IDOK;
}

}  // namespace platform::window
