/*
 * Drives SDL windows for the Windows-shaped code and turns SDL events into its messages. create()
 * makes the SDL window and enters it in m_windows by SDL id; poll() drains the event queue, and
 * translate() uses that map to address each message to a window. Modifier keys take a separate
 * path: on_event, an SDL event watch installed with the first window, keeps m_modifiers current
 * under m_keys_lock, and key_down() reads it. Each successful create() holds one reference to
 * SDL's video subsystem, which free() gives back.
 */
#include "platform/window/SdlWindowBackend.h"

#include "platform/kernel/Kernel.h"
#include "platform/window/XDisplayLoss.h"

#include <SDL.h>

#include <cstdio>

namespace platform::window {

namespace {

constexpr WPARAM MK_LBUTTON = 0x1;
constexpr WPARAM MK_RBUTTON = 0x2;

// Client coordinates as the mouse messages carry them: two signed 16-bit words.
LPARAM point_lparam(int x, int y) {
    // The step through uint16_t stops a negative x from filling the upper word with ones: x = -1,
    // y = 2 gives 0x0002FFFF.
    return static_cast<LPARAM>(static_cast<uint16_t>(static_cast<int16_t>(x)) |
                               static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(y))) << 16);
}

uint32_t modifier_of(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return KMOD_RSHIFT;
    case SDL_SCANCODE_LCTRL: return KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL: return KMOD_RCTRL;
    case SDL_SCANCODE_LALT: return KMOD_LALT;
    case SDL_SCANCODE_RALT: return KMOD_RALT;
    default: return 0;
    }
}

// The virtual-key twin of the scancode table above. Both must map a key to the same bit, or
// key_down would test a bit that on_event does not set.
uint32_t modifier_of(int virtual_key) {
    switch (virtual_key) {
    case VK_LSHIFT: return KMOD_LSHIFT;
    case VK_RSHIFT: return KMOD_RSHIFT;
    case VK_LCONTROL: return KMOD_LCTRL;
    case VK_RCONTROL: return KMOD_RCTRL;
    case VK_LMENU: return KMOD_LALT;
    case VK_RMENU: return KMOD_RALT;
    default: return 0;
    }
}

}  // namespace

