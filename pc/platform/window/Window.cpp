/*
 * Holds the state behind the Windows-shaped calls (registered classes, live windows and one
 * message queue) and hands the native work to the installed backend. A class must be registered
 * before a window is made from it; the window then stays in the live list until
 * free_native_window, while DestroyWindow hides and marks it. PeekMessageA gathers backend events
 * and end-of-session signals into the queue, and DispatchMessageA passes a message to its window's
 * procedure. The containers have no lock, so the calls that use them must stay on one thread.
 */
#include "platform/window/Window.h"

#include "platform/common/InstalledBackend.h"
#include "platform/cursors/Cursors.h"
#include "platform/kernel/Kernel.h"
#include "platform/window/SdlWindowBackend.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <cstdio>
#include <string>
#include <utility>

#include <unistd.h>

namespace platform::window {

namespace {

using Installed = common::InstalledBackend<Backend, SdlWindowBackend>;

// Set by the handler of a closing signal, read by the queue on the main thread.
volatile std::sig_atomic_t g_end_session = 0;

// Runs in signal context, where little is permitted, so it just sets a flag that the next
// PeekMessageA turns into messages.
void on_end_session_signal(int) {
    g_end_session = 1;
}

constexpr int k_end_session_signals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_previous_actions[std::size(k_end_session_signals)];

// While windows exist, the signals that ask the program to end become a message, so the game
// saves first; before and after, they keep whatever handling they had.
void catch_end_session_signals(bool on) {
    // On and off must alternate: a second "on" would save our own handler as the previous action
    // and lose the original one.
    for (std::size_t i = 0; i < std::size(k_end_session_signals); ++i) {
        if (on) {
            // The braces zero sa_flags, so SA_RESTART is off and a blocking system call
            // interrupted by one of these signals can fail with EINTR.
            struct sigaction action {};
            action.sa_handler = on_end_session_signal;
            sigemptyset(&action.sa_mask);
            sigaction(k_end_session_signals[i], &action, &g_previous_actions[i]);
        } else {
            sigaction(k_end_session_signals[i], &g_previous_actions[i], nullptr);
        }
    }
}

std::function<void()>& display_lost_handler() {
    static std::function<void()> handler;
    return handler;
}

std::map<std::string, WNDPROC>& classes() {
    static std::map<std::string, WNDPROC> registered;
    return registered;
}

std::deque<MSG>& queue() {
    static std::deque<MSG> messages;
    return messages;
}

// Windows made and not yet freed; a message for any other handle is dropped.
std::vector<HWND>& live_windows() {
    static std::vector<HWND> windows;
    return windows;
}

// Compares the pointer with the list and never reads through it, so even a freed handle can be
// tested. A window marked destroyed still counts as live until it is freed.
bool is_live(HWND window) {
    const auto& windows = live_windows();
    return window != nullptr && std::find(windows.begin(), windows.end(), window) != windows.end();
}

// A null class name becomes an empty string, which RegisterClassExA refuses, so the lookup in
// CreateWindowExW finds nothing.
std::string to_utf8(const wchar_t* text) {
    return text != nullptr ? kernel::utf8_from_wide(text) : std::string();
}

// Code page 1252 from 0x80 to 0x9F; 0 where the page leaves the byte undefined. The other bytes
// are the Unicode characters of the same number.
constexpr char16_t k_1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

Backend& backend() {
    return Installed::get();
}

std::shared_ptr<Backend> set_backend(std::shared_ptr<Backend> backend) {
    return Installed::set(std::move(backend));
}

int code_page_1252_byte(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    // 0x20AC is entry 0 and gives 0x80; 0x2122 is entry 25 and gives 0x99. 0x0081 matches no entry
    // and gives -1.
    for (int i = 0; i < 32; ++i)
        if (k_1252_high[i] != 0 && k_1252_high[i] == unit)
            return 0x80 + i;
    return -1;
}

ATOM RegisterClassExA(const WNDCLASSEXA* window_class) {
    if (window_class == nullptr || window_class->lpszClassName == nullptr || *window_class->lpszClassName == 0 ||
        window_class->lpfnWndProc == nullptr || !backend().allow("RegisterClassExA"))
        return 0;
    // emplace leaves an existing entry alone, so the first procedure registered under a name stays
    // in force. The atom is the class count after insertion: 1 for the first class, which keeps it
    // apart from the failure value 0.
    auto [it, added] = classes().emplace(window_class->lpszClassName, window_class->lpfnWndProc);
    if (!added)
        return 0;
    return static_cast<ATOM>(classes().size());
}

HINSTANCE GetModuleHandleA(const char*) {
    // The address of a static serves as a handle that is non-null and the same on each call.
    static int program;
    return &program;
}

HICON LoadIconA(HINSTANCE, intptr_t) {
    return nullptr;
}

HWND CreateWindowExW(DWORD, const wchar_t* class_name, const wchar_t* title, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
    const auto found = classes().find(to_utf8(class_name));
    if (found == classes().end() || !backend().allow("CreateWindowExW"))
        return nullptr;
    // The unique_ptr owns the window until the release at the end, so a failed create frees it
    // before it was ever listed.
    auto window = std::make_unique<NativeWindow>();
    window->procedure = found->second;
    window->style = style;
    if (!backend().create(*window, to_utf8(title), x, y, width, height))
        return nullptr;
    // The window must be listed before ShowWindow, which ignores handles that are not live.
    live_windows().push_back(window.get());
    if (live_windows().size() == 1) {
        // A flag left from an earlier window is cleared before the handlers go in, so that it does
        // not end the session of the new one.
        g_end_session = 0;
        catch_end_session_signals(true);
    }
    if ((style & WS_VISIBLE) != 0)
        ShowWindow(window.get(), SW_SHOW);
    return window.release();
}

BOOL DestroyWindow(HWND window) {
    if (!is_live(window) || window->destroyed)
        return 0;
    ShowWindow(window, SW_HIDE);
    // From here PostMessageA and PeekMessageA turn away new messages for the window, and the purge
    // below removes those already queued.
    window->destroyed = true;
    std::erase_if(queue(), [window](const MSG& message) { return message.hwnd == window; });
    return 1;
}

void free_native_window(HWND window) {
    if (!is_live(window))
        return;
    // The handle leaves the list and the queue before the memory goes, so no queued message is
    // left with a dangling pointer. The delete must follow backend().free, which still works on
    // the object.
    std::erase(live_windows(), window);
    std::erase_if(queue(), [window](const MSG& message) { return message.hwnd == window; });
    backend().free(*window);
    delete window;
    if (live_windows().empty())
        catch_end_session_signals(false);
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    if (!is_live(window))
        return 0;
    if (index == GWLP_USERDATA)
        return std::exchange(window->user_data, value);
    if (index == GWL_STYLE) {
        const auto previous = static_cast<LONG_PTR>(window->style);
        // The backend is handed only the window, so the new style must be stored before
        // apply_style. Only the low 32 bits of the value are kept.
        window->style = static_cast<uint32_t>(value);
        backend().apply_style(*window);
        return previous;
    }
    return 0;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    if (!is_live(window))
        return 0;
    if (index == GWLP_USERDATA)
        return window->user_data;
    if (index == GWL_STYLE)
        return static_cast<LONG_PTR>(window->style);
    return 0;
}

BOOL ShowWindow(HWND window, int command) {
    if (!is_live(window))
        return 0;
    const bool was_visible = window->visible;
    // Only SW_HIDE clears the flag: a minimised window still counts as visible.
    window->visible = command != SW_HIDE;
    backend().show(*window, command);
    return was_visible ? 1 : 0;
}

BOOL SetForegroundWindow(HWND window) {
    if (!is_live(window) || window->destroyed)
        return 0;
    backend().raise(*window);
    return 1;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    if (!is_live(window))
        return 0;
    backend().move(*window, x, y, width, height);
    return 1;
}

BOOL PeekMessageA(MSG* message, HWND filter, UINT, UINT, UINT remove) {
    std::vector<MSG> arrived;
    backend().poll(arrived);
    if (g_end_session != 0) {
        // Cleared before the messages are made, so a signal that arrives meanwhile sets it again
        // and is reported by a later peek.
        g_end_session = 0;
        for (const HWND window : live_windows())
            arrived.push_back({window, WM_ENDSESSION, 1, 0});
    }
    // The system moves an animated cursor on while the program pumps its messages.
    platform::cursors::animate();
    // New events go behind messages posted earlier. The is_live test must come before the read of
    // destroyed, since the handle may already be freed. A null hwnd marks a thread message and
    // passes.
    for (const MSG& next : arrived)
        if (next.hwnd == nullptr || (is_live(next.hwnd) && !next.hwnd->destroyed))
            queue().push_back(next);
    auto& messages = queue();
    // Takes the oldest match. A thread message matches any filter, so a WM_QUIT posted with a null
    // window also reaches a loop that peeks for one window.
    const auto found = std::find_if(messages.begin(), messages.end(), [filter](const MSG& next) {
        return filter == nullptr || next.hwnd == filter || next.hwnd == nullptr;
    });
    if (found == messages.end())
        return 0;
    if (message != nullptr)
        *message = *found;
    if (remove & PM_REMOVE)
        messages.erase(found);
    return 1;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (window != nullptr && (!is_live(window) || window->destroyed))
        return 0;
    queue().push_back({window, message, wparam, lparam});
    return 1;
}

BOOL TranslateMessage(const MSG*) {
    return 0;
}

LRESULT DispatchMessageA(const MSG* message) {
    // A window marked destroyed is still live here, so a message taken from the queue before
    // DestroyWindow still reaches the procedure.
    if (message == nullptr || !is_live(message->hwnd) || message->hwnd->procedure == nullptr)
        return 0;
    return message->hwnd->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}

SHORT GetAsyncKeyState(int virtual_key) {
    auto& keys = backend();
    bool down = false;
    switch (virtual_key) {
    case VK_SHIFT:
        down = keys.key_down(VK_LSHIFT) || keys.key_down(VK_RSHIFT);
        break;
    case VK_CONTROL:
        down = keys.key_down(VK_LCONTROL) || keys.key_down(VK_RCONTROL);
        break;
    case VK_MENU:
        down = keys.key_down(VK_LMENU) || keys.key_down(VK_RMENU);
        break;
    default:
        down = keys.key_down(virtual_key);
        break;
    }
    // As a signed 16-bit value 0x8000 is -32768, so a caller may test the top bit or a negative
    // result.
    return down ? static_cast<SHORT>(0x8000) : SHORT{0};
}

HKL GetKeyboardLayout(DWORD) {
    return backend().keyboard_layout();
}

int GetLocaleInfoA(LCID, LCTYPE type, char* data, int size) {
    if (type != LOCALE_IDEFAULTANSICODEPAGE)
        return 0;
    const std::string text = std::to_string(backend().ansi_code_page());
    // The count includes the terminator: page 1252 needs 5, and a buffer of 4 returns 0 with
    // nothing written.
    const int needed = static_cast<int>(text.size()) + 1;
    if (data == nullptr || size < needed)
        return 0;
    std::copy(text.c_str(), text.c_str() + needed, data);
    return needed;
}

int MultiByteToWideChar(UINT code_page, DWORD, const char* bytes, int byte_count, WCHAR* units, int unit_count) {
    if (code_page == CP_ACP)
        code_page = 1252;
    // Each byte becomes one unit, so the buffer needs at least byte_count units. There is no size
    // query, and a byte_count of -1 for terminated text is refused: the caller passes the real
    // length.
    if ((code_page != 1252 && code_page != 28591) || bytes == nullptr || units == nullptr || byte_count < 0 ||
        unit_count < byte_count)
        return 0;
    for (int i = 0; i < byte_count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        char16_t unit = byte;
        // In page 1252 byte 0x80 becomes 0x20AC, while 0x81 is undefined and fails the whole call,
        // with the units before it already written. In 28591 byte 0x80 stays 0x0080.
        if (code_page == 1252 && byte >= 0x80 && byte < 0xA0) {
            unit = k_1252_high[byte - 0x80];
            if (unit == 0)
                return 0;
        }
        units[i] = unit;
    }
    return byte_count;
}

// The null backend.

void set_display_lost_handler(std::function<void()> handler) {
    display_lost_handler() = std::move(handler);
}

void display_lost() {
    static std::atomic_flag reported = ATOMIC_FLAG_INIT;
    // Only the first caller gets false and goes on to run the handler. The wait is a loop because
    // pause returns after each handled signal.
    if (reported.test_and_set()) {
        // Another thread met the loss first and is saving: it ends the process.
        for (;;)
            pause();
    }
    std::fputs("window: the display is gone: saving and ending\n", stderr);
    if (const std::function<void()> handler = display_lost_handler()) {
        try {
            handler();
        } catch (...) {
            // Ending is all that is left; a failed save has had its say.
        }
    }
    // _Exit need not flush stdio buffers, so they are flushed by hand first.
    std::fflush(nullptr);
    std::_Exit(1);
}

void NullBackend::poll(std::vector<MSG>&) {
    if (display_gone)
        display_lost();
}

bool NullBackend::allow(const char* call) {
    // The list holds std::string, so names are compared by text, not by pointer.
    return std::find(refused.begin(), refused.end(), call) == refused.end();
}

bool NullBackend::create(NativeWindow&, const std::string&, int x, int y, int width, int height) {
    calls.push_back("create(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) +
                    ", " + std::to_string(height) + ")");
    return true;
}

void NullBackend::free(NativeWindow&) {
    calls.push_back("free");
}

void NullBackend::show(NativeWindow&, int command) {
    calls.push_back("show(" + std::to_string(command) + ")");
}

void NullBackend::raise(NativeWindow&) {
    calls.push_back("raise");
}

void NullBackend::move(NativeWindow&, int x, int y, int width, int height) {
    calls.push_back("move(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + ", " +
                    std::to_string(height) + ")");
}

void NullBackend::apply_style(NativeWindow& window) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", window.style);
    calls.push_back("style(" + std::string(text) + ")");
}

bool NullBackend::key_down(int virtual_key) {
    // Matches exact codes: VK_LSHIFT in the list makes GetAsyncKeyState(VK_SHIFT) report a held
    // key, while VK_SHIFT itself in the list does not.
    return std::find(keys_down.begin(), keys_down.end(), virtual_key) != keys_down.end();
}

}  // namespace platform::window
