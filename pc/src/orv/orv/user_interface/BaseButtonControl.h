#pragma once
#include "orv/user_interface/BaseControl.h"

#include <boost/function.hpp>

namespace orv::user_interface {

// Turns the hover and press bookkeeping of the cursor walk into callbacks and a click. A click
// is a left button released over the control (as target) while it is still pressed; a press that
// ends elsewhere gives `on_release` but no click.
//
// One click delivers: press (`on_press`, press callback), button down (button-down callback),
// then at the release over the control: click (renderable, click callback, `on_click`), button-up
// callback, and last `on_release` (release callback).
class BaseButtonControl : public BaseControl {
    ORV_TYPE_ID_DECLARE()

public:
    using Callback = boost::function<void()>;

    BaseButtonControl(std::string name, UserInterfaceContext* context);

    int32_t type_id() const override { return static_type_id(); }
    ControlPtr on_clone() const override;
    void on_cursor_message(const Message& message, int32_t state) override;
    void on_press() override;
    void on_release() override;
    void on_cursor_enter() override;
    void on_cursor_leave() override;

    // Runs after the click callback. Empty by default.
    virtual void on_click();

    void click();

    // Each may be empty. A clone keeps all but the button-up and button-down callbacks.
    Callback m_click_callback;
    Callback m_enter_callback;
    Callback m_leave_callback;
    Callback m_press_callback;
    Callback m_release_callback;
    Callback m_button_up_callback;
    Callback m_button_down_callback;

protected:
    BaseButtonControl(const BaseButtonControl& other);
};

}  // namespace orv::user_interface
