#pragma once
#include <string>

namespace orv::file_system {

// A file address: scheme, "://", then a path with forward slashes ("zip://en/textures/map.png").
// Every construction from text normalises it; copies keep the text as it is.
class Url {
public:
    Url() = default;
    Url(const wchar_t* text) : m_text(text ? text : L"") { normalize(); }
    Url(std::wstring text) : m_text(std::move(text)) { normalize(); }

    // The text before the first "://"; a text without "://" is all scheme.
    std::wstring scheme() const;
    // The text after the first "://"; empty without "://".
    std::wstring path() const;

    // Backslashes become "/"; in the path, "//" becomes "/" in one left-to-right pass and one
    // trailing "/" goes. Without "://" the whole text is treated as the path.
    void normalize();

    const std::wstring& text() const { return m_text; }

    friend bool operator==(const Url&, const Url&) = default;
    friend auto operator<=>(const Url&, const Url&) = default;

private:
    std::wstring m_text;
};

// root without one trailing "/", then "/" unless name starts with one, then name, without one
// trailing "/". The root must not be empty.
std::wstring join_path(const std::wstring& root, const std::wstring& name);
// As above, but an empty root gives the name alone; the result is normalised as every Url is.
Url join_path(const Url& root, const std::wstring& name);

// The folder of the running program, ending with "/".
std::wstring application_folder();

}  // namespace orv::file_system
