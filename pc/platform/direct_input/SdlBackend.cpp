/*
 * Turns SDL's key and window events into a table of held keys that callers poll. The two public
 * queries first call follow_events(), which copies SDL's current state once and registers
 * on_event() as an event watch. From then on on_event() alone records presses, releases and focus
 * changes, on the thread that delivers the event, while the queries read the result. All of that
 * state is shared under m_lock. Presses are kept twice, as the current state and as a latch that
 * read_keyboard() empties.
 */
#include "platform/direct_input/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform::direct_input {

namespace {

// One row of the translation table; several scancodes may lead to the same key code, but a
// scancode should appear once because the lookup stops at its first match.
struct KeyMapping {
    SDL_Scancode scancode;
    BYTE key;
};

// Every key of a 105-key keyboard. Right Alt counts as Alt (AltGr is a right Alt to the system's
// keyboard as well).
constexpr KeyMapping k_key_map[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_1, DIK_1},
    {SDL_SCANCODE_2, DIK_1 + 1},
    {SDL_SCANCODE_3, DIK_1 + 2},
    {SDL_SCANCODE_4, DIK_1 + 3},
    {SDL_SCANCODE_5, DIK_1 + 4},
    {SDL_SCANCODE_6, DIK_1 + 5},
    {SDL_SCANCODE_7, DIK_1 + 6},
    {SDL_SCANCODE_8, DIK_1 + 7},
    {SDL_SCANCODE_9, DIK_1 + 8},
    {SDL_SCANCODE_0, DIK_0},
    {SDL_SCANCODE_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_EQUALS},
    {SDL_SCANCODE_BACKSPACE, DIK_BACK},
    {SDL_SCANCODE_TAB, DIK_TAB},
    {SDL_SCANCODE_Q, DIK_Q},
    {SDL_SCANCODE_W, DIK_W},
    {SDL_SCANCODE_E, DIK_E},
    {SDL_SCANCODE_R, DIK_R},
    {SDL_SCANCODE_T, DIK_T},
    {SDL_SCANCODE_Y, DIK_Y},
    {SDL_SCANCODE_U, DIK_U},
    {SDL_SCANCODE_I, DIK_I},
    {SDL_SCANCODE_O, DIK_O},
    {SDL_SCANCODE_P, DIK_P},
    {SDL_SCANCODE_LEFTBRACKET, DIK_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_RBRACKET},
    {SDL_SCANCODE_RETURN, DIK_RETURN},
    {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
    {SDL_SCANCODE_A, DIK_A},
    {SDL_SCANCODE_S, DIK_S},
    {SDL_SCANCODE_D, DIK_D},
    {SDL_SCANCODE_F, DIK_F},
    {SDL_SCANCODE_G, DIK_G},
    {SDL_SCANCODE_H, DIK_H},
    {SDL_SCANCODE_J, DIK_J},
    {SDL_SCANCODE_K, DIK_K},
    {SDL_SCANCODE_L, DIK_L},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, DIK_GRAVE},
    {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, DIK_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, DIK_BACKSLASH},  // the same key position on ISO keyboards
    {SDL_SCANCODE_Z, DIK_Z},
    {SDL_SCANCODE_X, DIK_X},
    {SDL_SCANCODE_C, DIK_C},
    {SDL_SCANCODE_V, DIK_V},
    {SDL_SCANCODE_B, DIK_B},
    {SDL_SCANCODE_N, DIK_N},
    {SDL_SCANCODE_M, DIK_M},
    {SDL_SCANCODE_COMMA, DIK_COMMA},
    {SDL_SCANCODE_PERIOD, DIK_PERIOD},
    {SDL_SCANCODE_SLASH, DIK_SLASH},
    {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY},
    {SDL_SCANCODE_LALT, DIK_LMENU},
    {SDL_SCANCODE_SPACE, DIK_SPACE},
    {SDL_SCANCODE_CAPSLOCK, DIK_CAPITAL},
    {SDL_SCANCODE_F1, DIK_F1},
    {SDL_SCANCODE_F2, DIK_F1 + 1},
    {SDL_SCANCODE_F3, DIK_F1 + 2},
    {SDL_SCANCODE_F4, DIK_F1 + 3},
    {SDL_SCANCODE_F5, DIK_F1 + 4},
    {SDL_SCANCODE_F6, DIK_F1 + 5},
    {SDL_SCANCODE_F7, DIK_F1 + 6},
    {SDL_SCANCODE_F8, DIK_F1 + 7},
    {SDL_SCANCODE_F9, DIK_F1 + 8},
    {SDL_SCANCODE_F10, DIK_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, DIK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, DIK_SCROLL},
    {SDL_SCANCODE_KP_7, DIK_NUMPAD7},
    {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
    {SDL_SCANCODE_KP_9, DIK_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, DIK_SUBTRACT},
    {SDL_SCANCODE_KP_4, DIK_NUMPAD4},
    {SDL_SCANCODE_KP_5, DIK_NUMPAD5},
    {SDL_SCANCODE_KP_6, DIK_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS, DIK_ADD},
    {SDL_SCANCODE_KP_1, DIK_NUMPAD1},
    {SDL_SCANCODE_KP_2, DIK_NUMPAD2},
    {SDL_SCANCODE_KP_3, DIK_NUMPAD3},
    {SDL_SCANCODE_KP_0, DIK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
    {SDL_SCANCODE_F11, DIK_F11},
    {SDL_SCANCODE_F12, DIK_F12},
    {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
    {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
    {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
    {SDL_SCANCODE_PRINTSCREEN, DIK_SYSRQ},
    {SDL_SCANCODE_RALT, DIK_RMENU},
    {SDL_SCANCODE_PAUSE, DIK_PAUSE},
    {SDL_SCANCODE_HOME, DIK_HOME},
    {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_PAGEUP, DIK_PRIOR},
    {SDL_SCANCODE_LEFT, DIK_LEFT},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT},
    {SDL_SCANCODE_END, DIK_END},
    {SDL_SCANCODE_DOWN, DIK_DOWN},
    {SDL_SCANCODE_PAGEDOWN, DIK_NEXT},
    {SDL_SCANCODE_INSERT, DIK_INSERT},
    {SDL_SCANCODE_DELETE, DIK_DELETE},
    {SDL_SCANCODE_LGUI, DIK_LWIN},
    {SDL_SCANCODE_RGUI, DIK_RWIN},
    {SDL_SCANCODE_APPLICATION, DIK_APPS},
};

constexpr BYTE k_key_down = 0x80;

}  // namespace

// A linear search that uses 0 for "not found", which works because no row of the table maps to key
// code 0.
BYTE key_code_from_scancode(SDL_Scancode scancode) {
    for (const KeyMapping& mapping : k_key_map)
        if (mapping.scancode == scancode)
            return mapping.key;
    return 0;
}

// SDL finds the watch by the function and pointer together, so both must match those given in
// follow_events(); a watch left behind would be called with a destroyed object.
SdlBackend::~SdlBackend() {
    // After SDL_Quit the watch list is gone already; deleting from it then does nothing.
    if (m_following)
        SDL_DelEventWatch(&SdlBackend::on_event, this);
}

// Compares SDL window ids rather than pointers, since the events that set m_focus_window carry
// only the id.
bool SdlBackend::has_focus(HWND window) {
    std::lock_guard guard(m_lock);
    follow_events();
    if (m_focus_window == 0)
        return false;
    // With no particular SDL window to compare, focus on any of the program's windows is enough.
    if (window == nullptr || window->sdl_window == nullptr)
        return true;
    return SDL_GetWindowID(window->sdl_window) == m_focus_window;
}

// Reading has a side effect: it uses up the latched presses, so a second reader of the same
// backend would miss short taps. Focus is not checked here; has_focus() answers that separately.
void SdlBackend::read_keyboard(BYTE (&keys)[256]) {
    std::lock_guard guard(m_lock);
    follow_events();
    // For a tap that is already over, m_keys holds 0 and the latch 0x80, so this read gives 0x80
    // and the next gives 0. A key still held reads 0x80 both times.
    for (std::size_t key = 0; key < std::size(keys); ++key)
        keys[key] = m_keys[key] | m_pressed_since_read[key];
    std::fill(std::begin(m_pressed_since_read), std::end(m_pressed_since_read), BYTE{0});
}

// Does nothing until SDL's video is up, so each query tries again; once it has succeeded, later
// calls return at once.
void SdlBackend::follow_events() {
    if (m_following || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    m_following = true;
    // A window focused before the watch exists sends no further gain event, so its id has to be
    // taken from SDL here.
    if (SDL_Window* focused = SDL_GetKeyboardFocus())
        m_focus_window = SDL_GetWindowID(focused);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // Keys already held are copied into m_keys but not latched, as they were not pressed since the
    // last read. The comparison with count keeps the index inside SDL's array.
    for (const KeyMapping& mapping : k_key_map)
        if (mapping.scancode < count && state[mapping.scancode])
            m_keys[mapping.key] = k_key_down;
    // The lock is held: the watch cannot run before the state above is complete.
    SDL_AddEventWatch(&SdlBackend::on_event, this);
}

int SDLCALL SdlBackend::on_event(void* self, SDL_Event* event) {
    auto& backend = *static_cast<SdlBackend*>(self);
    // SDL runs watches inside the call that pushes the event, and this mutex is not recursive:
    // code holding m_lock must not push events, or it would deadlock here.
    std::lock_guard guard(backend.m_lock);
    switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // SDL's own auto-repeat of a held key: the key is down already, and the game makes its
        // own repeats from that. Latched, a repeat landing just before the release would keep the
        // key down for one read more, which the game's repeater counts as one more repeat.
        if (event->key.repeat != 0)
            break;
        // Key code 0 means the scancode has no mapping, and such an event is dropped instead of
        // marking entry 0 as held.
        if (BYTE key = key_code_from_scancode(event->key.keysym.scancode)) {
            // A release clears only the current state and leaves the latch set, which is what lets
            // a short tap survive until the next read.
            backend.m_keys[key] = event->type == SDL_KEYDOWN ? k_key_down : 0;
            if (event->type == SDL_KEYDOWN)
                backend.m_pressed_since_read[key] = k_key_down;
        }
        break;
    case SDL_WINDOWEVENT:
        // A loss counts only for the window recorded as focused. If focus moves from window 1 to
        // window 2 and the gain arrives first, the later loss for 1 does not match 2, and the held
        // keys stay.
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            backend.m_focus_window = event->window.windowID;
        } else if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
                   event->window.windowID == backend.m_focus_window) {
            // Keys released elsewhere never reach us: forget them all, as SDL does.
            backend.m_focus_window = 0;
            std::fill(std::begin(backend.m_keys), std::end(backend.m_keys), BYTE{0});
            // The latch is emptied too, or a key tapped just before the loss would still read as
            // down afterwards.
            std::fill(std::begin(backend.m_pressed_since_read), std::end(backend.m_pressed_since_read), BYTE{0});
        }
        break;
    default:
        break;
    }
    // SDL ignores the result of an event watch, so this neither keeps nor drops the event.
    return 1;
}

}  // namespace platform::direct_input
