#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"

#include "orv/sound_system/BaseListener.h"
#include "orv/sound_system_dx8_pc/Listener.h"
#include "orv/sound_system_dx8_pc/Sound2D.h"
#include "orv/sound_system_dx8_pc/Sound3D.h"

namespace orv::sound_system_dx8_pc {

namespace ds = platform::direct_sound;

DX8SoundDevice::DX8SoundDevice(ds::HWND window, bool is_3d_enabled)
    : DXSoundDevice(is_3d_enabled), m_window(window) {
    init();
}

DX8SoundDevice::~DX8SoundDevice() {
    // The listener object only borrows the interface: drop it first, then give the interface back so
    // the primary buffer it holds ends with the device.
    set_listener(nullptr);
    if (m_listener_interface)
        m_listener_interface->Release();
    if (m_direct_sound)
        m_direct_sound->Release();
}

// Every failure returns quietly and leaves the rest undone.
void DX8SoundDevice::init() {
    if (ds::FAILED(ds::DirectSoundCreate8(nullptr, &m_direct_sound, nullptr)))
        return;
    if (ds::FAILED(m_direct_sound->SetCooperativeLevel(m_window, ds::DSSCL_PRIORITY)))
        return;
    if (!is_3d_enabled())
        return;

    ds::DSBUFFERDESC description;
    description.dwSize = ds::k_buffer_description_size;
    description.dwFlags = ds::DSBCAPS_PRIMARYBUFFER | ds::DSBCAPS_LOCSOFTWARE | ds::DSBCAPS_CTRL3D;
    ds::IDirectSoundBuffer* primary = nullptr;
    if (ds::FAILED(m_direct_sound->CreateSoundBuffer(&description, &primary, nullptr)))
        return;
    m_listener_interface = nullptr;
    if (ds::FAILED(primary->QueryInterface(ds::IID_IDirectSound3DListener,
                                           reinterpret_cast<void**>(&m_listener_interface)))) {
        m_listener_interface = nullptr;
        primary->Release();
        return;
    }
    // Nothing is sent yet: DirectSound's listener defaults equal the listener's initial values.
    set_listener(std::make_shared<Listener>(m_listener_interface));
    primary->Release();  // the listener interface keeps the primary buffer alive
}

std::shared_ptr<sound_system::BaseSound2D> DX8SoundDevice::create_sound_2d() {
    return std::make_shared<Sound2D>(this, 1);
}

std::shared_ptr<sound_system::BaseSound3D> DX8SoundDevice::create_sound_3d_at(
    const mathematics::Vector3<float>& position) {
    if (const auto hearer = listener())
        hearer->set_position(position);
    return create_sound_3d();
}

std::shared_ptr<sound_system::BaseSound3D> DX8SoundDevice::create_sound_3d() {
    if (!is_3d_enabled())
        return nullptr;
    return std::make_shared<Sound3D>(this, 1);
}

}  // namespace orv::sound_system_dx8_pc
