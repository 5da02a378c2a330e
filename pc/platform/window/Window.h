#pragma once
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowPlacement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Window classes, top-level windows, the message queue and the keyboard's language as the
// Windows-shaped window code calls them, offered on SDL. A window is an SDL window made for
// OpenGL (the renderer plug-in makes its context on it); SDL's events become the messages the
// window procedure handles. Everything here belongs to the main thread.
namespace platform::window {

using ATOM = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using SHORT = int16_t;
using WCHAR = char16_t;  // one UTF-16 code unit
using LCID = uint32_t;
using LCTYPE = uint32_t;
using HINSTANCE = void*;
using HICON = void*;
using HCURSOR = void*;
using HBRUSH = void*;
using HMENU = void*;
using HKL = uintptr_t;  // a keyboard layout: its language in the low word
using WNDPROC = WindowProcedure;

struct WNDCLASSEXA {
    UINT cbSize = sizeof(WNDCLASSEXA);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

constexpr UINT CS_CLASSDC = 0x0040;

constexpr int GWL_STYLE = -16;
constexpr int GWLP_USERDATA = -21;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// The messages the window procedure handles.
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_INPUTLANGCHANGE = 0x0051;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;

// WM_ACTIVATE: the low word of wParam; the high word is 1 while the window is minimised.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;

// Virtual keys that GetAsyncKeyState answers for: the modifiers.
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;

constexpr LCTYPE LOCALE_IDEFAULTANSICODEPAGE = 0x1004;
constexpr UINT CP_ACP = 0;
constexpr DWORD MB_PRECOMPOSED = 0x1;
constexpr DWORD MB_USEGLYPHCHARS = 0x4;

// Classes: registering a name twice fails, as does a class without a name or procedure.
// 0 on failure.
ATOM RegisterClassExA(const WNDCLASSEXA* window_class);
HINSTANCE GetModuleHandleA(const char* module);
// No icon resources exist here: always null.
HICON LoadIconA(HINSTANCE instance, intptr_t resource_id);

// A top-level window of a registered class, its client area `width` x `height` at (x, y): an SDL
// window made for OpenGL (depth 24, stencil 8, double buffered) that holds SDL's video subsystem
// until `free_native_window`. Hidden unless `style` has WS_VISIBLE; WS_POPUP makes it
// borderless. Null when the class is unknown or the window cannot be made.
HWND CreateWindowExW(DWORD ex_style, const wchar_t* class_name, const wchar_t* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter);
// Only hides the window and stops its messages: the renderer's context lives on its SDL window
// until the device is gone, so the window itself goes with `free_native_window`.
BOOL DestroyWindow(HWND window);
// Frees what CreateWindowExW made (the SDL window, its hold on SDL's video). Not a Windows call:
// the owner calls it after the renderer device is released. Null does nothing.
void free_native_window(HWND window);

// GWLP_USERDATA (pointer-wide) and GWL_STYLE (applied at once: WS_POPUP borderless, else framed).
// Both return the previous value; other indexes return 0 and change nothing.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND window, int index);

// SW_HIDE, SW_MINIMIZE, SW_RESTORE; every other command shows the window. Returns whether it was
// visible before.
BOOL ShowWindow(HWND window, int command);
BOOL SetForegroundWindow(HWND window);
// Moves and sizes the client area.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// The queue of the main thread. Each peek first turns SDL's pending events into messages:
// focus gained and lost -> WM_ACTIVATE (WA_ACTIVE / WA_INACTIVE, high word 1 when minimised);
// the window's close and SDL's quit request -> WM_CLOSE; SIGTERM, SIGINT or SIGHUP (the session
// ending, a closed terminal) while a window exists -> WM_ENDSESSION (wParam 1) to every window,
// whatever dialog is open, as the program must save and end then; a keymap change ->
// WM_INPUTLANGCHANGE; text input -> one WM_CHAR per character in the active ANSI code page, a
// character that page lacks as its UTF-16 units; mouse motion -> WM_MOUSEMOVE (x, y as signed
// 16-bit words, negative outside the client area while a button is held); left and right
// buttons -> WM_[LR]BUTTON(DOWN|UP). `filter` selects one window (null: all); message ranges are
// not supported (pass 0, 0).
BOOL PeekMessageA(MSG* message, HWND filter, UINT first, UINT last, UINT remove);
// Queues a message for `window` (null: a thread message such as WM_QUIT).
BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Characters come with the text already: nothing to translate.
BOOL TranslateMessage(const MSG* message);
// Calls the window's procedure; 0 for a message without a (live) window.
LRESULT DispatchMessageA(const MSG* message);
// WM_CLOSE destroys the window (DestroyWindow); everything else is ignored.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// 0x8000 while the key is held (only the modifiers are known: VK_SHIFT, VK_CONTROL, VK_MENU and
// their left and right forms; Alt Gr is a right Alt), else 0.
SHORT GetAsyncKeyState(int virtual_key);
HKL GetKeyboardLayout(DWORD thread);
// LOCALE_IDEFAULTANSICODEPAGE: the language's ANSI code page as decimal text. Returns the
// characters written with the terminator, 0 when `size` is too small or the type is another.
int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size);
// The code pages 1252 (CP_ACP) and 28591 (ISO 8859-1). Returns the units written, 0 for an
// unknown code page or a byte the page leaves undefined.
int MultiByteToWideChar(UINT code_page, DWORD flags, const char* bytes, int byte_count, WCHAR* units,
                        int unit_count);

// The display is gone for good (the X server ended under the program): nothing may touch it
// again. A backend that sees it calls `display_lost`, which runs the handler set here (the
// program saves what it can; the handler must not touch the display) and then ends the process
// with 1 at once, running no destructor, as those would release windows and contexts on the lost
// display. Empty: nothing is saved. The handler runs once even when the loss is reported again.
void set_display_lost_handler(std::function<void()> handler);
[[noreturn]] void display_lost();

// Whether SDL can make an OpenGL 2.1 context here (a hidden window tried and dropped at once):
// what the renderer plug-ins draw with.
bool can_make_opengl_2_1_context();

// The byte of UTF-16 unit `unit` in code page 1252, or -1 when the page lacks it.
int code_page_1252_byte(char16_t unit);

// Where windows, events and keys come from. The program uses SDL; tests install the null
// backend, which makes no SDL windows and whose keys, language and failures they script.
class Backend {
public:
    virtual ~Backend() = default;

