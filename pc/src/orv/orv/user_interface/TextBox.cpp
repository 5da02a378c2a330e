/*
 * Splits a text into lines for one font and wrap width, only when somebody asks for them. A new
 * text just marks the layout stale, and the next lines() call measures and rebuilds it. Callers
 * get a reference to the cached vector, whose contents change with the next rebuild.
 */
#include "orv/user_interface/TextBox.h"

#include "orv/render_system/TrueTypeFont.h"

#include <algorithm>

namespace orv::user_interface {

const std::vector<TextLine>& TextBox::lines() {
    if (!m_layout_valid) {
        // Without a font the layout stays stale, so a font assigned later is used by the next
        // call.
        if (m_font)
            layout();
        else
            m_lines.clear();
    }
    return m_lines;
}

void TextBox::set_text(std::wstring text) {
    m_text = std::move(text);
    m_layout_valid = false;
}

std::wstring TextBox::line_text(const TextLine& line) const {
    const auto size = static_cast<int32_t>(m_text.size());
    if (line.start < 0 || line.start >= size || line.length <= 0)
        return {};
    return m_text.substr(static_cast<std::size_t>(line.start),
                         static_cast<std::size_t>(std::min(line.length, size - line.start)));
}

void TextBox::layout() {
    m_layout_valid = true;
    m_lines.clear();
    if (m_text.empty())
        return;
    const auto count = static_cast<int32_t>(m_text.size());
    if (m_wrap_width <= 0) {
        m_lines.push_back({0, count, false});
        return;
    }
    int32_t start = 0;
    int32_t space = -1;  // the last space seen on the current line
    for (int32_t i = 0; i < count; ++i) {
        const wchar_t c = m_text[static_cast<std::size_t>(i)];
        if (c == L'\n') {
            m_lines.push_back({start, i - start, true});
            space = -1;
            start = i + 1;
            continue;
        }
        if (c == L' ')
            space = i;
        // The line so far is measured as a whole for every character added to it, so the cost
        // grows with the square of the line length.
        const float width =
            m_font->text_width(m_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start + 1)));
        if (width < m_wrap_width)
            continue;
        // For "ab cd" overflowing at 'd' (i = 4, space = 2), the other branch stores {0, 3}, which
        // is "ab ", and the next line starts at 3 with "cd".
        if (space < 0 || space == i) {
            // The overflowing character (or the space that overflows) starts the next line.
            m_lines.push_back({start, i - start, false});
            start = i;
        } else {
            m_lines.push_back({start, space - start + 1, false});
            start = space + 1;
        }
        space = -1;
    }
    if (count - 1 >= start)
        m_lines.push_back({start, count - start, false});
}

}  // namespace orv::user_interface
