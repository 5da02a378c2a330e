/*
 * Implements the keyboard part of DirectInput 8 on top of a replaceable Backend.
 * DirectInput8Create takes the shared backend and gives it to a DirectInput object, which passes
 * it on to each KeyboardDevice it creates. The interface methods first call the backend's enter
 * and return its error if it fails, before they look at arguments or state. A device needs
 * SetDataFormat before Acquire, and Acquire before GetDeviceState.
 */
#include "platform/direct_input/DirectInput.h"

#include "platform/com/ComObject.h"
#include "platform/common/InstalledBackend.h"
#include "platform/direct_input/SdlBackend.h"

#include <cstring>
#include <utility>

namespace platform::direct_input {

namespace {

using Installed = common::InstalledBackend<Backend, SdlBackend>;

// Ties together c_dfDIKeyboard, SetDataFormat and GetDeviceState, which must agree on one byte per
// key.
constexpr DWORD k_keyboard_state_size = 256;

// m_has_format and m_acquired carry the device's state between calls. The format and cooperative
// level can change only while the device is not acquired.
class KeyboardDevice final : public com::ComObject<IDirectInputDevice8A> {
public:
    explicit KeyboardDevice(std::shared_ptr<Backend> backend) : m_backend(std::move(backend)) {}

    HRESULT SetDataFormat(const DIDATAFORMAT* format) override {
        if (HRESULT result = m_backend->enter("SetDataFormat"); FAILED(result))
            return result;
        // Only the data size is checked; the object table is not read, and c_dfDIKeyboard leaves
        // it null.
        if (format == nullptr || format->dwDataSize != k_keyboard_state_size)
            return DIERR_INVALIDPARAM;
        if (m_acquired)
            return DIERR_ACQUIRED;
        m_has_format = true;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
        if (HRESULT result = m_backend->enter("SetCooperativeLevel"); FAILED(result))
            return result;
        const DWORD exclusivity = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
        const DWORD ground = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
        // Exactly one flag of each pair is required. Flags 6 split into 2 (non-exclusive) and 4
        // (foreground) and pass; 2 alone leaves ground at 0 and is refused.
        if (exclusivity == 0 || exclusivity == (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE) || ground == 0 ||
            ground == (DISCL_FOREGROUND | DISCL_BACKGROUND))
            return DIERR_INVALIDPARAM;
        if (m_acquired)
            return DIERR_ACQUIRED;
        m_window = window;
        m_foreground = (ground == DISCL_FOREGROUND);
        return DI_OK;
    }

    HRESULT Acquire() override {
        if (HRESULT result = m_backend->enter("Acquire"); FAILED(result))
            return result;
        if (!m_has_format)
            return DIERR_INVALIDPARAM;
        // Comes before the keyboard and focus checks, so a device that has lost focus still
        // answers DI_NOEFFECT until GetDeviceState notices the loss.
        if (m_acquired)
            return DI_NOEFFECT;
        if (!m_backend->keyboard_attached())
            return DIERR_UNPLUGGED;
        // Never DIERR_INPUTLOST here: callers retry acquiring for as long as they get that one.
        if (!focused())
            return DIERR_OTHERAPPHASPRIO;
        m_acquired = true;
        return DI_OK;
    }

    HRESULT Unacquire() override {
        if (HRESULT result = m_backend->enter("Unacquire"); FAILED(result))
            return result;
        if (!m_acquired)
            return DI_NOEFFECT;
        m_acquired = false;
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, void* data) override {
        if (HRESULT result = m_backend->enter("GetDeviceState"); FAILED(result))
            return result;
        if (data == nullptr || size != k_keyboard_state_size)
            return DIERR_INVALIDPARAM;
        if (!m_acquired)
            return DIERR_NOTACQUIRED;
        // Loss is discovered only by reading. The first read afterwards returns DIERR_INPUTLOST;
        // later ones return DIERR_NOTACQUIRED until Acquire succeeds.
        if (!m_backend->keyboard_attached() || !focused()) {
            // The window lost the keyboard (or the keyboard went away): the device must be
            // acquired again before it reads anything.
            m_acquired = false;
            return DIERR_INPUTLOST;
        }
        // Starts zeroed, so a key the backend does not write reads as up.
        BYTE keys[k_keyboard_state_size] = {};
        m_backend->read_keyboard(keys);
        std::memcpy(data, keys, sizeof(keys));
        return DI_OK;
    }

