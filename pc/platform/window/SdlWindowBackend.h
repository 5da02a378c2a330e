#pragma once
#include "platform/window/Window.h"

#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace platform::window {

// Windows on SDL. Each window holds SDL's video subsystem while it exists. Events are read from
// SDL's queue on each peek; the modifier keys are followed on SDL's event stream itself (whoever
// put the events there), since SDL keeps its own key state only for events its video driver made.
class SdlWindowBackend final : public Backend {
public:
    SdlWindowBackend() = default;
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    bool create(NativeWindow& window, const std::string& title, int x, int y, int width, int height) override;
    void free(NativeWindow& window) override;
    void show(NativeWindow& window, int command) override;
    void raise(NativeWindow& window) override;
    void move(NativeWindow& window, int x, int y, int width, int height) override;
    void apply_style(NativeWindow& window) override;
    void poll(std::vector<MSG>& messages) override;
    bool key_down(int virtual_key) override;
    HKL keyboard_layout() override { return 0x04090409; }
    // SDL knows no keyboard languages: the Western European page, the system's default here.
    UINT ansi_code_page() override { return 1252; }

private:
    static int SDLCALL on_event(void* self, SDL_Event* event);
    void translate(const SDL_Event& event, std::vector<MSG>& messages);
    HWND window_of(uint32_t window_id) const;

    std::map<uint32_t, HWND> m_windows;  // by SDL window id
    bool m_watching = false;
    // The watch runs on whichever thread pushes an event.
    std::mutex m_keys_lock;
    uint32_t m_modifiers = 0;  // SDL_Keymod bits of the held modifier keys
};

}  // namespace platform::window
