#pragma once
#include <memory>
#include <vector>

namespace orv::user_interface {

class MessageHandler;
class UserInterfaceContext;
struct Message;

// The one entry of every user-interface message of a window. Messages are delivered at once,
// with no queue: cursor messages (codes 0-7) walk the control tree, characters (8) go to the
// focused control, commands (9-22) reach the whole tree; other codes are dropped.
class MessageDispatcher {
public:
    explicit MessageDispatcher(UserInterfaceContext* context);
    ~MessageDispatcher();
    MessageDispatcher(const MessageDispatcher&) = delete;
    MessageDispatcher& operator=(const MessageDispatcher&) = delete;

    void dispatch(const Message& message);

    UserInterfaceContext* context() const { return m_context; }

private:
    UserInterfaceContext* m_context;                          // the owner
    std::vector<std::shared_ptr<MessageHandler>> m_handlers;  // cursor, symbol, command
};

}  // namespace orv::user_interface
