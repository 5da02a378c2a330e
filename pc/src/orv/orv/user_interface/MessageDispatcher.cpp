#include "orv/user_interface/MessageDispatcher.h"

#include "orv/user_interface/Message.h"
#include "orv/user_interface/MessageHandler.h"

#include <cstdint>

namespace orv::user_interface {

MessageDispatcher::MessageDispatcher(UserInterfaceContext* context) : m_context(context), m_handlers(3) {}

MessageDispatcher::~MessageDispatcher() = default;

void MessageDispatcher::dispatch(const Message& message) {
    const auto code = static_cast<uint32_t>(message.code);  // negative codes become huge and drop out
    int index;
    if (code <= 7)
        index = 0;
    else if (code == mt_symbol)
        index = 1;
    else if (code <= mt_enter)
        index = 2;
    else
        return;
    if (!m_handlers[index])
        m_handlers[index] = MessageHandler::create(index, *this);
    // Held for the call: a handler outlives any change the message makes to the context.
    const std::shared_ptr<MessageHandler> handler = m_handlers[index];
    handler->handle(message);
}

}  // namespace orv::user_interface
