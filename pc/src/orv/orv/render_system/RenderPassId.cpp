/*
 * Translates pass ids to words and back by scanning one table, so both directions always agree.
 */
#include "orv/render_system/RenderPassId.h"

#include "orv/low_level_logic/Exception.h"

#include <array>
#include <utility>

namespace orv::render_system {

namespace {

// Change the count together with the rows: too many rows do not compile, and too high a count adds
// an entry with a null name.
constexpr std::array<std::pair<RenderPassId, const char*>, 6> k_names{{
    {undef, "undef"},
    {mrt, "mrt"},
    {mrt_light, "mrt_light"},
    {decal, "decal"},
    {transparency, "transparency"},
    {ui, "ui"},
}};

constexpr const char* k_failure = "to_string(const RenderPassId id)";

}  // namespace

std::string to_string(RenderPassId id) {
    // Matches whole values, not bits: 3 (mrt with mrt_light) finds no row and throws.
    for (const auto& [value, name] : k_names)
        if (value == id)
            return name;
    throw_unreachable("render_pass_id", 26, k_failure);
}

RenderPassId render_pass_id_from_string(const std::string& name) {
    for (const auto& [value, text] : k_names)
        if (name == text)
            return value;
    throw_unreachable("render_pass_id", 44, k_failure);
}

}  // namespace orv::render_system
