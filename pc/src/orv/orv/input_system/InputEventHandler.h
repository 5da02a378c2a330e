#pragma once
#include <cstdint>
#include <map>
#include <memory>

namespace orv::input_system {

class InputContext;
class InputSystem;

// The devices' way to their listeners: events go to the current context, and are dropped while
// there is none.
class InputEventHandler {
public:
    explicit InputEventHandler(InputSystem* owner) : m_owner(owner) {}

    // A new empty context, stored under 0 (replacing an earlier one there); the first context
    // created becomes the current one and stays so.
    std::shared_ptr<InputContext> create_context();

    // Null until the first context is created.
    const std::shared_ptr<InputContext>& current() const { return m_current; }
    InputSystem* owner() const { return m_owner; }

private:
    std::map<int32_t, std::shared_ptr<InputContext>> m_contexts;
    InputSystem* m_owner;  // not owned
    std::shared_ptr<InputContext> m_current;
};

}  // namespace orv::input_system
