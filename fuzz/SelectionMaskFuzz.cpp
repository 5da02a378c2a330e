// Loads a selection mask file from the fuzzer's bytes, as the mask context does, and samples the
// loaded mask over and around its area. A load either succeeds or throws orv::Exception; a crash,
// hang, sanitizer report, allocation beyond the file's size or any other exception is a finding.
#include "orv/base_game/SelectionMask.h"
#include "orv/low_level_logic/Exception.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    orv::base_game::SelectionMask mask;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        mask.load(in);
    } catch (const orv::Exception&) {
        return 0;
    }
    if (!mask.full && mask.bits.size() != orv::base_game::SelectionMask::bitmap_size(mask.width, mask.height))
        __builtin_trap();
    // Whole mask for small ones, a sparse grid for large ones, and one pixel beyond each edge.
    const int32_t step_x = mask.width / 64 + 1;
    const int32_t step_y = mask.height / 64 + 1;
    for (int32_t y = -1; y <= mask.height; y += step_y)
        for (int32_t x = -1; x <= mask.width; x += step_x)
            (void)mask.hit(x, y);
    std::ostringstream out;
    mask.save(out);
    return 0;
}
