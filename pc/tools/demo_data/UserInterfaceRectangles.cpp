/*
 * Supplies a fixed table of atlas pixel rectangles and a checker that throws on the first bad one
 * it meets. The checker works on whatever list it is given and the table does not check itself, so
 * a caller passes the table in, as the atlas painter does before drawing.
 */
#include "demo_data/UserInterfaceRectangles.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::demo_data {

const std::vector<AtlasRectangle>& user_interface_rectangles() {
    // Built once, on the first call; later calls return the same list, so the reference stays
    // valid until the program ends.
    static const std::vector<AtlasRectangle> rectangles = {
        // Window frame: the first frame of each image set (the one drawn).
        {"left edge", 129, 8, 8, 63},
        {"right edge", 161, 8, 8, 63},
        {"top edge", 145, 0, 8, 8},
        {"bottom edge", 145, 71, 8, 8},
        {"top-right corner", 161, 0, 8, 8},
        {"top-left corner", 129, 0, 8, 8},
        {"bottom-right corner", 161, 71, 8, 8},
        {"bottom-left corner", 129, 71, 8, 8},
        {"header", 145, 8, 8, 8},
        {"minimize", 0, 100, 27, 19},
        {"maximize", 27, 100, 24, 19},
        {"close", 51, 100, 44, 19},
        // Check box and slider.
        {"check box", 181, 0, 50, 50},
        {"check box highlight", 181, 117, 50, 50},
        {"check mark and slider thumb", 190, 57, 32, 32},
        {"check mark and slider thumb highlight", 183, 167, 46, 46},
        {"slider groove", 186, 90, 27, 24},
        // Edit field and the game's rectangles.
        {"caret", 235, 3, 12, 35},
        {"black", 238, 72, 4, 4},
        {"shade", 238, 53, 4, 4},
    };
    return rectangles;
}

void check_user_interface_rectangles(const std::vector<AtlasRectangle>& rectangles) {
    constexpr int k_side = 256;
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
        const AtlasRectangle& a = rectangles[i];
        // Right and bottom ends are exclusive and may equal 256: x 252 with width 4 passes, x 253
        // does not.
        if (a.x < 0 || a.y < 0 || a.width <= 0 || a.height <= 0 || a.x + a.width > k_side ||
            a.y + a.height > k_side)
            throw Exception(
                MessageFormat("the atlas rectangle \"{0}\" leaves the {1}-pixel atlas", a.name, k_side));
        // Starting at i + 1 compares each pair once and never a rectangle with itself, which would
        // count as an overlap.
        for (std::size_t j = i + 1; j < rectangles.size(); ++j) {
            const AtlasRectangle& b = rectangles[j];
            // Strict comparisons let neighbours touch: "top edge" ends at y 8, where "header"
            // begins, and 8 < 8 is false.
            if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                throw Exception(
                    MessageFormat("the atlas rectangles \"{0}\" and \"{1}\" overlap", a.name, b.name));
        }
    }
}

}  // namespace orv::demo_data
