#include "orv/base_game/CallbackAction.h"

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(CallbackAction)

CallbackAction::CallbackAction(Callback callback) : m_callback(std::move(callback)) {}

// Drops what the callback binds (often the screen that queued it) as soon as the action goes.
CallbackAction::~CallbackAction() {
    m_callback.clear();
}

void CallbackAction::execute() {
    m_callback();
}

}  // namespace orv::base_game
