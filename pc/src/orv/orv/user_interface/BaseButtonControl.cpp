/*
 * Maps the cursor walk's messages and its hover and press hooks onto the button's callbacks, and
 * raises a click when the left button comes up over a target that is still pressed. Callbacks go
 * through `call`, which skips empty ones.
 */
#include "orv/user_interface/BaseButtonControl.h"

#include "orv/user_interface/BaseButtonControlRenderable.h"
#include "orv/user_interface/Message.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(BaseButtonControl)

namespace {

// Runs a copy: the callback may replace itself (or destroy the button) while it runs.
void call(const BaseButtonControl::Callback& callback) {
    if (callback) {
        const BaseButtonControl::Callback copy = callback;
        copy();
    }
}

}  // namespace

BaseButtonControl::BaseButtonControl(std::string name, UserInterfaceContext* context)
    : BaseControl(std::move(name), context) {}

BaseButtonControl::BaseButtonControl(const BaseButtonControl& other)
    : BaseControl(other),
      m_click_callback(other.m_click_callback),
      m_enter_callback(other.m_enter_callback),
      m_leave_callback(other.m_leave_callback),
      m_press_callback(other.m_press_callback),
      m_release_callback(other.m_release_callback) {}

BaseControl::ControlPtr BaseButtonControl::on_clone() const {
    return ControlPtr(new BaseButtonControl(*this));
}

void BaseButtonControl::on_cursor_message(const Message& message, int32_t state) {
    if (state != cs_target)
        return;
    if (message.code == mt_left_button_up) {
        // The base clears the pressed state only after this handler returns; clearing it earlier
        // would lose the click.
        if (pressed())
            click();
        call(m_button_up_callback);
    } else if (message.code == mt_left_button_down) {
        call(m_button_down_callback);
    }
}

void BaseButtonControl::click() {
    // The cast gives null when there is no renderable or it is of a kind without `on_click`; the
    // callback and the hook still run.
    if (auto* renderable = dynamic_cast<BaseButtonControlRenderable*>(this->renderable().get()))
        renderable->on_click();
    call(m_click_callback);
    on_click();
}

void BaseButtonControl::on_click() {}
void BaseButtonControl::on_press() {
    call(m_press_callback);
}
void BaseButtonControl::on_release() {
    call(m_release_callback);
}
void BaseButtonControl::on_cursor_enter() {
    call(m_enter_callback);
}
void BaseButtonControl::on_cursor_leave() {
    call(m_leave_callback);
}

}  // namespace orv::user_interface
