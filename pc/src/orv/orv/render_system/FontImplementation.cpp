/*
 * Implements the cell table resource of bitmap fonts, with XML streaming and the size check that
 * loading runs right after reading the cells.
 */
#include "orv/render_system/FontImplementation.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

namespace orv::render_system {

ORV_TYPE_ID_DEFINE(FontImplementation)

const low_level_logic::NamedId& rt_font_implementation() {
    static const low_level_logic::NamedId type("rt_font_implementation");
    return type;
}

int32_t FontImplementation::type_id() const {
    return static_type_id();
}

void FontImplementation::load(std::istream& in) {
    resource_manager::load_xml_resource(in, *this, m_resource_id.device_index());
}

void FontImplementation::save(std::ostream& out) const {
    resource_manager::save_xml_resource(out, *this);
}

void FontImplementation::check_characters() const {
    // Too many cells fail as well as too few. With 255 cells, for example, character code 255
    // would index past the end, so the load stops here.
    if (m_characters.size() != k_character_count)
        throw Exception(
            MessageFormat("font cell table {0} holds {1} cells, not one for each of the 256 codes",
                          m_resource_id.name(), static_cast<double>(m_characters.size())));
}

}  // namespace orv::render_system
