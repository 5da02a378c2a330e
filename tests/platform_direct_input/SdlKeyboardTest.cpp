#include "platform/direct_input/DirectInput.h"
#include "platform/direct_input/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform::direct_input {
namespace {

TEST(SdlKeyboardTest, ScancodesMapToDirectInputKeyCodes) {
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

void push_key(SDL_Window* window, SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

void push_focus(SDL_Window* window, bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

// The program's own keyboard, driven through SDL's event queue as the window's pump sees it.
TEST(SdlKeyboardTest, FollowsKeysAndFocusFromSdlsEvents) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* sdl_window = SDL_CreateWindow("keyboard", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(sdl_window, nullptr) << SDL_GetError();
    window::NativeWindow native{sdl_window};
    set_backend(nullptr);  // the SDL one

    void* created = nullptr;
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &created, nullptr), DI_OK);
    auto* direct_input = static_cast<IDirectInput8A*>(created);
    IDirectInputDevice8A* device = nullptr;
    ASSERT_EQ(direct_input->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
    ASSERT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(device->SetCooperativeLevel(&native, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DI_OK);
    EXPECT_EQ(direct_input->GetDeviceStatus(GUID_SysKeyboard), DI_OK);
    EXPECT_EQ(device->Acquire(), DIERR_OTHERAPPHASPRIO) << "a hidden window has no keyboard focus";

    push_focus(sdl_window, true);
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

    device->Release();
    direct_input->Release();
    SDL_DestroyWindow(sdl_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace platform::direct_input
