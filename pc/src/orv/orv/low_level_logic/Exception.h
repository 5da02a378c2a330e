#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// One typed argument of a message format: a number, a text, or nothing.
struct MessageFormatArgument {
    enum Kind : int32_t { k_empty = 0, k_number = 1, k_text = 2 };

    MessageFormatArgument() = default;
    MessageFormatArgument(double value) : number(value), kind(k_number) {}
    MessageFormatArgument(int value) : number(value), kind(k_number) {}
    MessageFormatArgument(std::string value) : text(std::move(value)), kind(k_text) {}
    MessageFormatArgument(const char* value) : text(value), kind(k_text) {}

    double number = 0.0;
    std::string text;
    int32_t kind = k_empty;
};

// A template with numbered placeholders "{0}".."{9}" and the arguments that stand for them.
// Nothing in the engine renders it; it travels with the thrown object as it was built.
struct MessageFormat {
    static constexpr std::size_t k_max_arguments = 10;

    explicit MessageFormat(std::string template_text) : template_text(std::move(template_text)) {}
    MessageFormat(std::string template_text, MessageFormatArgument a0, MessageFormatArgument a1)
        : template_text(std::move(template_text)), count(2) {
        arguments[0] = std::move(a0);
        arguments[1] = std::move(a1);
    }
    MessageFormat(std::string template_text, MessageFormatArgument a0, MessageFormatArgument a1,
                  MessageFormatArgument a2)
        : template_text(std::move(template_text)), count(3) {
        arguments[0] = std::move(a0);
        arguments[1] = std::move(a1);
        arguments[2] = std::move(a2);
    }

    std::string template_text;
    int32_t count = 0;
    std::array<MessageFormatArgument, k_max_arguments> arguments;
};

// Fills the placeholders for a person to read (debugger, test failure, crash report).
std::string render(const MessageFormat& format);

class Throwable {
public:
    explicit Throwable(MessageFormat format) : m_format(std::move(format)) {}

    const MessageFormat& format() const { return m_format; }
    const std::string& message() const { return m_message; }  // never filled by the engine
    std::string what() const { return render(m_format); }

private:
    MessageFormat m_format;
    std::string m_message;
};

// The engine's one failure type. Deliberately not a std::exception: the places that catch the
// standard family (profile loading) must let it pass.
class Exception : public Throwable {
public:
    using Throwable::Throwable;
};

inline constexpr const char* k_unreachable_template = "UNRECHABLE POINT REACHED AT {0}({1}) : {2}";
inline constexpr const char* k_not_implemented_template = "NOT_IMPLEMENTED_POINT_REACHED AT {0}({1}) ";

// `file` is the source's bare name ("Image"); raises whose place is fixed pass it with its line.
[[noreturn]] void throw_unreachable(std::string_view file, int line, std::string what);
[[noreturn]] void throw_not_implemented(std::string_view file, int line);

// A source path as the compiler gives it, reduced to the file's name without folders or extension
// (".../orv/image/png_codec.cpp" gives "png_codec"): a raise names the same place whatever folder
// the build ran in, and never carries the build machine's paths.
constexpr std::string_view source_name(std::string_view path) {
    path.remove_prefix(path.find_last_of("/\\") + 1);  // npos + 1 is 0: no folder
    return path.substr(0, path.find('.'));
}

}  // namespace orv

// Raise where a state that must not occur is met; `what` names the operation or the failure.
#define ORV_UNREACHABLE(what) ::orv::throw_unreachable(::orv::source_name(__FILE__), __LINE__, (what))
#define ORV_NOT_IMPLEMENTED() ::orv::throw_not_implemented(::orv::source_name(__FILE__), __LINE__)
