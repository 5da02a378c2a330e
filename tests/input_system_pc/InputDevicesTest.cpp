/*
 * Runs the DirectInput keyboard, the window mouse and the window's character input against a
 * scripted DirectInput backend, and checks the events that come out frame by frame. Tests change
 * the backend's keys, focus, attachment or error codes, or post input to the window devices;
 * frame() then updates the system once and returns what the shared listener heard in that update.
 * The backend has to be installed before a keyboard is constructed, so SetUp() installs it and
 * build() creates the keyboard later. Tests that call build() usually spend one frame on the
 * attached event before they look at anything else.
 */
#include "orv/input_system/InputContext.h"
#include "orv/input_system/InputSystem.h"
#include "orv/input_system_pc/DXKeyboardInputDevice.h"
#include "orv/input_system_pc/DirectInputObject.h"
#include "orv/input_system_pc/WinKeyboardInputDevice.h"
#include "orv/input_system_pc/WinMouseInputDevice.h"

#include "platform/direct_input/ScriptedBackend.h"

#include "support/RecordingInputListener.h"

#include <gtest/gtest.h>

namespace orv::input_system_pc {
namespace {

namespace di = platform::direct_input;
using namespace input_system;
using Heard = std::vector<std::string>;

// The window's three devices on a scripted keyboard, with one listener that hears every event of
// the keys Left and A, the mouse's buttons and axes, the keyboard's attachment and the characters.
class InputDevicesTest : public ::testing::Test {
protected:
    // The backend is global state: the one that was active is kept here and put back in
    // TearDown(), so other tests do not run on the scripted one.
    void SetUp() override { m_previous = di::set_backend(scripted); }
    void TearDown() override { di::set_backend(m_previous); }

    // The keyboard is created here and not in a member initializer, because initializers run
    // before SetUp() and would meet the previous backend. Without a call to build() the keyboard
    // pointer stays null and the system has neither devices nor a context.
    void build() {
        keyboard = std::make_shared<DXKeyboardInputDevice>(std::make_shared<DirectInputObject>(), &window);
        system.add_device(keyboard);
        system.add_device(mouse);
        system.add_device(characters);
        auto context = system.create_context();
        for (int32_t type : {et_changed, et_pressed, et_released}) {
            for (int32_t key : {di::DIK_LEFT, di::DIK_A})
                context->subscribe({dk_dx_keyboard, type, key}, listener);
            for (int32_t input : {0, 1, 8, 9})
                context->subscribe({dk_win_mouse, type, input}, listener);
        }
        context->subscribe({dk_dx_keyboard, et_attached, 0}, listener);
        context->subscribe({dk_dx_keyboard, et_detached, 0}, listener);
        context->subscribe_characters(dk_win_keyboard, listener);
    }
    // Taking the events also empties the listener, so each call returns the events of its own
    // update only.
    Heard frame() {
        system.update();
        return listener->take();
    }

