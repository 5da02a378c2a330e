#include "orv/input_system_pc/DirectInputObject.h"

namespace orv::input_system_pc {

namespace di = platform::direct_input;

DirectInputObject::DirectInputObject() {
    void* created = nullptr;
    // A failure is not an error of the program: the keyboard then simply reports nothing.
    if (di::SUCCEEDED(di::DirectInput8Create(nullptr, di::DIRECTINPUT_VERSION, di::IID_IDirectInput8A, &created,
                                             nullptr)))
        m_direct_input = static_cast<di::IDirectInput8A*>(created);
}

DirectInputObject::~DirectInputObject() {
    if (m_direct_input)
        m_direct_input->Release();
}

}  // namespace orv::input_system_pc
