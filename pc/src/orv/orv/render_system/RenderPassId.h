#pragma once
#include <cstdint>
#include <string>

namespace orv::render_system {

// What a pass draws for, as bit values; effect files name it by word ("id_name").
enum RenderPassId : int32_t {
    undef = 0,
    mrt = 1,
    mrt_light = 2,
    decal = 4,
    transparency = 8,
    ui = 16,
};

// "undef", "mrt", "mrt_light", "decal", "transparency", "ui"; any other value raises the
// unreachable-point Exception "to_string(const RenderPassId id)".
std::string to_string(RenderPassId id);

// The value of one of the six names, compared exactly (case matters); any other text raises the
// same Exception.
RenderPassId render_pass_id_from_string(const std::string& name);

}  // namespace orv::render_system
