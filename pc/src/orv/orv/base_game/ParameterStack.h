#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {

class Parameter;

// Writes and reads a Parameter tree section by section. The stack starts with the root; writes
// add children to the top node, pushes also make the new child the top until `pop`. Readers
// mirror the writer with a ParameterScope for each pushed section.
//
// Reading what the top lacks never fails: a missing name or index reads as empty text, false or
// 0, and a scope entered on it is empty. The root itself is never popped.
class ParameterStack {
public:
    // `root` must not be null.
    explicit ParameterStack(std::shared_ptr<Parameter> root);

    void push_string(const std::string& name, const std::string& value);
    void push_bool(const std::string& name, bool value);
    void push_float(const std::string& name, float value);
    void push_int(const std::string& name, int32_t value);
    void add_string(const std::string& name, const std::string& value);
    void add_bool(const std::string& name, bool value);
    void add_float(const std::string& name, float value);
    void add_int(const std::string& name, int32_t value);
    // Ends the section of the last push.
    void pop();

    // The value of the top's first child named `name`.
    std::string read_string(const std::string& name) const;
    // True exactly for the text "true".
    bool read_bool(const std::string& name) const;
    // As the C library's atof reads the text: 0 for text that is no number.
    float read_float(const std::string& name) const;
    // The value of the top's child at `index`.
    std::string read_string_at(std::size_t index) const;

    // Makes `node` the top; ParameterScope's way in.
    void push(std::shared_ptr<Parameter> node);
    const std::shared_ptr<Parameter>& top() const { return m_stack.back(); }
    const std::shared_ptr<Parameter>& root() const { return m_stack.front(); }
    std::size_t depth() const { return m_stack.size(); }

private:
    // Appends a child of the top and returns it.
    const std::shared_ptr<Parameter>& add(std::shared_ptr<Parameter> child);

    std::vector<std::shared_ptr<Parameter>> m_stack;  // root first, top last
};

}  // namespace orv::base_game
