/*
 * Runs a window's input chain from scripted keys, posted characters and mouse input to the
 * messages a control receives, and checks their content, order and repetition. Tests change the
 * state of the devices, then call frame(), which updates the input system and so the subscribed
 * listener, and after that advances the context's controllers, among them the listener's repeater.
 * A recorder control turns each message into text, and frame() returns that list and empties it,
 * so an expectation sees the messages of one frame.
 */
#include "orv/input_system/InputContext.h"
#include "orv/input_system/InputSystem.h"
#include "orv/input_system_pc/DXKeyboardInputDevice.h"
#include "orv/input_system_pc/DirectInputObject.h"
#include "orv/input_system_pc/WinKeyboardInputDevice.h"
#include "orv/input_system_pc/WinMouseInputDevice.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/MessageRepeaterController.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/user_interface_pc/WindowsUserInterfaceInputEventListener.h"

#include "platform/direct_input/ScriptedBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::user_interface_pc {
namespace {

namespace di = platform::direct_input;
using input_system_pc::WinMouseInputDevice;
using namespace user_interface;
using Sent = std::vector<std::string>;

// Covers the whole window and writes every message that reaches it: "<code>" for commands,
// "<code> (x, y)" for cursor messages, "<code> '<character>'" for symbols.
class Recorder : public BaseControl {
public:
    using BaseControl::BaseControl;
    void on_cursor_message(const Message& m, int32_t) override {
        sent.push_back(std::to_string(m.code) + " (" + std::to_string(m.x) + ", " + std::to_string(m.y) + ")");
    }
    void on_command(const Message& m) override { sent.push_back(std::to_string(m.code)); }
    void on_symbol(const Message& m) override {
        // The cast keeps a single char, which is enough for plain letters such as the 'A' posted
        // below.
        sent.push_back(std::to_string(m.code) + " '" + std::string(1, static_cast<char>(m.character)) + "'");
    }
    // Leaves an empty list behind, so no message is reported twice.
    Sent take() { return std::exchange(sent, {}); }
    Sent sent;
};

// The window's input chain as the window builds it: the devices on a scripted keyboard, the
// input system, the listener and its subscriptions, the user-interface context with a recorder.
class InputEventListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scripted backend is installed before the keyboard and its DirectInput object are
        // made, so they are created with it in place.
        m_previous = di::set_backend(scripted);
        keyboard = std::make_shared<input_system_pc::DXKeyboardInputDevice>(
            std::make_shared<input_system_pc::DirectInputObject>(), &window);
        system.add_device(keyboard);
        system.add_device(mouse);
        system.add_device(characters);
        listener = std::make_shared<WindowsUserInterfaceInputEventListener>(&context);
        subscribe_user_interface_listener(system.create_context(), listener);
        context.root()->set_size(1024, 768);
        recorder->set_size(1024, 768);
        context.root()->add_child(recorder);
        // The recorder covers the root to get cursor messages and holds the focus to get the
        // keyboard ones.
        context.set_focused_control(recorder.get());
        // Whatever the first update sends is thrown away, so a test's first frame holds only its
        // own input.
        frame();
        recorder->take();
    }
    void TearDown() override {
        // The root shares ownership of the recorder. Without this the recorder would live on until
        // the context is being destroyed, although it was built with a pointer to that context.
        context.root()->remove_all_children();
        di::set_backend(m_previous);
    }

    // One frame of the window: input, then the controllers (the repeater) with `dt` seconds.
    Sent frame(float dt = 0.0f) {
        // Input has to come first: a release read in this frame stops the repeater before dt is
        // added, so release(key, 0.1f) stays silent even when a repeat is due.
        system.update();
        context.update_controllers(dt);
        return recorder->take();
    }
    Sent press(di::BYTE key, float dt = 0.0f) {
        // The key stays down until release() is called, so the frames in between see it held.
        scripted->set_key(key, true);
        return frame(dt);
    }
    Sent release(di::BYTE key, float dt = 0.0f) {
        scripted->set_key(key, false);
        return frame(dt);
    }

    std::shared_ptr<di::ScriptedBackend> scripted = std::make_shared<di::ScriptedBackend>();
    // The window and the context are declared ahead of the objects that are given pointers to
    // them, so they are constructed earlier and destroyed later.
    platform::window::NativeWindow window;
    UserInterfaceContext context;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>("recorder", &context);
    input_system::InputSystem system;
    std::shared_ptr<input_system_pc::DXKeyboardInputDevice> keyboard;
    std::shared_ptr<WinMouseInputDevice> mouse = std::make_shared<WinMouseInputDevice>(&window);
    std::shared_ptr<input_system_pc::WinKeyboardInputDevice> characters =
        std::make_shared<input_system_pc::WinKeyboardInputDevice>(&window);
    std::shared_ptr<WindowsUserInterfaceInputEventListener> listener;

private:
    std::shared_ptr<di::Backend> m_previous;
};

