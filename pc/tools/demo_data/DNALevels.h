#pragma once
#include <string>

#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

// The layer file `name` with one bead per cell kind of the DNA boards, in a row of `size`-pixel
// squares named "cell_a" (kind 1) to "cell_d": the board's templates and the items panel's row
// pictures look alike, each kind with its own colour and shape.
LayerFileArt dna_bead_row(const std::string& name, int size);

}  // namespace orv::demo_data