    // Whether the call of that name ("RegisterClassExA", "CreateWindowExW") may succeed.
    virtual bool allow(const char* call) { return true; }
    // Makes the native part of `window` (sdl_window may stay null). False on failure.
    virtual bool create(NativeWindow& window, const std::string& title, int x, int y, int width, int height) = 0;
    virtual void free(NativeWindow& window) = 0;
    virtual void show(NativeWindow& window, int command) = 0;
    virtual void raise(NativeWindow& window) = 0;
    virtual void move(NativeWindow& window, int x, int y, int width, int height) = 0;
    virtual void apply_style(NativeWindow& window) = 0;
    // Appends the messages of the events that arrived since the last call.
    virtual void poll(std::vector<MSG>& messages) = 0;
    virtual bool key_down(int virtual_key) = 0;
    virtual HKL keyboard_layout() = 0;
    virtual UINT ansi_code_page() = 0;
};

// Records what it was asked ("create(800, 600)", "show(10)", "raise", "move(0, 0, 640, 480)",
// "style(80000000)", "free") and answers as scripted.
class NullBackend final : public Backend {
public:
    bool allow(const char* call) override;
    bool create(NativeWindow& window, const std::string& title, int x, int y, int width, int height) override;
    void free(NativeWindow& window) override;
    void show(NativeWindow& window, int command) override;
    void raise(NativeWindow& window) override;
    void move(NativeWindow& window, int x, int y, int width, int height) override;
    void apply_style(NativeWindow& window) override;
    // Reports the display lost (`display_lost`, which ends the process) once `display_gone` is set.
    void poll(std::vector<MSG>&) override;
    bool key_down(int virtual_key) override;
    HKL keyboard_layout() override { return layout; }
    UINT ansi_code_page() override { return code_page; }

    std::vector<std::string> calls;
    std::vector<std::string> refused;  // names of calls that fail
    std::vector<int> keys_down;        // virtual keys
    HKL layout = 0x04090409;
    UINT code_page = 1252;
    bool display_gone = false;
};

// The backend in use (SDL until `set_backend` installs another); null restores SDL. Returns the
// one it replaces. Windows keep working with the backend that made them only while it is installed.
Backend& backend();
std::shared_ptr<Backend> set_backend(std::shared_ptr<Backend> backend);

}  // namespace platform::window
