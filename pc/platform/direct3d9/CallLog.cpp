/*
 * Builds the text of a call-log line: each overload appends one argument to a string that log_call
 * owns, and next_label makes the object names that appear there.
 */
#include "platform/direct3d9/CallLog.h"

#include <atomic>
#include <charconv>
#include <cstdio>

namespace platform::direct3d9 {

std::string next_label(std::string_view kind) {
    // All kinds share this counter, so texture#1 may be followed by buffer#2; being atomic, it
    // keeps two threads from getting the same number.
    static std::atomic<unsigned> serial{0};
    std::string label(kind);
    label += '#';
    label += std::to_string(++serial);
    return label;
}

namespace detail {

void append_argument(std::string& text, const char* value) { text += value ? value : "null"; }

void append_argument(std::string& text, std::string_view value) { text += value; }

void append_argument(std::string& text, Hex value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", value.value);
    text += buffer;
}

void append_argument(std::string& text, double value) {
    char buffer[32];
    // Shortest form, so 0.5 stays 0.5. to_chars writes no terminator, hence the end pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

void append_object(std::string& text, const Labelled* labelled, bool present) {
    text += labelled ? labelled->label() : present ? "pointer" : "null";
}

void append_integer(std::string& text, long long value) { text += std::to_string(value); }

void append_unsigned(std::string& text, unsigned long long value) { text += std::to_string(value); }

}  // namespace detail
}  // namespace platform::direct3d9
