#pragma once
#include "orv/user_interface/BaseController.h"
#include "orv/user_interface/Message.h"

namespace orv::user_interface {

class UserInterfaceContext;

// Repeats the last posted key message while the key stays down: first after `m_first_delay`,
// then every `m_interval` seconds of frame time, at most once a frame. The input listener arms
// it with each key message it posts and disarms it when the key comes up.
class MessageRepeaterController : public BaseController {
public:
    explicit MessageRepeaterController(UserInterfaceContext* context) : m_context(context) {}

    // Arms (or re-arms) with a character or command message and restarts the delay. Any other
    // code is a caller's fault and raises.
    void start(const Message& message);
    // Disarms when `message` is the armed one (same code; for characters, same character).
    void stop(const Message& message);
    // Disarms whatever is armed (the window stopped being active).
    void disarm() { m_armed = nullptr; }
    // The message being repeated, or null.
    const Message* armed() const { return m_armed; }

    void update(float dt) override;

    float m_interval = 0.1f;      // seconds between repeats
    float m_first_delay = 0.75f;  // seconds before the first repeat

private:
    UserInterfaceContext* m_context;  // whose dispatcher receives the repeats
    Message m_command_message{mt_backspace};
    Message m_symbol_message{mt_symbol};
    Message* m_armed = nullptr;  // one of the two messages above
    float m_timer = 0.75f;       // seconds left until the next repeat
};

}  // namespace orv::user_interface
