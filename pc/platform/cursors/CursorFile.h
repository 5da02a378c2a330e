#pragma once
#include "platform/cursors/Cursors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::cursors {

// Decodes a ".cur" file (an icon directory whose first image is a bitmap with its mask, or a PNG)
// or a ".ani" file (a RIFF "ACON" list of such files; its first frame stands for the whole
// animation). Damaged or unsupported input gives nothing and says why in `error`.
std::optional<CursorImage> decode_cursor_file(const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace platform::cursors
