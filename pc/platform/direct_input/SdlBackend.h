#pragma once
#include "platform/direct_input/DirectInput.h"

#include <SDL_events.h>
#include <SDL_scancode.h>

#include <mutex>

namespace platform::direct_input {

// The DirectInput key code of an SDL scancode; 0 for keys DirectInput has no code for.
BYTE key_code_from_scancode(SDL_Scancode scancode);

// The keyboard as SDL reports it to the program's windows. SDL keeps its own key and focus state
// only for events its video driver produces, so this backend follows the event stream itself
// (key presses and releases, focus gained and lost), whoever put the events there. It starts from
// SDL's state the first time it is asked after SDL's video is up; before that no window has the
// keyboard. SDL offers no keyboard hot-plugging, so the keyboard is always attached.
// A key pressed and released between two reads still reads as down once: a tap shorter than a
// frame would otherwise never be seen by a program that polls the keyboard once a frame. SDL's
// auto-repeat events are ignored: the program makes its own repeats from a key that stays down.
class SdlBackend final : public Backend {
public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool has_focus(HWND window) override;
    bool keyboard_attached() override { return true; }
    void read_keyboard(BYTE (&keys)[256]) override;

private:
    static int SDLCALL on_event(void* self, SDL_Event* event);
    // Starts following SDL's events once its video is up. Holds m_lock.
    void follow_events();

    // Events arrive on whichever thread pushes them.
    std::mutex m_lock;
    bool m_following = false;
    uint32_t m_focus_window = 0;  // SDL window id; 0 when none of the program's windows has the keyboard
    BYTE m_keys[256] = {};
    BYTE m_pressed_since_read[256] = {};  // keys that went down since the last read
};

}  // namespace platform::direct_input
