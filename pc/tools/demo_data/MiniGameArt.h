#pragma once
#include <cstdint>
#include <string>

#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

// Art the stand-alone mini-games share (MapRingsStatue.cpp).

// A help panel over the top of the items column, which these games leave empty: a sheet of paper
// with one line of advice.
LayerFileArt help_panel(const std::string& name, const std::string& advice);

// Stone set on stone: a knock at `pitch` Hz under a short grit of noise from `seed`, as PCM WAVE.
std::string stone_knock(double pitch, uint32_t seed);

}  // namespace orv::demo_data
