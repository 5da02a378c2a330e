#pragma once
#include <string>
#include <vector>

namespace orv::demo_data {

// A rectangle of the user-interface atlas that a stock control cuts out by its pixel position.
struct AtlasRectangle {
    std::string name;
    int x, y, width, height;
};

// Every rectangle the toolkit's controls name: window frame pieces and caption buttons, check
// box, mark and their highlights, slider groove, caret, and the black and shade rectangles.
const std::vector<AtlasRectangle>& user_interface_rectangles();

// Raises Exception naming the rectangles when one leaves the 256 x 256 atlas or two overlap
// (touching edges are fine): each piece must show only its own art.
void check_user_interface_rectangles(const std::vector<AtlasRectangle>& rectangles);

}  // namespace orv::demo_data
