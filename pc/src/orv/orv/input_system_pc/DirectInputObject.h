#pragma once
#include "platform/direct_input/DirectInput.h"

namespace orv::input_system_pc {

// The process's DirectInput interface, shared by the devices made from it. Creation may fail
// (no interface); the devices then stay without events.
class DirectInputObject {
public:
    DirectInputObject();
    ~DirectInputObject();
    DirectInputObject(const DirectInputObject&) = delete;
    DirectInputObject& operator=(const DirectInputObject&) = delete;

    // Null when DirectInput could not be created.
    platform::direct_input::IDirectInput8A* direct_input() const { return m_direct_input; }

private:
    platform::direct_input::IDirectInput8A* m_direct_input = nullptr;  // one reference, ours
};

}  // namespace orv::input_system_pc
