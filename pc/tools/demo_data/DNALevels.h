#pragma once
#include <cairo.h>

#include <string>
#include <vector>

namespace orv::demo_data {

// The cell kinds of the DNA boards in their order ("cell_a" is kind 1), shared by the board's
// templates and the items panel's row pictures so that a target looks like its cells.
const std::vector<std::string>& dna_kind_names();

// The bead of kind `kind` (0 for the first) filling a `w` x `h` canvas: each kind has its own
// colour and shape.
void draw_dna_bead(cairo_t* cr, double w, double h, int kind);

}  // namespace orv::demo_data
