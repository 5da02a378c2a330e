#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace orv::graphics {

// The words effect files use for engine state and value ids: names indexed by id (empty where an
// id has no name) and the reverse maps, which hold the names from id 0 up to the first unnamed id.
class StateNameTable {
public:
    static constexpr std::size_t k_size = 256;

    // The id of a name; 0 for a name that is not in the table.
    int32_t state_id(const std::string& name) const { return find(m_state_ids, name); }
    int32_t value_id(const std::string& name) const { return find(m_value_ids, name); }

    // The name of an id; empty for an id without a name or outside 0-255.
    const std::string& state_name(int32_t id) const { return at(m_state_names, id); }
    const std::string& value_name(int32_t id) const { return at(m_value_names, id); }

    const std::map<std::string, int32_t>& state_ids() const { return m_state_ids; }
    const std::map<std::string, int32_t>& value_ids() const { return m_value_ids; }

    // Builds the table from names listed in id order from 0.
    template <std::size_t States, std::size_t Values>
    StateNameTable(const std::array<const char*, States>& states,
                   const std::array<const char*, Values>& values) {
        for (std::size_t i = 0; i < States; ++i)
            m_state_names[i] = states[i];
        for (std::size_t i = 0; i < Values; ++i)
            m_value_names[i] = values[i];
        index(m_state_names, m_state_ids);
        index(m_value_names, m_value_ids);
    }

private:
    using Names = std::array<std::string, k_size>;

    static int32_t find(const std::map<std::string, int32_t>& ids, const std::string& name);
    static const std::string& at(const Names& names, int32_t id);
    static void index(const Names& names, std::map<std::string, int32_t>& ids);

    Names m_state_names;
    Names m_value_names;
    std::map<std::string, int32_t> m_state_ids;
    std::map<std::string, int32_t> m_value_ids;
};

// The render-state table: states 0-19 named ("z_enable".."scissor_test_enable"), 20-24 set only
// by the material semantic; values 0-33 named ("false".."fill_mode_solid"), 34 white and 35
// "colour from the material" unnamed. Built on first call.
const StateNameTable& render_state_names();

// The sampler table: states 0-6 sampler states, 7-14 texture-stage states; values 0-16. The
// effect files spell the addressing states "adderss_u", "adderss_v", "adderss_w".
const StateNameTable& sampler_state_names();

// Engine render-state ids that have no name (set only by the material semantic).
enum RenderStateId : uint32_t {
    rs_lighting = 20,
    rs_dither = 21,
    rs_specular = 22,
    rs_ambient = 23,
    rs_diffuse_material_source = 24,
};

// Engine render-value ids that have no name.
enum RenderValueId : uint32_t {
    rv_false = 0,
    rv_true = 1,
    rv_white = 34,
    rv_material = 35,
};

// Engine sampler ids of the fixed-function blend, as the material semantic sets them.
enum SamplerStateId : uint32_t {
    ss_color_argument_1 = 8,
    ss_color_argument_2 = 9,
    ss_alpha_argument_1 = 11,
    ss_alpha_argument_2 = 12,
    ss_color_operation = 13,
    ss_alpha_operation = 14,
};

enum SamplerValueId : uint32_t {
    sv_material_diffuse = 9,
    sv_texture_value = 11,
    sv_texture_factor = 12,
    sv_current_value = 13,
    sv_operation_add = 14,
    sv_operation_multiply = 15,
};

}  // namespace orv::graphics
