/*
 * Finds a child of the stack's top, pushes it and pops once on destruction. Nested scopes must
 * therefore end in reverse order, with pushes made inside them already popped.
 */
#include "orv/base_game/ParameterScope.h"

#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterStack.h"

namespace orv::base_game {

ParameterScope::ParameterScope(ParameterStack& stack, const std::string& name) : m_stack(stack) {
    enter(stack.top()->find_child(name));
}

ParameterScope::ParameterScope(ParameterStack& stack, std::size_t index) : m_stack(stack) {
    const auto& children = stack.top()->parameters();
    enter(index < children.size() ? children[index] : nullptr);
}

ParameterScope::~ParameterScope() {
    m_stack.pop();
}

void ParameterScope::enter(std::shared_ptr<Parameter> child) {
    // The substitute node is never added to the tree, so entering a missing child leaves the saved
    // state unchanged.
    m_parameter = child ? std::move(child) : std::make_shared<Parameter>();
    m_stack.push(m_parameter);
}

const std::string& ParameterScope::value() const {
    return m_parameter->value();
}

}  // namespace orv::base_game
