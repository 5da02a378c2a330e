#pragma once
#include "platform/cursors/Cursors.h"

#include <cstdint>
#include <vector>

namespace orv::demo_data {

// Writers of cursor files byte by byte, as the platform's cursor reader expects them: ".cur"
// files (an icon directory over a bitmap with its mask) and ".ani" files (a RIFF "ACON" list of
// them). Tests build good and damaged files with them too.
using Bytes = std::vector<uint8_t>;

// An icon directory of one image (type 2: a cursor with its hot spot; 1: an icon, whose hot spot
// fields are plane and bit counts and are not read as a hot spot).
Bytes icon_directory(const Bytes& image, uint16_t type, uint16_t hotspot_x, uint16_t hotspot_y);

// `picture` as icon files hold it: a bitmap header, the colour rows bottom-up at `bit_count` 24
// or 32 bits a pixel (blue, green, red[, alpha]), then the mask rows bottom-up, where pixels
// whose alpha is below 128 are transparent.
Bytes cursor_bitmap(const platform::cursors::CursorImage& picture, uint16_t bit_count);

// A ".cur" file of `picture` in 32 bits, with its hot spot.
Bytes cursor_file(const platform::cursors::CursorImage& picture);

// A ".ani" file whose frames are the given cursor files. Every step lasts `display_rate` jiffies
// (1/60 s) unless `rates` gives one per step (a "rate" chunk); `sequence` (a "seq " chunk) names
// the frame of each step, otherwise step i shows frame i.
Bytes animated_cursor(const std::vector<Bytes>& frames, uint32_t display_rate, const std::vector<uint32_t>& rates = {},
                      const std::vector<uint32_t>& sequence = {});

}  // namespace orv::demo_data
