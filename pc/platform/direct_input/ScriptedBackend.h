#pragma once
#include "platform/direct_input/DirectInput.h"

#include <map>
#include <string>
#include <vector>

namespace platform::direct_input {

// For tests: a keyboard whose keys, focus and plug the test sets, with a log of every DirectInput
// call made on it ("DirectInput8Create", "CreateDevice", "Acquire", ...) and failures on demand.
// At creation the keyboard is plugged in, no key is held and the program has the focus.
class ScriptedBackend final : public Backend {
public:
    HRESULT enter(const char* method) override;
    bool has_focus(HWND window) override;
    bool keyboard_attached() override { return m_attached; }
    void read_keyboard(BYTE (&keys)[256]) override;

    // A held key reads 0x80.
    void set_key(BYTE key, bool down) { m_keys[key] = down ? 0x80 : 0; }
    // Focus for every window, or (set_focus_window) for that one only.
    void set_focus(bool focus) {
        m_focus = focus;
        m_focus_window = nullptr;
    }
    void set_focus_window(HWND window) {
        m_focus = true;
        m_focus_window = window;
    }
    void set_attached(bool attached) { m_attached = attached; }

    // The next `times` calls of `method` return `result` and do nothing (times < 0: every call).
    void fail(const std::string& method, HRESULT result, int times = 1);

    const std::vector<std::string>& calls() const { return m_calls; }
    // How many times `method` was called.
    int count(const std::string& method) const;
    void clear_calls() { m_calls.clear(); }

private:
    struct Failure {
        HRESULT result;
        int times;
    };

    BYTE m_keys[256] = {};
    bool m_focus = true;
    HWND m_focus_window = nullptr;
    bool m_attached = true;
    std::map<std::string, Failure> m_failures;
    std::vector<std::string> m_calls;
};

}  // namespace platform::direct_input
