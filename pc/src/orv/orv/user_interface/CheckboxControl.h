#pragma once
#include "orv/user_interface/BaseCheckboxControl.h"

namespace orv::user_interface {

// The stock check box: an unnamed BaseCheckboxControl drawn by a SimpleCheckBoxRenderable from
// the user-interface atlas (50 x 50 pixels of art, whatever the control's size).
class CheckboxControl : public BaseCheckboxControl {
    ORV_TYPE_ID_DECLARE()

public:
    // The renderable is built on the context's render context.
    explicit CheckboxControl(UserInterfaceContext* context);

    int32_t type_id() const override { return static_type_id(); }
};

}  // namespace orv::user_interface
