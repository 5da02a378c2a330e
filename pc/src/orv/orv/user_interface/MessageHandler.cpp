/*
 * Carries each message from the dispatcher to its receivers: cursor messages go through the root's
 * tree with a hit state, characters to the focused control, commands to the whole tree. The symbol
 * and command handlers look up their target in the context for each message, while the cursor
 * handler keeps the root it was given.
 */
#include "orv/user_interface/MessageHandler.h"

#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/MessageDispatcher.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "platform/cursors/Cursors.h"

namespace orv::user_interface {

std::shared_ptr<MessageHandler> MessageHandler::create(int index, MessageDispatcher& dispatcher) {
    switch (index) {
    case 0:
        // The raw root pointer is fixed here, so the root must be set before the first cursor
        // message and outlive the handler's use.
        return std::make_shared<CursorMessageHandler>(dispatcher.context()->root().get(), dispatcher);
    case 1:
        return std::make_shared<SymbolMessageHandler>(dispatcher);
    case 2:
        return std::make_shared<CommandMessageHandler>(dispatcher);
    default:
        return nullptr;
    }
}

void CursorMessageHandler::handle(const Message& message) {
    if (message.code < 0 || message.code > 7 || !m_root)
        return;
    if (!m_root->m_visible || !m_root->m_enabled)
        return;
    // The point is taken into the root's own space for the hit test alone; the message travels on
    // with its original coordinates.
    const auto q = BaseControl::Matrix::transform(
        {static_cast<float>(message.x), static_cast<float>(message.y), 0, 1}, m_root->inverse_transform());
    int32_t state = BaseControl::cs_not_target;
    if (m_root->contains_point({q.x, q.y})) {
        state = BaseControl::cs_target;
        // Re-applied on every message over the window, so the cursor survives anything else
        // that changed it meanwhile.
        const CursorManager* cursors = m_dispatcher->context()->cursor_manager().get();
        if (cursors && cursors->current_cursor())
            platform::cursors::set_cursor(cursors->current_cursor());
    }
    // Messages outside the root are passed on as well, marked cs_not_target.
    m_root->dispatch_cursor_message(message, state);
}

void SymbolMessageHandler::handle(const Message& message) {
    BaseControl* focused = m_dispatcher->context()->focused_control();
    if (focused && focused->m_visible && focused->m_enabled)
        focused->on_symbol(message);
}

void CommandMessageHandler::handle(const Message& message) {
    // The shared pointer keeps the root alive even if a command replaces it in the context during
    // the broadcast.
    const std::shared_ptr<BaseControl> root = m_dispatcher->context()->root();
    if (root)
        root->broadcast_command(message);
}

}  // namespace orv::user_interface
