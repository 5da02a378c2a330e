#pragma once
#include "orv/input_system/InputEventListener.h"

#include <cstdint>
#include <memory>

namespace orv::input_system {
class InputContext;
}

namespace orv::user_interface {
class MessageRepeaterController;
class UserInterfaceContext;
struct Message;
}  // namespace orv::user_interface

namespace orv::user_interface_pc {

// Turns the window's input events into user-interface messages and sends each at once through the
// context's dispatcher: mouse buttons and moves into cursor messages (tracking the cursor
// position in the context), editing and navigation keys into commands, typed characters into
// symbols. Keys that repeat while held arm the key repeater, which it adds to the context's
// controllers. Shift, Ctrl and Alt are not listened to: the context's modifier flags stay false.
class WindowsUserInterfaceInputEventListener final : public input_system::InputEventListener {
public:
    explicit WindowsUserInterfaceInputEventListener(user_interface::UserInterfaceContext* context);
    // Marks the repeater finished; the context drops it at its next frame.
    ~WindowsUserInterfaceInputEventListener() override;
    WindowsUserInterfaceInputEventListener(const WindowsUserInterfaceInputEventListener&) = delete;
    WindowsUserInterfaceInputEventListener& operator=(const WindowsUserInterfaceInputEventListener&) = delete;

    void on_input_event(const input_system::InputEvent& event) override;
    // Sends the character as a symbol; the system's own key repeat already repeats characters.
    void on_character(uint16_t character) override;

    // The window's position, subtracted from the mouse coordinates; the window sets it when it
    // moves or lays out its frame.
    void set_window_origin(int32_t x, int32_t y) {
        m_origin_x = x;
        m_origin_y = y;
    }
    const std::shared_ptr<user_interface::MessageRepeaterController>& repeater() const { return m_repeater; }

private:
    void on_mouse_event(const input_system::InputEvent& event);
    void on_key_event(const input_system::InputEvent& event);
    void send(const user_interface::Message& message);
    // Sends, then arms the repeater with the message.
    void send_and_repeat(const user_interface::Message& message);

    user_interface::UserInterfaceContext* m_context;  // not owned
    int32_t m_origin_x = 0;
    int32_t m_origin_y = 0;
    std::shared_ptr<user_interface::MessageRepeaterController> m_repeater;
};

// Subscribes `listener` to what it turns into messages: the mouse's moves and its left and right
// buttons, the keys of `subscribe_user_interface_keys`, and the window's typed characters.
void subscribe_user_interface_listener(const std::shared_ptr<input_system::InputContext>& context,
                                       const std::shared_ptr<WindowsUserInterfaceInputEventListener>& listener);
// Pressed and released of Backspace, Delete, Escape, Enter, Tab, the arrows, Home and End.
void subscribe_user_interface_keys(const std::shared_ptr<input_system::InputContext>& context,
                                   const std::shared_ptr<WindowsUserInterfaceInputEventListener>& listener);

}  // namespace orv::user_interface_pc
