/*
 * Gives the font resource its type name, file names, XML loading and saving, and text measuring.
 */
#include "orv/render_system/TrueTypeFont.h"

#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

namespace orv::render_system {

ORV_TYPE_ID_DEFINE(TrueTypeFont)

const low_level_logic::NamedId& rt_true_type_font() {
    static const low_level_logic::NamedId type("rt_true_type_font");
    return type;
}

// Suffixes come in a fixed order whatever the flags: "title", 12, bold and italic give
// "title_12_bold_italic.ttfd", and no flags give "title_12.ttfd".
std::string true_type_font_file_name(const std::string& name, int32_t size, uint32_t flags) {
    std::string file_name = name + "_" + std::to_string(size);
    if (flags & font_flag_regular)
        file_name += "_regular";
    if (flags & font_flag_bold)
        file_name += "_bold";
    if (flags & font_flag_italic)
        file_name += "_italic";
    return file_name + ".ttfd";
}

void TrueTypeFont::load(std::istream& in) {
    // The device index goes along so that resources nested in the font are fetched for the same
    // device.
    resource_manager::load_xml_resource(in, *this, m_resource_id.device_index());
}

void TrueTypeFont::save(std::ostream& out) const {
    resource_manager::save_xml_resource(out, *this);
}

// Sums widths without any line handling. An unknown character counts as wide as the first glyph in
// the map: with space 4 and that glyph 7, an unknown character, a space and another unknown one
// measure 18.
float TrueTypeFont::text_width(const std::wstring& text) const {
    // A font without glyphs measures unknown characters as 0 rather than reading a missing glyph.
    const float fallback = m_glyphs.empty() ? 0.0f : m_glyphs.begin()->second.m_original_width;
    float width = 0.0f;
    for (const wchar_t code : text) {
        if (code == L' ') {
            width += m_space_width;
            continue;
        }
        const auto glyph = m_glyphs.find(code);
        width += glyph != m_glyphs.end() ? glyph->second.m_original_width : fallback;
    }
    return width;
}

}  // namespace orv::render_system
