#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace orv::input_system {

class BaseInputDevice;

// The devices of one input system, in the order they were added (the order they update in).
class InputDeviceManager {
public:
    void add(std::shared_ptr<BaseInputDevice> device) { m_devices.push_back(std::move(device)); }
    const std::vector<std::shared_ptr<BaseInputDevice>>& devices() const { return m_devices; }

private:
    std::vector<std::shared_ptr<BaseInputDevice>> m_devices;
};

}  // namespace orv::input_system
