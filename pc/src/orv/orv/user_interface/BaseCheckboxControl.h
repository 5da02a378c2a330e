#pragma once
#include "orv/user_interface/BaseButtonControl.h"

#include <boost/function.hpp>

namespace orv::user_interface {

// A two-state box. `m_state` true draws the box empty, false draws it with its mark. A press
// that ends over the box flips the state and tells `m_state_callback` the state it had before.
class BaseCheckboxControl : public BaseButtonControl {
    ORV_TYPE_ID_DECLARE()

public:
    BaseCheckboxControl(std::string name, UserInterfaceContext* context);

    int32_t type_id() const override { return static_type_id(); }
    // Only while hovered (the press ended over the box): flips `m_state`, then the callback
    // with the state before the flip; then the button's release callback.
    void on_release() override;

    bool m_state = true;
    std::string m_label;  // kept, not drawn
    boost::function<void(bool)> m_state_callback;
};

}  // namespace orv::user_interface
