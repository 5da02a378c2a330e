#pragma once
#include "platform/direct3d9/Recorder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::direct3d9 {

// Objects that the call log names by a label such as "texture#3" instead of an address.
class Labelled {
public:
    virtual const std::string& label() const = 0;

protected:
    ~Labelled() = default;
};

// A new label "<kind>#<n>", n counting up over the whole process.
std::string next_label(std::string_view kind);

// A number the log shows in hexadecimal (colours, formats of vertices).
struct Hex {
    uint32_t value;
};

namespace detail {
void append_argument(std::string& text, const char* value);
void append_argument(std::string& text, std::string_view value);
void append_argument(std::string& text, Hex value);
void append_argument(std::string& text, double value);
// The object's label, "null", or "pointer" for something without a label.
void append_object(std::string& text, const Labelled* labelled, bool present);
void append_integer(std::string& text, long long value);
void append_unsigned(std::string& text, unsigned long long value);

template <class T>
void append(std::string& text, const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        append_unsigned(text, value ? 1 : 0);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        append_integer(text, value);
    else if constexpr (std::is_integral_v<T>)
        append_unsigned(text, value);
    else if constexpr (std::is_floating_point_v<T>)
        append_argument(text, static_cast<double>(value));
    else if constexpr (std::is_pointer_v<T> && std::is_polymorphic_v<std::remove_cv_t<std::remove_pointer_t<T>>>)
        append_object(text, value ? dynamic_cast<const Labelled*>(value) : nullptr, value != nullptr);
    else if constexpr (std::is_pointer_v<T>)
        append_object(text, nullptr, value != nullptr);
    else
        append_argument(text, value);
}
}  // namespace detail

// Adds "name(arg, arg, ...)" to the call log when it is on. Signed numbers print as signed, others
// unsigned, floats in shortest form, objects by label.
template <class... Args>
void log_call(std::string_view name, const Args&... args) {
    if (!recorder().logging())
        return;
    std::string text(name);
    text += '(';
    bool first = true;
    ((text += first ? "" : ", ", first = false, detail::append(text, args)), ...);
    text += ')';
    recorder().record(std::move(text));
}

}  // namespace platform::direct3d9
