/*
 * Builds and reads a Parameter tree through a stack of shared nodes. The push_ and add_ writers
 * both append a new child to the top node; the push_ ones then make it the new top, so later
 * writes land inside it until pop. Reads look only at the direct children of the top.
 */
#include "orv/base_game/ParameterStack.h"

#include "orv/base_game/Parameter.h"

#include <cstdlib>

namespace orv::base_game {

ParameterStack::ParameterStack(std::shared_ptr<Parameter> root) {
    m_stack.push_back(std::move(root));
}

// The returned reference points into the parent's child list and holds only until that list
// changes; push takes its own copy of the pointer.
const std::shared_ptr<Parameter>& ParameterStack::add(std::shared_ptr<Parameter> child) {
    auto& children = top()->parameters();
    children.push_back(std::move(child));
    return children.back();
}

void ParameterStack::push(std::shared_ptr<Parameter> node) {
    m_stack.push_back(std::move(node));
}

void ParameterStack::push_string(const std::string& name, const std::string& value) {
    push(add(std::make_shared<Parameter>(name, value)));
}

void ParameterStack::push_bool(const std::string& name, bool value) {
    push(add(std::make_shared<Parameter>(name, value)));
}

void ParameterStack::push_float(const std::string& name, float value) {
    push(add(std::make_shared<Parameter>(name, value)));
}

void ParameterStack::push_int(const std::string& name, int32_t value) {
    push(add(std::make_shared<Parameter>(name, value)));
}

// A repeated name is appended, not replaced, and read_string then still finds the earlier child.
void ParameterStack::add_string(const std::string& name, const std::string& value) {
    add(std::make_shared<Parameter>(name, value));
}

void ParameterStack::add_bool(const std::string& name, bool value) {
    add(std::make_shared<Parameter>(name, value));
}

void ParameterStack::add_float(const std::string& name, float value) {
    add(std::make_shared<Parameter>(name, value));
}

void ParameterStack::add_int(const std::string& name, int32_t value) {
    add(std::make_shared<Parameter>(name, value));
}

void ParameterStack::pop() {
    // The root stays even after one pop too many, so top() and root() always have an element.
    if (m_stack.size() > 1)
        m_stack.pop_back();
}

std::string ParameterStack::read_string(const std::string& name) const {
    const std::shared_ptr<Parameter> child = top()->find_child(name);
    return child ? child->value() : std::string();
}

bool ParameterStack::read_bool(const std::string& name) const {
    return read_string(name) == "true";
}

float ParameterStack::read_float(const std::string& name) const {
    // A number at the start is enough: "1e+06" gives 1000000 and "2.5x" gives 2.5.
    return static_cast<float>(std::atof(read_string(name).c_str()));
}

std::string ParameterStack::read_string_at(std::size_t index) const {
    const auto& children = top()->parameters();
    if (index >= children.size() || !children[index])
        return {};
    return children[index]->value();
}

}  // namespace orv::base_game
