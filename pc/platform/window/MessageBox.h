#pragma once
#include "platform/window/NativeWindow.h"

#include <cstdint>
#include <functional>
#include <string>

// Message boxes as the Windows-shaped code asks for them. A box must never stop a run that nobody
// watches (tests, CI, a program started without a display), so only an interactive display gets
// a real box; every message also goes to standard error.
namespace platform::window {

using UINT = uint32_t;

constexpr UINT MB_OK = 0x0;
constexpr int IDOK = 1;

// Shows `text` under `caption` and returns IDOK once it is dismissed (at once when headless).
// `owner` may be null.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Tests see every box here instead of a display; an empty hook restores the default.
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;
void set_message_box_hook(MessageBoxHook hook);

// True when a person can answer a box: a real video display, and ORV_NONINTERACTIVE unset.
bool interactive_display();

}  // namespace platform::window
