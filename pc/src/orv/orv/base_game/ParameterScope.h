#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace orv::base_game {

class Parameter;
class ParameterStack;

// Enters a child of the stack's top for the scope's lifetime: the child becomes the top, and
// leaving the scope pops it. A child that is not there is entered as an empty node, so reads
// inside give empty text, false or 0 and the stack stays balanced.
class ParameterScope {
public:
    // The top's first child named `name`.
    ParameterScope(ParameterStack& stack, const std::string& name);
    // The top's child at `index`.
    ParameterScope(ParameterStack& stack, std::size_t index);
    ~ParameterScope();

    ParameterScope(const ParameterScope&) = delete;
    ParameterScope& operator=(const ParameterScope&) = delete;

    // The entered child's value text (a list section keeps its element count there).
    const std::string& value() const;
    const std::shared_ptr<Parameter>& parameter() const { return m_parameter; }

private:
    void enter(std::shared_ptr<Parameter> child);

    ParameterStack& m_stack;
    std::shared_ptr<Parameter> m_parameter;
};

}  // namespace orv::base_game
