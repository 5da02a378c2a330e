#include "orv/user_interface/MessageRepeaterController.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/UserInterfaceContext.h"

namespace orv::user_interface {

namespace {

// A refused message is reported with fixed source and line values (41 for start, 69 for stop), so
// crash reports name the same place whatever build produced them.
constexpr const char* k_source = "MessageRepeaterController";
constexpr int k_start_line = 41;
constexpr int k_stop_line = 69;
constexpr const char* k_not_repeatable = "Non repeateble message";

}  // namespace

void MessageRepeaterController::start(const Message& message) {
    if (message.code == mt_symbol) {
        m_symbol_message.character = message.character;
        m_armed = &m_symbol_message;
    } else if (message.code >= mt_backspace && message.code <= mt_enter) {
        m_command_message.code = message.code;
        m_armed = &m_command_message;
    } else {
        throw_unreachable(k_source, k_start_line, k_not_repeatable);
    }
    m_timer = m_first_delay;
}

void MessageRepeaterController::stop(const Message& message) {
    if (message.code < mt_symbol || message.code > mt_enter)
        throw_unreachable(k_source, k_stop_line, k_not_repeatable);
    if (!m_armed || m_armed->code != message.code)
        return;
    if (message.code == mt_symbol && m_armed->character != message.character)
        return;
    m_armed = nullptr;
}

void MessageRepeaterController::update(float dt) {
    if (!m_armed)
        return;
    m_timer -= dt;
    if (m_timer <= 0) {
        // Restarts from the full interval, not from the overshoot: a long frame gives one repeat.
        m_timer = m_interval;
        const Message repeat = *m_armed;  // the dispatch may re-arm or disarm
        if (m_context)
            m_context->dispatcher().dispatch(repeat);
    }
}

}  // namespace orv::user_interface
