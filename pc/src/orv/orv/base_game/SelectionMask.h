#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/BaseResource.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace orv::base_game {

// The hit mask of a picture layer (rt_selection_mask): one bit per pixel, set where a click
// selects the layer.
//
// File, little-endian: a flag byte (0: a bitmap follows; anything else: every pixel hits), the
// width and the height as unsigned 16-bit values, then, without the flag, bitmap_size(width,
// height) bytes. Pixel (x, y) is bit n = y * width + x, held in byte n / 8 at bit n % 8 (bit 0 the
// lowest).
class SelectionMask : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override { return static_type_id(); }
    // Reads the file. A file shorter or longer than its header says raises Exception naming both
    // sizes and leaves this mask as it was; a damaged size never asks for more memory than the
    // file holds.
    void load(std::istream& in) override;
    // Raises Exception when the width or height does not fit 16 bits.
    void save(std::ostream& out) const override;

    // The bitmap's length in bytes: the integer quotient of the pixel count by 8, plus one (also
    // when the count is a multiple of 8).
    static std::size_t bitmap_size(int32_t width, int32_t height);

    // Whether pixel (x, y) hits; false outside the mask, so an empty mask hits nothing.
    bool hit(int32_t x, int32_t y) const;

    int32_t width = 0;   // pixels
    int32_t height = 0;  // pixels
    std::vector<uint8_t> bits;
    bool full = false;  // every pixel hits; `bits` is then not used (a loaded full mask has none)
};

}  // namespace orv::base_game
