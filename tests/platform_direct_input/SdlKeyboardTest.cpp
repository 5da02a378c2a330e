/*
 * Tests the SDL keyboard behind the DirectInput interface: the mapping from scancodes to key
 * codes, and key and focus state built from SDL events. A test pushes synthetic events, pumps SDL,
 * then reads the result through Acquire and GetDeviceState, in that order. open_keyboard must come
 * before any push, since its first Acquire is what gets the backend following events. Much of the
 * checking concerns the latch that lets a short tap be seen by one read, and what clears it.
 */
#include "platform/direct_input/DirectInput.h"
#include "platform/direct_input/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform::direct_input {
namespace {

// The program's keyboard on a hidden SDL window (no focus until a test gives it), driven through
// SDL's event queue as the window's pump sees it.
class SdlKeyboardTest : public ::testing::Test {
protected:
    // Called by the tests that need a device instead of being SetUp, so the scancode test runs
    // without a video subsystem or window. Its ASSERTs return from here only, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void open_keyboard() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Each member is set as soon as its resource exists, so after an early return TearDown
        // gives back just what was made.
        m_video = true;
        m_window = SDL_CreateWindow("keyboard", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_native.sdl_window = m_window;
        set_backend(nullptr);  // the SDL one
        void* created = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &created, nullptr),
                  DI_OK);
        m_direct_input = static_cast<IDirectInput8A*>(created);
        ASSERT_EQ(m_direct_input->CreateDevice(GUID_SysKeyboard, &m_device, nullptr), DI_OK);
        ASSERT_EQ(m_device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        ASSERT_EQ(m_device->SetCooperativeLevel(&m_native, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DI_OK);
        // The backend follows SDL's events from the first thing it is asked.
        ASSERT_EQ(m_device->Acquire(), DIERR_OTHERAPPHASPRIO) << "a hidden window has no keyboard focus";
    }
    // Goes in reverse order of creation: the device and its parent are released while the window
    // they were given still exists, and the video subsystem is left last.
    void TearDown() override {
        if (m_device)
            m_device->Release();
        if (m_direct_input)
            m_direct_input->Release();
        if (m_window)
            SDL_DestroyWindow(m_window);
        if (m_video)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool m_video = false;
    SDL_Window* m_window = nullptr;
    window::NativeWindow m_native{};
    IDirectInput8A* m_direct_input = nullptr;
    IDirectInputDevice8A* m_device = nullptr;
};

// The expected codes are plain numbers, so a wrong DIK constant cannot hide a wrong mapping.
// Several keys share a base code and differ by 0x80: left Ctrl is 0x1D and right Ctrl 0x9D, Return
// is 28 (0x1C) and keypad Enter 0x9C. A scancode without a mapping gives 0.
TEST_F(SdlKeyboardTest, ScancodesMapToDirectInputKeyCodes) {
    const struct {
        SDL_Scancode scancode;
        int key;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
        {SDL_SCANCODE_RETURN, 28},    {SDL_SCANCODE_HOME, 199},     {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_LEFT, 203},     {SDL_SCANCODE_RIGHT, 205},    {SDL_SCANCODE_END, 207},
        {SDL_SCANCODE_DOWN, 208},     {SDL_SCANCODE_DELETE, 211},   {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_M, 0x32},       {SDL_SCANCODE_Q, 0x10},       {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_1, 0x02},       {SDL_SCANCODE_9, 0x0A},       {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_LSHIFT, 0x2A},  {SDL_SCANCODE_RSHIFT, 0x36},  {SDL_SCANCODE_LCTRL, 0x1D},
        {SDL_SCANCODE_RCTRL, 0x9D},   {SDL_SCANCODE_LALT, 0x38},    {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_F10, 0x44},     {SDL_SCANCODE_F11, 0x57},     {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_UNKNOWN, 0},    {SDL_SCANCODE_MUTE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_code_from_scancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

// repeat: SDL's own auto-repeat of a key held down.
void push_key(SDL_Window* window, SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    // SDL copies the event into its queue, so the local may go out of scope before the pump.
    SDL_PushEvent(&event);
}

// Only queues the event. SDL's own record of the focused window does not change, so a backend that
// asked SDL for the focus instead of following events would fail these tests.
void push_focus(SDL_Window* window, bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

TEST_F(SdlKeyboardTest, FollowsKeysAndFocusFromSdlsEvents) {
    // Stops the test if the setup failed; otherwise the null m_device would be dereferenced below.
    ASSERT_NO_FATAL_FAILURE(open_keyboard());
    SDL_Window* sdl_window = m_window;
    IDirectInputDevice8A* device = m_device;
    EXPECT_EQ(m_direct_input->GetDeviceStatus(GUID_SysKeyboard), DI_OK);

    push_focus(sdl_window, true);
    // These keys go down before the device is acquired and must still show in the first read. A is
    // pressed and released before that read, while LEFT and LSHIFT get no release.
    push_key(sdl_window, SDL_SCANCODE_LEFT, true);
    push_key(sdl_window, SDL_SCANCODE_A, true);
    push_key(sdl_window, SDL_SCANCODE_LSHIFT, true);
    push_key(sdl_window, SDL_SCANCODE_A, false);
    SDL_PumpEvents();
    ASSERT_EQ(device->Acquire(), DI_OK);
    BYTE keys[256];
    ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_LEFT], 0x80);
    EXPECT_EQ(keys[DIK_LSHIFT], 0x80);
    EXPECT_EQ(keys[DIK_A], 0x80) << "a tap between two polls reads as down once";
    ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_A], 0) << "and as released on the next poll";
    EXPECT_EQ(keys[DIK_LEFT], 0x80) << "a held key stays down";

    // This tap is never read before the focus goes. If its latch survived, A would show as a fresh
    // press once the focus is back.
    push_key(sdl_window, SDL_SCANCODE_A, true);
    push_key(sdl_window, SDL_SCANCODE_A, false);
    push_focus(sdl_window, false);
    SDL_PumpEvents();
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_INPUTLOST);
    push_focus(sdl_window, true);
    SDL_PumpEvents();
    ASSERT_EQ(device->Acquire(), DI_OK);
    ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_A], 0) << "a tap before the focus went is forgotten with the held keys";
    EXPECT_EQ(keys[DIK_LEFT], 0);
    // LEFT goes down and is not read before the focus leaves, so both its held state and its
    // unread press have to vanish.
    push_key(sdl_window, SDL_SCANCODE_LEFT, true);
    SDL_PumpEvents();

    push_focus(sdl_window, false);
    SDL_PumpEvents();
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_INPUTLOST);
    EXPECT_EQ(device->Acquire(), DIERR_OTHERAPPHASPRIO);

    push_focus(sdl_window, true);
    SDL_PumpEvents();
    ASSERT_EQ(device->Acquire(), DI_OK);
    ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_LEFT], 0) << "keys held when the focus went are forgotten";
}