    std::shared_ptr<di::ScriptedBackend> scripted = std::make_shared<di::ScriptedBackend>();
    // Declared before the mouse and the character device because their initializers take its
    // address, and members are destroyed in reverse order, so the window outlives the fixture's
    // own references to them.
    platform::window::NativeWindow window;
    InputSystem system;
    std::shared_ptr<DXKeyboardInputDevice> keyboard;
    std::shared_ptr<WinMouseInputDevice> mouse = std::make_shared<WinMouseInputDevice>(&window);
    std::shared_ptr<WinKeyboardInputDevice> characters = std::make_shared<WinKeyboardInputDevice>(&window);
    std::shared_ptr<test::RecordingInputListener> listener = std::make_shared<test::RecordingInputListener>();

private:
    std::shared_ptr<di::Backend> m_previous;
};

TEST_F(InputDevicesTest, MouseDeliversEveryQueuedChangeInArrivalOrder) {
    build();
    frame();
    mouse->post_input(WinMouseInputDevice::x_axis, 10);
    mouse->post_input(WinMouseInputDevice::y_axis, 20);
    mouse->post_input(WinMouseInputDevice::left_button, 1);
    mouse->post_input(WinMouseInputDevice::left_button, 0);
    // x is already 10, so this post produces no event; six posts therefore give seven events, with
    // two each for the press and the release.
    mouse->post_input(WinMouseInputDevice::x_axis, 10);  // a move along y only
    mouse->post_input(WinMouseInputDevice::y_axis, -5);
    EXPECT_EQ(frame(), (Heard{"7/0/8=10", "7/0/9=20", "7/0/0=1", "7/1/0=1", "7/0/0=0", "7/2/0=0", "7/0/9=-5"}));
    EXPECT_TRUE(frame().empty()) << "the queue was emptied";
}

TEST_F(InputDevicesTest, CharactersArriveInOrderOnTheWindowKeyboard) {
    build();
    frame();
    characters->post_character(u'h');
    characters->post_character(u'\u00e9');
    EXPECT_EQ(frame(), (Heard{"char 104", "char 233"}));
    EXPECT_TRUE(frame().empty());
}

// A listener posting to the device it is hearing must neither block nor be lost: the post waits
// for the next frame.
TEST_F(InputDevicesTest, PostingFromAListenerWaitsForTheNextFrame) {
    struct Echo : test::RecordingInputListener {
        void on_character(uint16_t character) override {
            RecordingInputListener::on_character(character);
            // Only 'a' is answered. Replying to every character would post a new one in each frame
            // and the exchange would never end.
            if (character == 'a')
                device->post_character('b');
        }
        WinKeyboardInputDevice* device = nullptr;
    };
    auto echo = std::make_shared<Echo>();
    echo->device = characters.get();
    // build() is not called here, so the character device is the only one in the system and Echo
    // the only listener.
    system.add_device(characters);
    system.create_context()->subscribe_characters(dk_win_keyboard, echo);
    characters->post_character('a');
    system.update();
    EXPECT_EQ(echo->take(), (Heard{"char 97"}));
    system.update();
    EXPECT_EQ(echo->take(), (Heard{"char 98"}));
}

TEST_F(InputDevicesTest, HeldKeyGivesOnePressAndOneRelease) {
    build();
    EXPECT_EQ(frame(), (Heard{"4/3/0=0"})) << "the first update reports the keyboard attached";
    scripted->set_key(di::DIK_LEFT, true);
    EXPECT_EQ(frame(), (Heard{"4/0/203=128", "4/1/203=128"}));
    // The key is still down, but the value stays 128, and only a change of value makes an event.
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(frame().empty());
    scripted->set_key(di::DIK_LEFT, false);
    EXPECT_EQ(frame(), (Heard{"4/0/203=0", "4/2/203=0"}));
}

TEST_F(InputDevicesTest, LosingTheFocusStopsKeysUntilTheKeyboardIsAcquiredAgain) {
    build();
    scripted->set_key(di::DIK_A, true);
    // The keyboard must read A as down in this frame: the release of A expected at the end is a
    // change from this stored value.
    frame();
    scripted->set_focus(false);
    // These two changes happen while the keyboard cannot be read. They are not lost, because the
    // first successful read afterwards compares the current state with the stored values.
    scripted->set_key(di::DIK_A, false);
    scripted->set_key(di::DIK_LEFT, true);
    // Drops the Acquire calls made so far, so that the count below covers just the two frames
    // without focus.
    scripted->clear_calls();
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(scripted->count("Acquire"), 2) << "one refused attempt a frame";

    scripted->set_focus(true);
    EXPECT_TRUE(frame().empty()) << "this frame acquires";
    EXPECT_EQ(frame(), (Heard{"4/0/30=0", "4/2/30=0", "4/0/203=128", "4/1/203=128"}));
}

TEST_F(InputDevicesTest, ReacquiringWhileInputStaysLostEndsTheFrame) {
    build();
    frame();
    // With both calls answering "input lost", a loop that waited for success would never return.
    // The bounds below accept from 2 to 8 attempts, so the retry limit may change within that
    // range without breaking the test.
    scripted->fail("GetDeviceState", di::DIERR_INPUTLOST, -1);
    scripted->fail("Acquire", di::DIERR_INPUTLOST, -1);
    scripted->clear_calls();
    scripted->set_key(di::DIK_LEFT, true);
    EXPECT_TRUE(frame().empty());
    const int attempts = scripted->count("Acquire");
    EXPECT_GE(attempts, 2) << "input lost is retried";
    EXPECT_LE(attempts, 8) << "but not without end";
}

TEST_F(InputDevicesTest, UnpluggingAndReplugging) {
    build();
    EXPECT_EQ(frame(), (Heard{"4/3/0=0"}));
    scripted->set_key(di::DIK_LEFT, true);
    frame();
    scripted->set_attached(false);
    // Left was down when the keyboard went away, yet only the detached event is expected and no
    // release.
    EXPECT_EQ(frame(), (Heard{"4/4/0=0"}));
    EXPECT_TRUE(frame().empty()) << "one detached event, not one a frame";
    EXPECT_FALSE(keyboard->attached());

    scripted->set_attached(true);
    scripted->set_key(di::DIK_LEFT, false);
    EXPECT_EQ(frame(), (Heard{"4/3/0=0"})) << "attached again; this frame acquires";
    // The release arrives one frame after the attached event. It can appear only because the value
    // 128 from before the unplugging was kept; a reset to 0 would leave no change to report.
    EXPECT_EQ(frame(), (Heard{"4/0/203=0", "4/2/203=0"}));
}

// Without DirectInput (or without its keyboard) nothing is called through an empty interface:
// the keyboard just stays silent, and the other devices work.
TEST_F(InputDevicesTest, KeyboardStaysSilentWhenDirectInputCannotBeCreated) {
    for (const char* failing : {"DirectInput8Create", "CreateDevice"}) {
        SCOPED_TRACE(failing);
        scripted->fail(failing, di::DIERR_GENERIC);
        // Constructed after the failure is set up, since the failing calls belong to creating the
        // object and its device.
        auto silent = std::make_shared<DXKeyboardInputDevice>(std::make_shared<DirectInputObject>(), &window);
        EXPECT_EQ(silent->device(), nullptr);
        InputSystem own;
        own.add_device(silent);
        own.add_device(mouse);
        auto context = own.create_context();
        context->subscribe({dk_dx_keyboard, et_attached, 0}, listener);
        context->subscribe({dk_win_mouse, et_pressed, 0}, listener);
        scripted->set_key(di::DIK_LEFT, true);
        mouse->post_input(WinMouseInputDevice::left_button, 1);
        own.update();
        // Activation must also cope with the missing device; reaching the next check shows that it
        // returned.
        silent->set_active(true);
        EXPECT_EQ(listener->take(), (Heard{"7/1/0=1"}));
        // The mouse is shared by both passes. Without this release its button would still hold 1,
        // and the press posted in the second pass would be no change and no event.
        mouse->post_input(WinMouseInputDevice::left_button, 0);
        own.update();
        listener->take();
    }
}

}  // namespace
}  // namespace orv::input_system_pc
