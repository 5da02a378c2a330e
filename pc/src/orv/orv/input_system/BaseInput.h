#pragma once
#include <cstdint>

namespace orv::input_system {

class BaseInputDevice;

// One input of a device (a key, a button, an axis) with its last value.
class BaseInput {
public:
    explicit BaseInput(int32_t id) : m_id(id) {}
    virtual ~BaseInput() = default;

    // Called after the value became `value` and the changed event went out; adds what this kind
    // of input reports beyond the change.
    virtual void on_changed(int32_t value, BaseInputDevice& device) = 0;

    int32_t id() const { return m_id; }

    int32_t m_value = 0;

private:
    int32_t m_id;
};

// Keys and buttons: each change also reports pressed (any value but 0) or released (0).
class DiscreteInput final : public BaseInput {
public:
    using BaseInput::BaseInput;
    void on_changed(int32_t value, BaseInputDevice& device) override;
};

// Axes: the changed event says it all.
class AnalogInput final : public BaseInput {
public:
    using BaseInput::BaseInput;
    void on_changed(int32_t, BaseInputDevice&) override {}
};

}  // namespace orv::input_system
