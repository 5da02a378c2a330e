#include "orv/base_game/Dictionary.h"

#include <locale>
#include <optional>

namespace orv::base_game {

namespace {

constexpr std::size_t k_line_capacity = 1023;  // characters of a line, its LF not counted
constexpr std::wstring_view k_end_line = L"<resource_end>";

// One line without its LF, read as getline into a buffer of 1024 characters reads it: empty at
// the end of the stream, after a failed read, and for a line longer than 1023 characters.
std::optional<std::wstring> read_line(std::wistream& in) {
    std::wstring line;
    for (;;) {
        const std::wistream::int_type next = in.rdbuf() && in.good() ? in.rdbuf()->sgetc() : WEOF;
        if (next == std::wistream::traits_type::eof())
            return line.empty() ? std::nullopt : std::optional(line);
        if (std::wistream::traits_type::to_char_type(next) == L'\n') {
            in.rdbuf()->sbumpc();
            return line;
        }
        if (line.size() == k_line_capacity)
            return std::nullopt;
        line += std::wistream::traits_type::to_char_type(in.rdbuf()->sbumpc());
    }
}

// A form line without its CR; empty when the line is missing or holds nothing to drop.
std::optional<std::wstring> read_form(std::wistream& in) {
    std::optional<std::wstring> line = read_line(in);
    if (!line || line->empty())
        return std::nullopt;
    line->pop_back();
    return line;
}

std::string narrow_key(const std::wstring& wide) {
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(std::locale());
    std::string key;
    key.reserve(wide.size());
    for (const wchar_t c : wide)
        key += ctype.narrow(c, '@');
    return key;
}

}  // namespace

Dictionary& dictionary() {
    static Dictionary words;
    return words;
}

void parse_dictionary_source(std::wistream& in, Dictionary& words) {
    // The stream buffer's conversion may throw on a stray last byte; that ends the text.
    try {
        for (std::optional<std::wstring> key_line = read_line(in); key_line && *key_line != k_end_line;
             key_line = read_line(in)) {
            if (key_line->size() < 3)
                return;
            DictionaryEntry entry;
            const std::optional<std::wstring> first = read_form(in);
            if (!first)
                return;
            entry.form_1 = *first;
            if (key_line->front() == L'<') {
                const std::optional<std::wstring> other = read_form(in);
                if (!other)
                    return;
                entry.form_2 = entry.form_3 = *other;
                entry.kind = 2;
            } else if (key_line->front() == L'-') {
                const std::optional<std::wstring> second = read_form(in);
                const std::optional<std::wstring> third = second ? read_form(in) : std::nullopt;
                if (!third)
                    return;
                entry.form_2 = *second;
                entry.form_3 = *third;
                entry.kind = 1;
            } else {
                entry.form_2 = entry.form_3 = entry.form_1;
                entry.kind = 0;
            }
            words[narrow_key(key_line->substr(1, key_line->size() - 3))] = std::move(entry);
        }
    } catch (const std::exception&) {
    }
}

std::wstring dictionary_text(const std::string& key, unsigned count) {
    const std::locale locale;
    std::string lower = key;
    for (char& c : lower)
        c = std::tolower(c, locale);
    const Dictionary& words = dictionary();
    const auto found = words.find(lower);
    if (found == words.end()) {
        const auto& ctype = std::use_facet<std::ctype<wchar_t>>(locale);
        std::wstring wide;
        wide.reserve(key.size());
        for (const char c : key)
            wide += ctype.widen(c);
        return wide;
    }
    if (count > 4)
        return found->second.form_3;
    if (count > 1)
        return found->second.form_2;
    return found->second.form_1;
}

}  // namespace orv::base_game
