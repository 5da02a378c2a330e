#include "orv/user_interface/BaseSliderControl.h"

#include "orv/user_interface/Message.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(BaseSliderControl)

namespace {

// The thumb's centre cannot come nearer than this to either end of the track.
constexpr float k_track_end = 16.0f;

}  // namespace

BaseSliderControl::BaseSliderControl(std::string name, UserInterfaceContext* context)
    : BaseControl(std::move(name), context) {}

void BaseSliderControl::set_value(float value) {
    if (value < 0.0f)
        m_value = 0.0f;
    else if (value < 1.0f)
        m_value = value;
    else
        m_value = 1.0f;  // also NaN, which fails every comparison
}

void BaseSliderControl::on_cursor_message(const Message& message, int32_t state) {
    const bool dragging = message.code == mt_cursor_move && pressed();
    const bool pressing = message.code == mt_left_button_down && state == cs_target;
    if (!dragging && !pressing)
        return;
    set_value((static_cast<float>(message.x) - k_track_end) / (width() - 2.0f * k_track_end));
    if (m_value_callback) {
        const auto callback = m_value_callback;
        callback(m_value);
    }
}

}  // namespace orv::user_interface
