/*
 * Translates mouse and DirectInput keyboard events into user-interface messages and hands them to
 * the context's dispatcher. Events enter through on_input_event, which routes them by device kind,
 * while typed characters come in through on_character. One key table drives both the subscriptions
 * and the lookup of a key's command, so the two cannot drift apart. The cursor position lives in
 * the context: moves write it, and button messages read it back. The repeater is shared with the
 * context, so it is ended by a flag and not by letting go of it.
 */
#include "orv/user_interface_pc/WindowsUserInterfaceInputEventListener.h"

#include "orv/input_system/InputContext.h"
#include "orv/input_system_pc/WinMouseInputDevice.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/MessageRepeaterController.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "platform/direct_input/DirectInput.h"

namespace orv::user_interface_pc {

namespace {

using input_system::InputEvent;
using input_system_pc::WinMouseInputDevice;
using namespace user_interface;
namespace di = platform::direct_input;

// One row serves as subscription and translation alike, so adding a row is enough to make a new
// key reach the dispatcher.
struct KeyCommand {
    int32_t key;  // DirectInput key code
    MessageType message;
    bool repeats;  // repeats while held; its release disarms the repeater
};

// In the order they are subscribed.
constexpr KeyCommand k_key_commands[] = {
    {di::DIK_BACK, mt_backspace, true}, {di::DIK_DELETE, mt_delete, true}, {di::DIK_ESCAPE, mt_escape, false},
    {di::DIK_RETURN, mt_enter, true},   {di::DIK_TAB, mt_tab, false},      {di::DIK_LEFT, mt_left, true},
    {di::DIK_RIGHT, mt_right, true},    {di::DIK_UP, mt_up, true},         {di::DIK_DOWN, mt_down, true},
    {di::DIK_HOME, mt_home, false},     {di::DIK_END, mt_end, false},
};

// Null for a key outside the table, which on_key_event takes as nothing to do. The scan stops at
// the first match, so a second row for the same key would have no effect here.
const KeyCommand* find_key_command(int32_t key) {
    for (const KeyCommand& command : k_key_commands)
        if (command.key == key)
            return &command;
    return nullptr;
}

// Key commands and characters leave the position at 0, 0; only the mouse messages fill it in.
Message make_message(int32_t code, int32_t x = 0, int32_t y = 0) {
    Message message;
    message.code = code;
    message.x = x;
    message.y = y;
    return message;
}

// Cursor positions are kept as floats; messages carry whole pixels.
int32_t whole_pixels(float coordinate) {
    return static_cast<int32_t>(coordinate + 0.5f);
}

}  // namespace

// The context is kept as a plain pointer and used on every event, so it must outlive the event
// delivery to this listener.
WindowsUserInterfaceInputEventListener::WindowsUserInterfaceInputEventListener(UserInterfaceContext* context)
    : m_context(context), m_repeater(std::make_shared<MessageRepeaterController>(context)) {
    m_context->add_controller(m_repeater);
}

WindowsUserInterfaceInputEventListener::~WindowsUserInterfaceInputEventListener() {
    m_repeater->m_finished = true;
}

// The typed characters' device, dk_win_keyboard, has no branch here because its input arrives
// through on_character. Events of other device kinds are dropped.
void WindowsUserInterfaceInputEventListener::on_input_event(const InputEvent& event) {
    if (event.key.device_kind == input_system::dk_win_mouse)
        on_mouse_event(event);
    else if (event.key.device_kind == input_system::dk_dx_keyboard)
        on_key_event(event);
}

void WindowsUserInterfaceInputEventListener::on_character(uint16_t character) {
    Message message = make_message(mt_symbol);
    message.character = character;
    send(message);
}

// Each axis arrives as its own event, so a diagonal move sends two messages, the first pairing one
// new coordinate with the other's old value. With the window origin at x = 100, an x event of 340
// gives a cursor x of 240, while the raw position keeps 340.
void WindowsUserInterfaceInputEventListener::on_mouse_event(const InputEvent& event) {
    auto& cursor = m_context->m_cursor_position;
    const int32_t cx = whole_pixels(cursor.x);
    const int32_t cy = whole_pixels(cursor.y);
    const int32_t type = event.key.event_type;
    const int32_t id = event.key.input_id;

    if (type == input_system::et_changed && id == WinMouseInputDevice::x_axis) {
        m_context->m_raw_cursor_position.x = static_cast<float>(event.value);
        const int32_t x = event.value - m_origin_x;
        // Stored before the message goes out, so that a handler reading the context finds the
        // position the message carries.
        cursor = {static_cast<float>(x), static_cast<float>(cy)};
        send(make_message(mt_cursor_move, x, cy));
    } else if (type == input_system::et_changed && id == WinMouseInputDevice::y_axis) {
        m_context->m_raw_cursor_position.y = static_cast<float>(event.value);
        const int32_t y = event.value - m_origin_y;
        cursor = {static_cast<float>(cx), static_cast<float>(y)};
        // A button event's value is not read: the click lands where the last move left the cursor.
        // Buttons other than left and right send nothing.
        send(make_message(mt_cursor_move, cx, y));
    } else if (type == input_system::et_pressed || type == input_system::et_released) {
        const bool down = type == input_system::et_pressed;
        if (id == WinMouseInputDevice::left_button)
            send(make_message(down ? mt_left_button_down : mt_left_button_up, cx, cy));
        else if (id == WinMouseInputDevice::right_button)
            send(make_message(down ? mt_right_button_down : mt_right_button_up, cx, cy));
    }
}

void WindowsUserInterfaceInputEventListener::on_key_event(const InputEvent& event) {
    const KeyCommand* command = find_key_command(event.key.input_id);
    if (!command)
        return;
    const Message message = make_message(command->message);
    if (event.key.event_type == input_system::et_pressed) {
        // Escape, Tab, Home and End take the plain send: one message per pressed event, with their
        // release ignored.
        if (command->repeats)
            send_and_repeat(message);
        else
            send(message);
    } else if (event.key.event_type == input_system::et_released && command->repeats) {
        // Built from the same table row as the press, so it carries the same code the repeater was
        // armed with.
        m_repeater->stop(message);
    }
}

void WindowsUserInterfaceInputEventListener::send(const Message& message) {
    m_context->dispatcher().dispatch(message);
}

void WindowsUserInterfaceInputEventListener::send_and_repeat(const Message& message) {
    send(message);
    m_repeater->start(message);
}

void subscribe_user_interface_listener(const std::shared_ptr<input_system::InputContext>& context,
                                       const std::shared_ptr<WindowsUserInterfaceInputEventListener>& listener) {
    using input_system::dk_win_mouse;
    using input_system::et_changed;
    using input_system::et_pressed;
    using input_system::et_released;
    const input_system::InputEventKey mouse_keys[] = {
        {dk_win_mouse, et_changed, WinMouseInputDevice::x_axis},
        {dk_win_mouse, et_changed, WinMouseInputDevice::y_axis},
        {dk_win_mouse, et_pressed, WinMouseInputDevice::left_button},
        {dk_win_mouse, et_pressed, WinMouseInputDevice::right_button},
        {dk_win_mouse, et_released, WinMouseInputDevice::left_button},
        {dk_win_mouse, et_released, WinMouseInputDevice::right_button},
    };
    for (const auto& key : mouse_keys)
        context->subscribe(key, listener);
    // Commands come from the DirectInput keyboard and characters from the window's keyboard, hence
    // two separate subscriptions for typing.
    subscribe_user_interface_keys(context, listener);
    context->subscribe_characters(input_system::dk_win_keyboard, listener);
}

void subscribe_user_interface_keys(const std::shared_ptr<input_system::InputContext>& context,
                                   const std::shared_ptr<WindowsUserInterfaceInputEventListener>& listener) {
    // Releases are subscribed for the non-repeating keys too; on_key_event discards those.
    for (const KeyCommand& command : k_key_commands) {
        context->subscribe({input_system::dk_dx_keyboard, input_system::et_pressed, command.key}, listener);
        context->subscribe({input_system::dk_dx_keyboard, input_system::et_released, command.key}, listener);
    }
}

}  // namespace orv::user_interface_pc
