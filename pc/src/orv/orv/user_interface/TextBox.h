#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orv::render_system {
class TrueTypeFont;
}

namespace orv::user_interface {

// One laid-out line: `length` characters of the text from `start`. A line that ends with a line
// break does not count the break in its length.
struct TextLine {
    int32_t start = 0;
    int32_t length = 0;
    bool ends_with_newline = false;
};

// The text of an edit field and its layout into lines. The layout runs again when the lines are
// next needed after the text or the wrap width changed.
class TextBox {
public:
    // The lines for the current text and wrap width, laid out first when they are stale. Without
    // a font nothing can be measured and there are no lines.
    const std::vector<TextLine>& lines();

    // Replaces the text; the layout is stale.
    void set_text(std::wstring text);
    const std::wstring& text() const { return m_text; }
    // The characters of `line` (clamped to the text).
    std::wstring line_text(const TextLine& line) const;

    void invalidate_layout() { m_layout_valid = false; }
    bool layout_valid() const { return m_layout_valid; }

    const render_system::TrueTypeFont* m_font = nullptr;  // not owned; measures the text
    float m_wrap_width = 0;                               // 0 or less: no wrapping

private:
    // Line breaks end lines; with a wrap width, a line also ends before the character that makes
    // it reach that width: after the last space seen on it (the space stays on the line), or, with
    // no space, before that character. A text ending in a line break has no empty last line.
    void layout();

    std::wstring m_text;
    std::vector<TextLine> m_lines;
    bool m_layout_valid = false;
};

}  // namespace orv::user_interface