bool can_make_opengl_2_1_context() {
    // SDL counts these calls, so the matching quit below leaves video running if a window already
    // uses it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    bool made = false;
    if (SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        SDL_Window* current_window = SDL_GL_GetCurrentWindow();
        SDL_GLContext current = SDL_GL_GetCurrentContext();
        if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
            made = true;
            // Creating a context makes it current, so the caller's window and context are put back
            // before the probe's context is deleted.
            SDL_GL_MakeCurrent(current_window, current);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(probe);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return made;
}

SdlWindowBackend::~SdlWindowBackend() {
    // The watch holds a bare pointer to this object, so it must be gone before the object is.
    if (m_watching)
        SDL_DelEventWatch(&SdlWindowBackend::on_event, this);
}

bool SdlWindowBackend::create(NativeWindow& window, const std::string& title, int x, int y, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window: no video: %s\n", SDL_GetError());
        return false;
    }
    // The renderer makes its OpenGL context on this window: the pixel format is chosen here.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    // These attributes take effect when a window is created, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if ((window.style & WS_POPUP) != 0)
        flags |= SDL_WINDOW_BORDERLESS;
    window.sdl_window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (window.sdl_window == nullptr) {
        std::fprintf(stderr, "window: cannot create: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    watch_for_display_loss(window.sdl_window);
    // The map and the window data below keep pointers into `window`, so it must stay at the same
    // address until free() has run.
    m_windows[SDL_GetWindowID(window.sdl_window)] = &window;
    window.client_area[0] = x;
    window.client_area[1] = y;
    window.client_area[2] = width;
    window.client_area[3] = height;
    SDL_SetWindowData(window.sdl_window, k_client_area_key, window.client_area);
    if (!m_watching) {
        m_watching = true;
        std::lock_guard guard(m_keys_lock);
        // The watch sees only later changes, so keys already held are taken from SDL here. The
        // mask keeps just the shift, control and alt bits, the ones modifier_of can name.
        m_modifiers = SDL_GetModState() & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT);
        SDL_AddEventWatch(&SdlWindowBackend::on_event, this);
    }
    return true;
}

void SdlWindowBackend::free(NativeWindow& window) {
    if (window.sdl_window == nullptr)
        return;
    // The id has to be read while the SDL window still exists. Once the entry is gone, late events
    // for that id find no window and are dropped.
    m_windows.erase(SDL_GetWindowID(window.sdl_window));
    stop_watching_for_display_loss(window.sdl_window);
    SDL_DestroyWindow(window.sdl_window);
    window.sdl_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowBackend::show(NativeWindow& window, int command) {
    if (window.sdl_window == nullptr)
        return;
    switch (command) {
    case SW_HIDE:
        SDL_HideWindow(window.sdl_window);
        break;
    case SW_MINIMIZE:
        SDL_MinimizeWindow(window.sdl_window);
        break;
    default:
        SDL_ShowWindow(window.sdl_window);
        // Showing a window does not by itself bring it back from the minimised state, so that
        // takes a separate call.
        if ((SDL_GetWindowFlags(window.sdl_window) & SDL_WINDOW_MINIMIZED) != 0)
            SDL_RestoreWindow(window.sdl_window);
        break;
    }
}

void SdlWindowBackend::raise(NativeWindow& window) {
    if (window.sdl_window != nullptr)
        SDL_RaiseWindow(window.sdl_window);
}

void SdlWindowBackend::move(NativeWindow& window, int x, int y, int width, int height) {
    if (window.sdl_window == nullptr)
        return;
    SDL_SetWindowPosition(window.sdl_window, x, y);
    SDL_SetWindowSize(window.sdl_window, width, height);
    // Written in place, because SDL's window data points at this array. It records the area asked
    // for, which may differ from the window's actual size while it is full screen.
    window.client_area[0] = x;
    window.client_area[1] = y;
    window.client_area[2] = width;
    window.client_area[3] = height;
}

void SdlWindowBackend::apply_style(NativeWindow& window) {
    if (window.sdl_window != nullptr)
        SDL_SetWindowBordered(window.sdl_window, (window.style & WS_POPUP) != 0 ? SDL_FALSE : SDL_TRUE);
}

// Null for an unknown id, which callers must check before they queue a message.
HWND SdlWindowBackend::window_of(uint32_t window_id) const {
    const auto found = m_windows.find(window_id);
    if (found != m_windows.end())
        return found->second;
    // Events pushed without a window id go to the only window there is.
    return window_id == 0 && m_windows.size() == 1 ? m_windows.begin()->second : nullptr;
}

// Appends to `messages` without clearing it. While there are no windows, the events stay in SDL's
// queue.
void SdlWindowBackend::poll(std::vector<MSG>& messages) {
    if (m_windows.empty())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        translate(event, messages);
}

void SdlWindowBackend::translate(const SDL_Event& event, std::vector<MSG>& messages) {
    switch (event.type) {
    case SDL_QUIT:
        // The session ending or SIGTERM: every window is asked to close, so the game saves.
        for (const auto& [id, window] : m_windows)
            messages.push_back({window, WM_CLOSE, 0, 0});
        break;
    case SDL_KEYMAPCHANGED:
        for (const auto& [id, window] : m_windows)
            messages.push_back({window, WM_INPUTLANGCHANGE, 0, static_cast<LPARAM>(keyboard_layout())});
        break;
    case SDL_WINDOWEVENT: {
        const HWND window = window_of(event.window.windowID);
        if (window == nullptr)
            break;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            messages.push_back({window, WM_CLOSE, 0, 0});
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The low word carries the activation state and the high word the minimised flag:
            // losing focus while minimised gives 0x10000.
            const bool minimised = (SDL_GetWindowFlags(window->sdl_window) & SDL_WINDOW_MINIMIZED) != 0;
            const WPARAM state = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? WA_ACTIVE : WA_INACTIVE;
            messages.push_back({window, WM_ACTIVATE, state | (minimised ? WPARAM{1} << 16 : 0), 0});
        }
        break;
    }
    case SDL_TEXTINPUT: {
        const HWND window = window_of(event.text.windowID);
        if (window == nullptr)
            break;
        // One text event may hold several characters. Each UTF-16 unit becomes its own WM_CHAR, so
        // a character outside the basic plane arrives as two messages.
        for (const wchar_t wide : kernel::wide_from_utf8(event.text.text)) {
            const auto unit = static_cast<char16_t>(wide);
            const int byte = code_page_1252_byte(unit);
            // A negative result means that the unit has no byte in the code page; the unit itself
            // is then sent.
            messages.push_back({window, WM_CHAR, byte >= 0 ? static_cast<WPARAM>(byte) : unit, 1});
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        if (const HWND window = window_of(event.motion.windowID)) {
            const WPARAM buttons = ((event.motion.state & SDL_BUTTON_LMASK) != 0 ? MK_LBUTTON : 0) |
                                   ((event.motion.state & SDL_BUTTON_RMASK) != 0 ? MK_RBUTTON : 0);
            messages.push_back({window, WM_MOUSEMOVE, buttons, point_lparam(event.motion.x, event.motion.y)});
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const HWND window = window_of(event.button.windowID);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Zero stands for a button without a message here, such as the middle one, and the event
        // is dropped.
        UINT message = 0;
        if (event.button.button == SDL_BUTTON_LEFT)
            message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        if (window != nullptr && message != 0)
            messages.push_back({window, message, 0, point_lparam(event.button.x, event.button.y)});
        break;
    }
    // Key presses end here without a message: typed text comes through SDL_TEXTINPUT and modifier
    // state through on_event.
    default:
        break;
    }
}

bool SdlWindowBackend::key_down(int virtual_key) {
    std::lock_guard guard(m_keys_lock);
    // A key outside modifier_of's table has no bit and so reads as up, whatever its real state.
    return (m_modifiers & modifier_of(virtual_key)) != 0;
}

// SDL calls this as an event is added to the queue, possibly on another thread, hence the lock.
// key_down can therefore be ahead of the messages that poll() has delivered.
int SDLCALL SdlWindowBackend::on_event(void* self, SDL_Event* event) {
    auto& backend = *static_cast<SdlWindowBackend*>(self);
    std::lock_guard guard(backend.m_keys_lock);
    if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) {
        // Left and right keys have separate bits: with both shifts held (0x3), releasing the left
        // one leaves 0x2. Other keys give 0, which changes nothing in either branch.
        const uint32_t bit = modifier_of(event->key.keysym.scancode);
        if (event->type == SDL_KEYDOWN)
            backend.m_modifiers |= bit;
        else
            backend.m_modifiers &= ~bit;
    } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released elsewhere never reach us.
        backend.m_modifiers = 0;
    }
    // SDL ignores the result of an event watch, so this neither keeps nor drops the event.
    return 1;
}

}  // namespace platform::window
