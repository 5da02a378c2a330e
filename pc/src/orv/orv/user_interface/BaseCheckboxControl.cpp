/*
 * Flips the box's state when a press ends while the box is hovered, reports the earlier state, and
 * then lets the button run its release callback.
 */
#include "orv/user_interface/BaseCheckboxControl.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(BaseCheckboxControl)

BaseCheckboxControl::BaseCheckboxControl(std::string name, UserInterfaceContext* context)
    : BaseButtonControl(name, context), m_label(std::move(name)) {}

void BaseCheckboxControl::on_release() {
    if (hovered()) {
        const bool before = m_state;
        m_state = !m_state;
        if (m_state_callback) {
            const auto callback = m_state_callback;  // it may replace itself
            callback(before);
        }
    }
    BaseButtonControl::on_release();
}

}  // namespace orv::user_interface
