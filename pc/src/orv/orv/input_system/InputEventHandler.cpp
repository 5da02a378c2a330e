/*
 * Creates listener contexts; `m_current` holds its own reference, so the first context survives
 * being replaced in the map.
 */
#include "orv/input_system/InputEventHandler.h"

#include "orv/input_system/InputContext.h"

namespace orv::input_system {

std::shared_ptr<InputContext> InputEventHandler::create_context() {
    auto context = std::make_shared<InputContext>();
    if (m_contexts.empty())
        m_current = context;
    m_contexts[0] = context;
    return context;
}

}  // namespace orv::input_system
