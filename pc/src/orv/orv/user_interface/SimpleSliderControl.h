#pragma once
#include "orv/user_interface/BaseSliderControl.h"

namespace orv::user_interface {

// The stock slider: an unnamed BaseSliderControl at 0.3 drawn by a SimpleSliderControlRenderable.
class SimpleSliderControl : public BaseSliderControl {
    ORV_TYPE_ID_DECLARE()

public:
    // The renderable is built on the context's render context.
    explicit SimpleSliderControl(UserInterfaceContext* context);

    int32_t type_id() const override { return static_type_id(); }
};

}  // namespace orv::user_interface
