#pragma once
#include "orv/mathematics/Vector2.h"

#include <cstdint>

namespace orv::user_interface {

class TextBox;

// A line and column in a text box, the one place of the caret or of a selection end, with three
// caches worked out from it: the character index, the caret's pixel position and the x kept
// while moving up and down. Any change of line and column makes all three stale.
class TextPosition {
public:
    using Point = mathematics::Vector2<float>;

    explicit TextPosition(TextBox* box) : m_box(box) {}

    uint32_t line() const { return m_line; }
    int32_t column() const { return m_column; }
    void set_line_column(uint32_t line, int32_t column);
    // Takes `other`'s line and column (the anchor following the caret).
    void move_to(const TextPosition& other) { set_line_column(other.m_line, other.m_column); }

    // Places the position at character `index` (clamped to the text) and keeps that index.
    void set_index(int32_t index);
    // The character index of the line and column (worked out after `clamp` when stale).
    int32_t get_index();
    // Keeps the line at most at the line count and, on a real line, the column within it.
    void clamp();

    // One character left; from the start of a line to the end of the previous one.
    void move_left();
    // One character right; from the end of a line to the start of the next one, and past the
    // line break that ends the last line.
    void move_right();
    // A line up or down, to the character nearest the x kept since the first vertical move.
    void move_up();
    void move_down();

    // The caret's pixel position: x after the characters before the column (less one pixel), y
    // the caret's top centred on its line. (0, 0) while the box has no font.
    Point caret_xy();

    float m_caret_height = 0;
    float m_line_height = 0;
    float m_line_spacing = 0;

private:
    void move_vertically(float line_factor);

    TextBox* m_box;  // not owned
    uint32_t m_line = 0;
    int32_t m_column = 0;
    int32_t m_index = 0;
    bool m_index_valid = false;
    float m_x = 0;
    float m_y = 0;
    bool m_xy_valid = false;
    float m_preferred_x = 0;
    bool m_preferred_valid = false;
};

// A line and column, as position_from_point answers them.
struct TextCoordinates {
    int32_t column = 0;
    uint32_t line = 0;
};

// The text position under `point` (in the text's own pixels) for lines of `line_height` plus
// `line_spacing` pixels: the row by whole pixels, a row past the last line on the last line, and
// in it the most characters whose width stays left of the point. Below the last line, when that
// line ends with a line break, the start of the (empty) line after it. (0, 0) without line
// metrics, font or lines.
TextCoordinates position_from_point(TextBox& box, float line_height, float line_spacing, const TextPosition::Point& point);

}  // namespace orv::user_interface
