#pragma once
#include "platform/com/Com.h"
#include "platform/window/NativeWindow.h"

#include <cstdint>
#include <memory>

// The DirectInput 8 calls the engine makes to poll the system keyboard, offered on SDL's keyboard.
// Names, results and key codes are DirectInput's: the state is 256 bytes indexed by DirectInput
// key code (DIK_*), 0x80 for a held key.
//
// The keyboard follows the foreground rule of a foreground, non-exclusive device: while its window
// lacks the keyboard focus it cannot be acquired (DIERR_OTHERAPPHASPRIO) and its state is refused
// (DIERR_INPUTLOST, once, after which the device is no longer acquired). Objects are reference
// counted like their Windows namesakes and are used from the main thread.
namespace platform::direct_input {

using com::BYTE;
using com::DWORD;
using com::GUID;
using com::HRESULT;
using com::IUnknown;
using com::REFIID;
using com::ULONG;
using com::WORD;
using window::HWND;
using HINSTANCE = void*;  // only accepted
using REFGUID = const GUID&;

inline constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

inline constexpr GUID IID_IDirectInput8A{0x6f6c6444, 0x0003, 0x0001, {}};
inline constexpr GUID GUID_SysKeyboard{0x6f6c6444, 0x0003, 0x0002, {}};
inline constexpr GUID GUID_SysKeyboardProduct{0x6f6c6444, 0x0003, 0x0003, {}};

// Results.
inline constexpr HRESULT DI_OK = 0;
inline constexpr HRESULT DI_NOTATTACHED = 1;  // GetDeviceStatus: the device is not plugged in
inline constexpr HRESULT DI_NOEFFECT = 1;     // Acquire and Unacquire: already so
inline constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000C);
inline constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001E);
inline constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AA);
inline constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047E);
inline constexpr HRESULT DIERR_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT DIERR_GENERIC = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT DIERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT DIERR_UNPLUGGED = static_cast<HRESULT>(0x80040209);

using com::FAILED;
using com::SUCCEEDED;

// Cooperative levels: one of exclusive or non-exclusive, and one of foreground or background.
inline constexpr DWORD DISCL_EXCLUSIVE = 0x1;
inline constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
inline constexpr DWORD DISCL_FOREGROUND = 0x4;
inline constexpr DWORD DISCL_BACKGROUND = 0x8;

inline constexpr DWORD DI8DEVTYPE_KEYBOARD = 0x13;

// Key codes (the set-1 scan codes; extended keys have 0x80 added).
enum : BYTE {
    DIK_ESCAPE = 0x01,
    DIK_1 = 0x02,  // DIK_2 .. DIK_9 follow
    DIK_0 = 0x0B,
    DIK_MINUS = 0x0C,
    DIK_EQUALS = 0x0D,
    DIK_BACK = 0x0E,
    DIK_TAB = 0x0F,
    DIK_Q = 0x10,
    DIK_W = 0x11,
    DIK_E = 0x12,
    DIK_R = 0x13,
    DIK_T = 0x14,
    DIK_Y = 0x15,
    DIK_U = 0x16,
    DIK_I = 0x17,
    DIK_O = 0x18,
    DIK_P = 0x19,
    DIK_LBRACKET = 0x1A,
    DIK_RBRACKET = 0x1B,
    DIK_RETURN = 0x1C,
    DIK_LCONTROL = 0x1D,
    DIK_A = 0x1E,
    DIK_S = 0x1F,
    DIK_D = 0x20,
    DIK_F = 0x21,
    DIK_G = 0x22,
    DIK_H = 0x23,
    DIK_J = 0x24,
    DIK_K = 0x25,
    DIK_L = 0x26,
    DIK_SEMICOLON = 0x27,
    DIK_APOSTROPHE = 0x28,
    DIK_GRAVE = 0x29,
    DIK_LSHIFT = 0x2A,
    DIK_BACKSLASH = 0x2B,
    DIK_Z = 0x2C,
    DIK_X = 0x2D,
    DIK_C = 0x2E,
    DIK_V = 0x2F,
    DIK_B = 0x30,
    DIK_N = 0x31,
    DIK_M = 0x32,
    DIK_COMMA = 0x33,
    DIK_PERIOD = 0x34,
    DIK_SLASH = 0x35,
    DIK_RSHIFT = 0x36,
    DIK_MULTIPLY = 0x37,
    DIK_LMENU = 0x38,
    DIK_SPACE = 0x39,
    DIK_CAPITAL = 0x3A,
    DIK_F1 = 0x3B,  // DIK_F2 .. DIK_F10 follow
    DIK_F10 = 0x44,
    DIK_NUMLOCK = 0x45,
    DIK_SCROLL = 0x46,
    DIK_NUMPAD7 = 0x47,
    DIK_NUMPAD8 = 0x48,
    DIK_NUMPAD9 = 0x49,
    DIK_SUBTRACT = 0x4A,
    DIK_NUMPAD4 = 0x4B,
    DIK_NUMPAD5 = 0x4C,
    DIK_NUMPAD6 = 0x4D,
    DIK_ADD = 0x4E,
    DIK_NUMPAD1 = 0x4F,
    DIK_NUMPAD2 = 0x50,
    DIK_NUMPAD3 = 0x51,
    DIK_NUMPAD0 = 0x52,
    DIK_DECIMAL = 0x53,
    DIK_OEM_102 = 0x56,
    DIK_F11 = 0x57,
    DIK_F12 = 0x58,
    DIK_NUMPADENTER = 0x9C,
    DIK_RCONTROL = 0x9D,
    DIK_DIVIDE = 0xB5,
    DIK_SYSRQ = 0xB7,
    DIK_RMENU = 0xB8,
    DIK_PAUSE = 0xC5,
    DIK_HOME = 0xC7,
    DIK_UP = 0xC8,
    DIK_PRIOR = 0xC9,
    DIK_LEFT = 0xCB,
    DIK_RIGHT = 0xCD,
    DIK_END = 0xCF,
    DIK_DOWN = 0xD0,
    DIK_NEXT = 0xD1,
    DIK_INSERT = 0xD2,
    DIK_DELETE = 0xD3,
    DIK_LWIN = 0xDB,
    DIK_RWIN = 0xDC,
    DIK_APPS = 0xDD,
};

