/*
 * Translates between the words of effect files and engine ids, with one table for render states
 * and one for sampler states. A name's position in its list is its id, and `index` derives the
 * reverse maps from the same list, so both directions agree. StateSetting goes through `find` when
 * loading and through `at` when saving. Each table is a function-local static, built once and
 * read-only afterwards, which lets threads share it without a lock.
 */
#include "orv/graphics/StateNames.h"

namespace orv::graphics {

int32_t StateNameTable::find(const std::map<std::string, int32_t>& ids, const std::string& name) {
    // An unknown name reads as id 0. It is not added to the map: the loader thread and the main
    // thread both read these tables, and adding would change nothing a reader could see.
    auto it = ids.find(name);
    // Id 0 is a real entry as well, so the result alone does not tell a miss from a hit: for
    // render values both "false" and an unknown word give 0.
    return it == ids.end() ? 0 : it->second;
}

// Returns a reference into the table or to the static `none`, so it stays valid as long as the
// table does. Among render values, id 33 gives "fill_mode_solid", 34 passes the range check and
// gives the empty string stored there, and -1 or 256 gives `none`.
const std::string& StateNameTable::at(const Names& names, int32_t id) {
    static const std::string none;
    if (id < 0 || static_cast<std::size_t>(id) >= names.size())
        return none;
    return names[static_cast<std::size_t>(id)];
}

// Stops at the first empty name, so a name placed after a gap could be turned from id to word but
// not back. `emplace` keeps the existing entry, so of two equal names the lower id wins.
void StateNameTable::index(const Names& names, std::map<std::string, int32_t>& ids) {
    for (std::size_t id = 0; id < names.size() && !names[id].empty(); ++id)
        ids.emplace(names[id], static_cast<int32_t>(id));
}

// Order is meaning here: "cull_mode" is state 3 and "blend_zero" is value 13. A word inserted in
// the middle shifts the ids after it, and one appended takes an id that RenderStateId (from 20) or
// RenderValueId (from 34) already uses. The array extents must equal the number of words, because
// a larger extent leaves null pointers that the constructor would assign to strings.
const StateNameTable& render_state_names() {
    static const StateNameTable table(
        std::array<const char*, 20>{
            "z_enable",          "z_write_enable",     "z_function",         "cull_mode",
            "fill_mode",         "alpha_blend_enable", "source_blend",       "destination_blend",
            "stencil_value",     "stencil_function",   "stencil_enable",     "stencil_pass",
            "stencil_fail",      "stencil_z_fail",     "stencil_write_mask", "color0_write_mask",
            "color1_write_mask", "color2_write_mask",  "color3_write_mask",  "scissor_test_enable"},
        std::array<const char*, 34>{"false",
                                    "true",
                                    "function_never",
                                    "function_less",
                                    "function_equal",
                                    "function_less_equal",
                                    "function_greater",
                                    "function_not_equal",
                                    "function_greater_equal",
                                    "function_always",
                                    "cull_mode_none",
                                    "cull_mode_cw",
                                    "cull_mode_ccw",
                                    "blend_zero",
                                    "blend_one",
                                    "blend_source_color",
                                    "blend_inverse_source_color",
                                    "blend_source_alpha",
                                    "blend_inverse_source_alpha",
                                    "blend_destination_alpha",
                                    "blend_inverse_destination_alpha",
                                    "blend_destination_color",
                                    "blend_inverse_destination_color",
                                    "zero",
                                    "one",
                                    "stencil_keep",
                                    "stencil_zero",
                                    "stencil_increment",
                                    "stencil_decrement",
                                    "mask_enable",
                                    "mask_disable",
                                    "fill_mode_point",
                                    "fill_mode_wireframe",
                                    "fill_mode_solid"});
    return table;
}

// SamplerStateId and SamplerValueId repeat some of these positions as numbers, such as
// "color_operation" at 13 and "texture_value" at 11, so list and enums must change together. The
// spelling is part of the lookup: a file's "adderss_v" would load as state 0, not 1, if the word
// here differed.
const StateNameTable& sampler_state_names() {
    static const StateNameTable table(
        std::array<const char*, 15>{"adderss_u", "adderss_v", "adderss_w", "mag_filter", "min_filter",
                                    "mip_filter", "border_color", "color_argument_0", "color_argument_1",
                                    "color_argument_2", "alpha_argument_0", "alpha_argument_1",
                                    "alpha_argument_2", "color_operation", "alpha_operation"},
        std::array<const char*, 17>{"address_wrap", "address_mirror", "address_clamp", "address_border",
                                    "border_transparency", "filter_none", "filter_point", "filter_linear",
                                    "filter_anisotropic", "material_diffuse", "material_specular",
                                    "texture_value", "texture_factor", "current_value", "operation_add",
                                    "operation_multiply", "operation_multiply_add"});
    return table;
}

}  // namespace orv::graphics
