/*
 * Builds and throws the engine's failures and renders their messages. The throw functions only
 * pack template and arguments; text is put together when `render` is called, for instance through
 * `what()`.
 */
#include "orv/low_level_logic/Exception.h"

#include <cstdio>

namespace orv {

namespace {

std::string render_argument(const MessageFormatArgument& argument) {
    switch (argument.kind) {
    case MessageFormatArgument::k_number: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", argument.number);
        return buffer;
    }
    case MessageFormatArgument::k_text:
        return argument.text;
    default:
        return {};
    }
}

}  // namespace

std::string render(const MessageFormat& format) {
    std::string out;
    const std::string& text = format.template_text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit between braces counts, which keeps the index within the ten slots; "{12}"
        // is copied as it stands, and an unset argument renders as nothing.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' &&
            text[i + 2] == '}') {
            out += render_argument(format.arguments[static_cast<std::size_t>(text[i + 1] - '0')]);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void throw_unreachable(std::string_view file, int line, std::string what) {
    throw Exception(
        MessageFormat(k_unreachable_template, std::string(file), static_cast<double>(line), std::move(what)));
}

void throw_not_implemented(std::string_view file, int line) {
    throw Exception(MessageFormat(k_not_implemented_template, std::string(file), static_cast<double>(line)));
}

}  // namespace orv