// The game repeats a held key itself (Backspace in the name field), so SDL's auto-repeat events
// must not make a key read down any longer than its press and release do.
TEST_F(SdlKeyboardTest, AutoRepeatEventsDoNotLatchKeys) {
    ASSERT_NO_FATAL_FAILURE(open_keyboard());
    SDL_Window* sdl_window = m_window;
    IDirectInputDevice8A* device = m_device;
    push_focus(sdl_window, true);
    SDL_PumpEvents();
    ASSERT_EQ(device->Acquire(), DI_OK);

    // Each case: the events between two reads, then what the two reads see.
    const struct {
        const char* what;
        bool held_before;  // pressed and read as down before the events
        bool events[3];    // down, repeat, up
        BYTE first_read, second_read;
    } cases[] = {
        {"pressed, repeated and released", false, {true, true, true}, 0x80, 0},
        {"held, repeated and released", true, {false, true, true}, 0, 0},
        {"held and repeated", true, {false, true, false}, 0x80, 0x80},
        {"a repeat with no press before it", false, {false, true, false}, 0, 0},
    };
    BYTE keys[256];
    // In the first case the press latches, the repeat adds nothing and the release leaves the
    // latch for one read: 0x80, then 0. In the second the press was already read, so after the
    // release both reads give 0; a repeat that latched would turn the first into 0x80. In the last
    // a lone repeat must not put the key down at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.held_before) {
            push_key(sdl_window, SDL_SCANCODE_BACKSPACE, true);
            SDL_PumpEvents();
            // This read uses up the latch of the press. Without it, the first read after the
            // release would still report 0x80.
            ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
            ASSERT_EQ(keys[DIK_BACK], 0x80);
        }
        if (c.events[0])
            push_key(sdl_window, SDL_SCANCODE_BACKSPACE, true);
        if (c.events[1])
            push_key(sdl_window, SDL_SCANCODE_BACKSPACE, true, true);
        if (c.events[2])
            push_key(sdl_window, SDL_SCANCODE_BACKSPACE, false);
        SDL_PumpEvents();
        ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
        EXPECT_EQ(keys[DIK_BACK], c.first_read);
        ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
        EXPECT_EQ(keys[DIK_BACK], c.second_read);
        push_key(sdl_window, SDL_SCANCODE_BACKSPACE, false);  // every case ends with the key up
        SDL_PumpEvents();
        // The read drops any press still latched, so the next case starts with the key up and
        // nothing pending.
        ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    }
}

}  // namespace
}  // namespace platform::direct_input