TEST_F(InputEventListenerTest, KeysSendTheirCommandsAndTheRepeatingOnesRepeatUntilReleased) {
    struct Case {
        const char* key_name;
        di::BYTE key;
        MessageType message;
        bool repeats;
    };
    const Case cases[] = {
        {"Escape", di::DIK_ESCAPE, mt_escape, false}, {"Backspace", di::DIK_BACK, mt_backspace, true},
        {"Tab", di::DIK_TAB, mt_tab, false},          {"Enter", di::DIK_RETURN, mt_enter, true},
        {"Home", di::DIK_HOME, mt_home, false},       {"Up", di::DIK_UP, mt_up, true},
        {"Left", di::DIK_LEFT, mt_left, true},        {"Right", di::DIK_RIGHT, mt_right, true},
        {"End", di::DIK_END, mt_end, false},          {"Down", di::DIK_DOWN, mt_down, true},
        {"Delete", di::DIK_DELETE, mt_delete, true},
    };
    // The cases share one fixture, so each has to leave its key up and the repeater stopped for
    // the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key_name);
        const Sent once{std::to_string(c.message)};
        // The command goes out in the frame of the press itself, with no time passed.
        EXPECT_EQ(press(c.key), once);
        EXPECT_EQ(frame(0.5f), Sent{});
        // 0.5 + 0.25 = 0.75 s since the press, so the first repeat is due exactly here.
        EXPECT_EQ(frame(0.25f), c.repeats ? once : Sent{}) << "first repeat after 0.75 s";
        EXPECT_EQ(frame(0.1f), c.repeats ? once : Sent{}) << "then every 0.1 s";
        EXPECT_EQ(release(c.key, 0.1f), Sent{}) << "a release sends nothing and stops the repeat";
        // A full second is longer than both the first delay and the interval, so a repeater still
        // armed would show itself.
        EXPECT_EQ(frame(1.0f), Sent{});
    }
}

TEST_F(InputEventListenerTest, OnlyTheRepeatedKeysReleaseDisarms) {
    press(di::DIK_LEFT);
    EXPECT_EQ(press(di::DIK_RIGHT), Sent{std::to_string(mt_right)});
    // Left was pressed first and is let go while Right is held. Its release must not stop Right's
    // repeat, which falls due after the 0.75 s passed here.
    EXPECT_EQ(release(di::DIK_LEFT, 0.75f), Sent{std::to_string(mt_right)}) << "Right re-armed the repeater";
    EXPECT_EQ(release(di::DIK_RIGHT, 0.1f), Sent{});
}

// Shift, Ctrl and letters are not listened to: letters arrive as characters only, Shift+Tab is
// a plain Tab, and the context's modifier flags stay as they were.
TEST_F(InputEventListenerTest, LettersAndModifiersComeOnlyAsCharacters) {
    EXPECT_EQ(press(di::DIK_LSHIFT), Sent{});
    EXPECT_EQ(press(di::DIK_LCONTROL), Sent{});
    EXPECT_EQ(press(di::DIK_TAB), Sent{std::to_string(mt_tab)});
    EXPECT_FALSE(context.m_shift_down);
    EXPECT_FALSE(context.m_ctrl_down);

    // The key and the character are separate inputs to two devices. One message for both shows
    // that the key alone sends nothing.
    scripted->set_key(di::DIK_A, true);
    characters->post_character('A');
    EXPECT_EQ(frame(), Sent{"8 'A'"});
    EXPECT_EQ(frame(1.0f), Sent{}) << "characters do not repeat here";
}

TEST_F(InputEventListenerTest, MouseMovesTrackTheCursorAndButtonsUseTheLastPosition) {
    listener->set_window_origin(100, 50);
    // Axis values are absolute screen positions, and each axis is an input of its own. 130 - 100 =
    // 30 goes out while y is still 0, then 90 - 50 = 40 completes the point.
    mouse->post_input(WinMouseInputDevice::x_axis, 130);
    mouse->post_input(WinMouseInputDevice::y_axis, 90);
    mouse->post_input(WinMouseInputDevice::left_button, 1);
    mouse->post_input(WinMouseInputDevice::x_axis, 140);
    mouse->post_input(WinMouseInputDevice::left_button, 0);
    mouse->post_input(WinMouseInputDevice::right_button, 1);
    // Six inputs give six messages in the order of posting, all in one frame: 6 is a move, 0 and 1
    // are the left button down and up, 2 is the right button down.
    EXPECT_EQ(frame(), (Sent{"6 (30, 0)", "6 (30, 40)", "0 (30, 40)", "6 (40, 40)", "1 (40, 40)", "2 (40, 40)"}))
        << "x moves first with the old y; the window origin is subtracted";
    EXPECT_EQ(context.m_cursor_position.x, 40.0f);
    EXPECT_EQ(context.m_cursor_position.y, 40.0f);
    // The raw position keeps the screen values, without the window origin taken off.
    EXPECT_EQ(context.m_raw_cursor_position.x, 140.0f);
    EXPECT_EQ(context.m_raw_cursor_position.y, 90.0f);

    listener->set_window_origin(0, 0);
    mouse->post_input(WinMouseInputDevice::y_axis, -7);  // dragged above the window
    // One axis was posted, so one message is sent, and the negative coordinate is kept instead of
    // being clamped to 0.
    EXPECT_EQ(frame().size(), 1u);
    EXPECT_EQ(context.m_cursor_position.y, -7.0f);
}

TEST_F(InputEventListenerTest, TheRepeaterLeavesWithTheListener) {
    auto second = std::make_unique<WindowsUserInterfaceInputEventListener>(&context);
    // This shared pointer keeps the repeater alive after its listener is gone, so that its
    // finished flag can still be read.
    auto repeater = second->repeater();
    EXPECT_EQ(context.controllers().back(), repeater);
    repeater->start(Message{mt_left});  // armed: it would repeat at this frame
    second.reset();
    EXPECT_TRUE(repeater->m_finished);
    // One second is past the 0.75 s delay, so the armed repeater would send a Left if it were
    // still updated.
    context.update_controllers(1.0f);
    EXPECT_EQ(context.controllers().size(), 1u) << "only the first listener's repeater is left";
    EXPECT_EQ(recorder->take(), Sent{}) << "a finished repeater is dropped without an update";
}

}  // namespace
}  // namespace orv::user_interface_pc
