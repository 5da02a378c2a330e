/*
 * Splits, cleans and joins addresses by plain text search for the first "://". Constructing a Url
 * from text runs normalize, so scheme and path search text whose backslashes are already slashes.
 * The wstring form of join_path works on raw text and does not collapse double slashes; the Url
 * form goes through it and then through normalize.
 */
#include "orv/file_system/Url.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>

namespace orv::file_system {

namespace {

const std::wstring k_separator = L"://";

// One left-to-right pass over non-overlapping "//": three slashes become two, four become two.
std::wstring collapse_double_slashes(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == L'/' && i + 1 < text.size() && text[i + 1] == L'/')
            ++i;
    }
    return out;
}

void remove_one_trailing_slash(std::wstring& text) {
    if (!text.empty() && text.back() == L'/')
        text.pop_back();
}

}  // namespace

std::wstring Url::scheme() const {
    const std::size_t at = m_text.find(k_separator);
    return at == std::wstring::npos ? m_text : m_text.substr(0, at);
}

std::wstring Url::path() const {
    const std::size_t at = m_text.find(k_separator);
    return at == std::wstring::npos ? std::wstring() : m_text.substr(at + k_separator.size());
}

void Url::normalize() {
    // Converting backslashes first lets a separator typed with them be found below.
    std::replace(m_text.begin(), m_text.end(), L'\\', L'/');
    const std::size_t at = m_text.find(k_separator);
    if (at == std::wstring::npos) {
        m_text = collapse_double_slashes(m_text);
        remove_one_trailing_slash(m_text);
        return;
    }
    std::wstring tail = collapse_double_slashes(m_text.substr(at + k_separator.size()));
    remove_one_trailing_slash(tail);
    m_text.resize(at + k_separator.size());
    m_text += tail;
}

std::wstring join_path(const std::wstring& root, const std::wstring& name) {
    std::wstring result = root;
    remove_one_trailing_slash(result);
    if (name.empty() || name.front() != L'/')
        result += L'/';
    result += name;
    remove_one_trailing_slash(result);
    return result;
}

Url join_path(const Url& root, const std::wstring& name) {
    if (root.text().empty())
        return Url(name);
    return Url(join_path(root.text(), name));
}

std::wstring application_folder() {
    return platform::kernel::wide_from_utf8(platform::kernel::module_folder());
}

}  // namespace orv::file_system