// The layout of a device's state. Only the keyboard's exists here: 256 bytes, one a key.
struct DIDATAFORMAT {
    DWORD dwSize = sizeof(DIDATAFORMAT);
    DWORD dwObjSize = 0;
    DWORD dwFlags = 0;
    DWORD dwDataSize = 0;
    DWORD dwNumObjs = 0;
    const void* rgodf = nullptr;
};
extern const DIDATAFORMAT c_dfDIKeyboard;

// A device's identity, laid out as on 32-bit Windows (580 bytes); dwSize must be set to that.
struct DIDEVICEINSTANCEA {
    DWORD dwSize = 0;
    GUID guidInstance;
    GUID guidProduct;
    DWORD dwDevType = 0;
    char tszInstanceName[260] = {};
    char tszProductName[260] = {};
    GUID guidFFDriver;
    WORD wUsagePage = 0;
    WORD wUsage = 0;
};
static_assert(sizeof(DIDEVICEINSTANCEA) == 580);

class IDirectInputDevice8A : public IUnknown {
public:
    // Accepted only while not acquired.
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    // `size` must be the data format's size (256 for the keyboard).
    virtual HRESULT GetDeviceState(DWORD size, void* data) = 0;
    virtual HRESULT GetDeviceInfo(DIDEVICEINSTANCEA* info) = 0;
};

class IDirectInput8A : public IUnknown {
public:
    // Only GUID_SysKeyboard exists; `outer` must be null.
    virtual HRESULT CreateDevice(REFGUID device, IDirectInputDevice8A** created, IUnknown* outer) = 0;
    // DI_OK when the device with this instance identifier is plugged in, DI_NOTATTACHED otherwise.
    virtual HRESULT GetDeviceStatus(REFGUID instance) = 0;
};

// `interface_id` must be IID_IDirectInput8A and `version` DIRECTINPUT_VERSION; on success `*created`
// is an IDirectInput8A* carrying one reference.
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID interface_id, void** created, IUnknown* outer);

// Where the keyboard comes from. The program reads SDL's keyboard; tests install a scripted one.
// A DirectInput object keeps the backend that was installed when it was created, and so do its
// devices.
class Backend {
public:
    virtual ~Backend() = default;

    // Each DirectInput call asks this first, with its name ("DirectInput8Create", "Acquire", ...):
    // a failure result is returned by the call, which then does nothing else.
    virtual HRESULT enter(const char* /*method*/) { return DI_OK; }
    // Whether keyboard input goes to `window` now (null: to any window of the program).
    virtual bool has_focus(HWND window) = 0;
    virtual bool keyboard_attached() = 0;
    // The keyboard's state: 0x80 for each held key, 0 for the others.
    virtual void read_keyboard(BYTE (&keys)[256]) = 0;
};

// The backend in use; the SDL one until `set_backend` installs another.
Backend& backend();
// Installs `backend` (null restores SDL) for DirectInput objects created from now on, and returns
// the one it replaces.
std::shared_ptr<Backend> set_backend(std::shared_ptr<Backend> backend);

}  // namespace platform::direct_input
