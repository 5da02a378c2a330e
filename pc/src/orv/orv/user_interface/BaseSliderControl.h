#pragma once
#include "orv/user_interface/BaseControl.h"

#include <boost/function.hpp>

namespace orv::user_interface {

// A horizontal value slider: a press on it, or a drag while it stays pressed, sets `m_value` from
// the cursor's x in the slider's own space, with 16 pixels of track end on each side.
class BaseSliderControl : public BaseControl {
    ORV_TYPE_ID_DECLARE()

public:
    BaseSliderControl(std::string name, UserInterfaceContext* context);

    int32_t type_id() const override { return static_type_id(); }
    // Left button down as target, or any cursor move while pressed: (x - 16) / (width - 32),
    // held to [0, 1], becomes the value; then `m_value_callback` with it.
    void on_cursor_message(const Message& message, int32_t state) override;

    // `value` held to [0, 1]: below 0 gives 0; 1 or more, and NaN, give 1. No callback.
    void set_value(float value);
    float value() const { return m_value; }

    boost::function<void(float)> m_value_callback;

private:
    float m_value = 0.3f;
};

}  // namespace orv::user_interface
