#pragma once
#include "platform/cursors/Cursors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::cursors {

// A cursor file's pictures: one frame for a ".cur" file (and no steps); for a ".ani" file every
// frame and the steps that play them in a loop.
struct CursorAnimation {
    std::vector<CursorImage> frames;
    std::vector<AnimationStep> steps;
};

// Decodes a ".cur" file (an icon directory whose first image is a bitmap with its mask, or a PNG)
// or a ".ani" file (a RIFF "ACON" list of such files, with its header's display rate and the
// optional "rate" and "seq " chunks; a rate of 0 counts as one jiffy). Damaged or unsupported
// input gives nothing and says why in `error`.
std::optional<CursorAnimation> decode_cursor_animation(const std::vector<uint8_t>& bytes, std::string& error);

// The picture a cursor file shows first: its only picture, or an animation's first step.
std::optional<CursorImage> decode_cursor_file(const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace platform::cursors
