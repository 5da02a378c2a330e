#pragma once
#include <memory>

namespace orv::user_interface {

class BaseControl;
class MessageDispatcher;
struct Message;

// Delivers one class of message. The dispatcher creates each handler on the first message of
// its class and keeps it.
class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual void handle(const Message& message) = 0;

    // 0: cursor messages, over the context's current root; 1: characters; 2: commands;
    // anything else: none.
    static std::shared_ptr<MessageHandler> create(int index, MessageDispatcher& dispatcher);
};

// Walks the tree from the topmost child with hit tests. Keeps the root it was created with.
class CursorMessageHandler final : public MessageHandler {
public:
    CursorMessageHandler(BaseControl* root, MessageDispatcher& dispatcher)
        : m_root(root), m_dispatcher(&dispatcher) {}
    void handle(const Message& message) override;

private:
    BaseControl* m_root;  // not owned
    MessageDispatcher* m_dispatcher;
};

// Gives a typed character to the focused control when that control is visible and enabled.
class SymbolMessageHandler final : public MessageHandler {
public:
    explicit SymbolMessageHandler(MessageDispatcher& dispatcher) : m_dispatcher(&dispatcher) {}
    void handle(const Message& message) override;

private:
    MessageDispatcher* m_dispatcher;
};

// Broadcasts a command to the whole tree of the context's root.
class CommandMessageHandler final : public MessageHandler {
public:
    explicit CommandMessageHandler(MessageDispatcher& dispatcher) : m_dispatcher(&dispatcher) {}
    void handle(const Message& message) override;

private:
    MessageDispatcher* m_dispatcher;
};

}  // namespace orv::user_interface
