/*
 * Checks the DirectInput 8 keyboard objects against a ScriptedBackend that each test steers by
 * hand. A test sets focus, plug or key state on the backend, then expects an exact result code or
 * key byte from the interface calls. The fixture installs the backend before creating the objects
 * and puts the former one back after releasing them. Tests that need a working device call prepare
 * first, because Acquire is refused until a data format is set.
 */
#include "platform/direct_input/DirectInput.h"
#include "platform/direct_input/ScriptedBackend.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform::direct_input {
namespace {

// A DirectInput object and its keyboard, made on a scripted backend, released at the end.
class DirectInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend must go in before DirectInput8Create: objects keep the one they were made
        // under, so a later switch would leave them deaf to `keyboard`.
        m_previous = set_backend(keyboard);
        void* created = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &created, nullptr), DI_OK);
        direct_input = static_cast<IDirectInput8A*>(created);
        ASSERT_EQ(direct_input->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so either pointer may
        // still be null here.
        if (device)
            device->Release();
        if (direct_input)
            direct_input->Release();
        set_backend(m_previous);
    }
    // Data format and foreground cooperation with `window`, as the engine prepares the keyboard.
    void prepare(HWND window) {
        // A failed ASSERT returns from this helper only; the calling test runs on, already marked
        // as failed.
        ASSERT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        ASSERT_EQ(device->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DI_OK);
    }

    std::shared_ptr<ScriptedBackend> keyboard = std::make_shared<ScriptedBackend>();
    IDirectInput8A* direct_input = nullptr;
    IDirectInputDevice8A* device = nullptr;
    window::NativeWindow ours, theirs;

private:
    std::shared_ptr<Backend> m_previous;
};

TEST_F(DirectInputTest, ForegroundKeyboardReadsOnlyWhileItsWindowHasTheFocus) {
    prepare(&ours);
    keyboard->set_focus_window(&theirs);
    EXPECT_EQ(device->Acquire(), DIERR_OTHERAPPHASPRIO);
    BYTE keys[256];
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_NOTACQUIRED);

    keyboard->set_focus_window(&ours);
    keyboard->set_key(DIK_LEFT, true);
    EXPECT_EQ(device->Acquire(), DI_OK);
    // DI_NOEFFECT is a success code too, so only an exact comparison tells a repeated Acquire from
    // the first one.
    EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
    ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_LEFT], 0x80);
    EXPECT_EQ(keys[DIK_RIGHT], 0);

    // Losing the focus loses the device once; acquiring is refused, never "input lost", until the
    // focus comes back.
    keyboard->set_focus(false);
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_INPUTLOST);
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_NOTACQUIRED);
    EXPECT_EQ(device->Acquire(), DIERR_OTHERAPPHASPRIO);
    keyboard->set_focus(true);
    EXPECT_EQ(device->Acquire(), DI_OK);
    EXPECT_EQ(device->Unacquire(), DI_OK);
    EXPECT_EQ(device->Unacquire(), DI_NOEFFECT);
}

TEST_F(DirectInputTest, InfoAndStatusFollowThePlug) {
    prepare(&ours);
    DIDEVICEINSTANCEA info;
    info.dwSize = sizeof(info);
    ASSERT_EQ(device->GetDeviceInfo(&info), DI_OK);
    // The low byte of dwDevType holds the device type; the byte above it holds the subtype and is
    // masked off.
    EXPECT_EQ(info.dwDevType & 0xFF, DI8DEVTYPE_KEYBOARD);
    EXPECT_EQ(direct_input->GetDeviceStatus(info.guidInstance), DI_OK);
    ASSERT_EQ(device->Acquire(), DI_OK);

    keyboard->set_attached(false);
    BYTE keys[256];
    EXPECT_EQ(direct_input->GetDeviceStatus(info.guidInstance), DI_NOTATTACHED);
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_INPUTLOST);
    EXPECT_EQ(device->Acquire(), DIERR_UNPLUGGED);

    // prepare is not called again: the data format and cooperative level outlive the unplugging,
    // and a new Acquire is enough.
    keyboard->set_attached(true);
    EXPECT_EQ(direct_input->GetDeviceStatus(info.guidInstance), DI_OK);
    EXPECT_EQ(device->Acquire(), DI_OK);
}

TEST_F(DirectInputTest, RefusesCallsItCannotServe) {
    BYTE keys[256];
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM) << "no data format yet";

    DIDATAFORMAT mouse_sized = c_dfDIKeyboard;
    // Only the size differs from the accepted format: 16 bytes of state instead of 256.
    mouse_sized.dwDataSize = 16;
    EXPECT_EQ(device->SetDataFormat(&mouse_sized), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetDataFormat(nullptr), DIERR_INVALIDPARAM);
    // A level needs exactly one of foreground and background, and exactly one of exclusive and
    // non-exclusive. These leave out one or both choices, or make one of them twice.
    const DWORD bad_levels[] = {0, DISCL_FOREGROUND, DISCL_NONEXCLUSIVE,
                                DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NONEXCLUSIVE,
                                DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND};
    for (DWORD level : bad_levels)
        EXPECT_EQ(device->SetCooperativeLevel(&ours, level), DIERR_INVALIDPARAM) << level;

    prepare(&ours);
    ASSERT_EQ(device->Acquire(), DI_OK);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
    EXPECT_EQ(device->GetDeviceState(255, keys), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->GetDeviceState(256, nullptr), DIERR_INVALIDPARAM);
    DIDEVICEINSTANCEA info;
    info.dwSize = 0;
    EXPECT_EQ(device->GetDeviceInfo(&info), DIERR_INVALIDPARAM);
    EXPECT_EQ(direct_input->GetDeviceStatus(IID_IDirectInput8A), DIERR_DEVICENOTREG);

    // Starts as a non-null junk pointer, never dereferenced, so the null check below proves that
    // the failed call cleared it.
    IDirectInputDevice8A* other = reinterpret_cast<IDirectInputDevice8A*>(&info);
    EXPECT_EQ(direct_input->CreateDevice(GUID_SysKeyboardProduct, &other, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(other, nullptr);

    void* created = &info;
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &created, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, GUID_SysKeyboard, &created, nullptr), DIERR_NOINTERFACE);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, nullptr, nullptr), DIERR_INVALIDPARAM);
}

// Objects made under one backend keep it when a test installs another.
TEST_F(DirectInputTest, ObjectsKeepTheBackendTheyWereMadeWith) {
    auto later = std::make_shared<ScriptedBackend>();
    auto previous = set_backend(later);
    prepare(&ours);
    // prepare ran after the switch, yet its call was recorded by the first backend and nothing
    // reached `later`.
    EXPECT_EQ(keyboard->count("SetDataFormat"), 1);
    EXPECT_TRUE(later->calls().empty());
    set_backend(previous);
}

}  // namespace
}  // namespace platform::direct_input