    HRESULT GetDeviceInfo(DIDEVICEINSTANCEA* info) override {
        if (HRESULT result = m_backend->enter("GetDeviceInfo"); FAILED(result))
            return result;
        // The caller must fill in dwSize first; the check keeps the writes below from running past
        // a smaller structure.
        if (info == nullptr || info->dwSize != sizeof(DIDEVICEINSTANCEA))
            return DIERR_INVALIDPARAM;
        *info = DIDEVICEINSTANCEA{};
        // The assignment above cleared the caller's dwSize, so it has to be set again.
        info->dwSize = sizeof(DIDEVICEINSTANCEA);
        info->guidInstance = GUID_SysKeyboard;
        info->guidProduct = GUID_SysKeyboardProduct;
        info->dwDevType = DI8DEVTYPE_KEYBOARD;
        std::strcpy(info->tszInstanceName, "Keyboard");
        std::strcpy(info->tszProductName, "Keyboard");
        return DI_OK;
    }

private:
    // A background device never asks about focus. That is also the starting state, so a device
    // without a cooperative level can be acquired while its window is inactive.
    bool focused() const { return !m_foreground || m_backend->has_focus(m_window); }

    std::shared_ptr<Backend> m_backend;
    HWND m_window = nullptr;
    bool m_foreground = false;
    bool m_has_format = false;
    bool m_acquired = false;
};

class DirectInput final : public com::ComObject<IDirectInput8A> {
public:
    explicit DirectInput(std::shared_ptr<Backend> backend) : m_backend(std::move(backend)) {}

    HRESULT CreateDevice(REFGUID device, IDirectInputDevice8A** created, IUnknown* outer) override {
        if (HRESULT result = m_backend->enter("CreateDevice"); FAILED(result))
            return result;
        if (created == nullptr)
            return DIERR_INVALIDPARAM;
        *created = nullptr;
        // From here on a failure leaves *created null, so the caller never sees a stale pointer.
        if (outer != nullptr)
            return DIERR_NOAGGREGATION;
        if (!(device == GUID_SysKeyboard))
            return DIERR_DEVICENOTREG;
        *created = new KeyboardDevice(m_backend);
        return DI_OK;
    }

    HRESULT GetDeviceStatus(REFGUID instance) override {
        if (HRESULT result = m_backend->enter("GetDeviceStatus"); FAILED(result))
            return result;
        if (!(instance == GUID_SysKeyboard))
            return DIERR_DEVICENOTREG;
        return m_backend->keyboard_attached() ? DI_OK : DI_NOTATTACHED;
    }

private:
    std::shared_ptr<Backend> m_backend;
};

}  // namespace

const DIDATAFORMAT c_dfDIKeyboard{sizeof(DIDATAFORMAT), 0, 0, k_keyboard_state_size, 0, nullptr};

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID interface_id, void** created, IUnknown* outer) {
    if (created == nullptr)
        return DIERR_INVALIDPARAM;
    *created = nullptr;
    // The local shared_ptr keeps this backend alive for the whole call, even if set_backend
    // installs another meanwhile.
    std::shared_ptr<Backend> chosen = Installed::shared();
    if (HRESULT result = chosen->enter("DirectInput8Create"); FAILED(result))
        return result;
    if (outer != nullptr)
        return DIERR_NOAGGREGATION;
    if (version != DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    // The caller gets the result through a void pointer and will use it as this interface, hence
    // the exact match here and the cast to IDirectInput8A below.
    if (!(interface_id == IID_IDirectInput8A))
        return DIERR_NOINTERFACE;
    *created = static_cast<IDirectInput8A*>(new DirectInput(std::move(chosen)));
    return DI_OK;
}

Backend& backend() {
    return Installed::get();
}

// Affects only objects created afterwards; existing ones hold their own shared_ptr and stay with
// the backend they were made with.
std::shared_ptr<Backend> set_backend(std::shared_ptr<Backend> backend) {
    return Installed::set(std::move(backend));
}

}  // namespace platform::direct_input
