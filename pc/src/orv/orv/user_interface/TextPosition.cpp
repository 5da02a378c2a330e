/*
 * Translates a caret place between line and column, character index and pixels, and moves it by
 * character or by row. Line and column are the master values: setting them marks the caches stale,
 * and get_index() and caret_xy() refill these on demand, after clamp() has fitted the place to the
 * box's current lines. Vertical moves go through pixels, from the caret to a target point and back
 * by position_from_point().
 */
#include "orv/user_interface/TextPosition.h"

#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TextBox.h"

#include <algorithm>
#include <cmath>

namespace orv::user_interface {

namespace {

// The width of the first `count` characters of `line`.
float width_of_start(const TextBox& box, const TextLine& line, int32_t count) {
    // A negative count would turn into a huge size_t and measure the whole line, so it is raised
    // to 0 first.
    return box.m_font->text_width(box.line_text(line).substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

}  // namespace

void TextPosition::set_line_column(uint32_t line, int32_t column) {
    m_line = line;
    m_column = column;
    m_index_valid = false;
    m_xy_valid = false;
    m_preferred_valid = false;
}

void TextPosition::set_index(int32_t index) {
    const auto length = static_cast<int32_t>(m_box->text().size());
    index = std::clamp(index, 0, length);
    const std::vector<TextLine>& lines = m_box->lines();
    m_index = index;
    m_index_valid = true;
    m_xy_valid = false;
    m_preferred_valid = false;
    int32_t rest = index;
    uint32_t line = 0;
    for (; line < lines.size(); ++line) {
        if (lines[line].length >= rest)
            break;
        rest -= lines[line].length + (lines[line].ends_with_newline ? 1 : 0);
    }
    // Past every line (after a final line break, or with no lines): the line after the last.
    m_line = line;
    m_column = rest;
}

int32_t TextPosition::get_index() {
    if (!m_index_valid) {
        clamp();
        const std::vector<TextLine>& lines = m_box->lines();
        int32_t index = 0;
        // The reverse of the walk in set_index(). The clamp above keeps `m_line` at most at the
        // line count, so the loop reads existing lines only.
        for (uint32_t i = 0; i < m_line; ++i)
            index += lines[i].length + (lines[i].ends_with_newline ? 1 : 0);
        m_index = index + m_column;
        m_index_valid = true;
    }
    return m_index;
}

void TextPosition::clamp() {
    const std::vector<TextLine>& lines = m_box->lines();
    m_line = std::min<uint32_t>(m_line, static_cast<uint32_t>(lines.size()));
    if (m_line < lines.size())
        m_column = std::min(m_column, lines[m_line].length);
}

// Between two lines split by wrapping, the end of one and the start of the next have the same
// index, so that step moves the caret on screen but not in the text. The same holds for
// move_right().
void TextPosition::move_left() {
    clamp();
    if (m_column > 0)
        set_line_column(m_line, m_column - 1);
    else if (m_line > 0)
        set_line_column(m_line - 1, m_box->lines()[m_line - 1].length);
}

void TextPosition::move_right() {
    clamp();
    const std::vector<TextLine>& lines = m_box->lines();
    if (m_line >= lines.size())
        return;
    const TextLine& line = lines[m_line];
    if (m_column + 1 <= line.length)
        set_line_column(m_line, m_column + 1);
    else if (m_line + 1 < lines.size())
        set_line_column(m_line + 1, 0);
    else if (line.ends_with_newline)
        set_index(get_index() + 1);
}

void TextPosition::move_up() {
    move_vertically(-0.5f);
}

void TextPosition::move_down() {
    move_vertically(1.5f);
}

void TextPosition::move_vertically(float line_factor) {
    const Point caret = caret_xy();
    // The caret is drawn one pixel left of the text width, so 1.5 puts the target half a pixel
    // beyond it. For a width of 30 the caret is at 29 and the target at 30.5, which passes the
    // strict comparison in position_from_point() and keeps the column.
    if (!m_preferred_valid)
        m_preferred_x = caret.x + 1.5f;
    const Point target{m_preferred_x, caret.y + (m_line_height + m_line_spacing) * line_factor};
    const TextCoordinates to = position_from_point(*m_box, m_line_height, m_line_spacing, target);
    const float preferred_x = m_preferred_x;
    set_line_column(to.line, to.column);
    // Kept through the following vertical moves, so the caret comes back to its column after
    // passing a shorter line.
    m_preferred_x = preferred_x;
    // set_line_column() has just cleared this flag, so it has to be set after that call.
    m_preferred_valid = true;
}

TextPosition::Point TextPosition::caret_xy() {
    if (!m_xy_valid && m_box->m_font) {
        clamp();
        const std::vector<TextLine>& lines = m_box->lines();
        m_y = (m_line_height - m_caret_height) * 0.5f + (m_line_height + m_line_spacing) * static_cast<float>(m_line);
        m_x = m_column > 0 && m_line < lines.size() ? width_of_start(*m_box, lines[m_line], m_column) - 1.0f : 0.0f;
        m_xy_valid = true;
    }
    return {m_x, m_y};
}

TextCoordinates position_from_point(TextBox& box, float line_height, float line_spacing,
                                    const TextPosition::Point& point) {
    if (line_height <= 0 || !box.m_font)
        return {};
    const std::vector<TextLine>& lines = box.lines();
    if (lines.empty())
        return {};
    // Rows of whole pixels. Metrics that round to a row of no pixels cannot be divided by.
    const double row_height = std::trunc(static_cast<double>(line_height) + line_spacing + 0.5);
    // The negated test also turns away a NaN height.
    if (!(row_height >= 1))
        return {};
    // A point above the text gives row 0. With rows of 18 pixels, y = 40 gives 40 / 18, cut to row
    // 2. The row stays a double until it is known to be at most `last`, so a far-off point cannot
    // overflow the cast.
    const double row = std::max(0.0, std::trunc(std::trunc(static_cast<double>(point.y) + 0.5) / row_height));
    const auto last = static_cast<uint32_t>(lines.size() - 1);
    uint32_t line = last;
    if (row <= last)
        line = static_cast<uint32_t>(row);
    else if (lines[last].ends_with_newline)
        return {0, last + 1};
    // Tries the longest start of the line first, so a point right of the text gives the full
    // length at once, and one left of the first character's end gives column 0.
    for (int32_t n = lines[line].length; n > 0; --n)
        if (width_of_start(box, lines[line], n) < point.x)
            return {n, line};
    return {0, line};
}

}  // namespace orv::user_interface
