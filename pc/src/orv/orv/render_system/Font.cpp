/*
 * Implements the bitmap font resource: its ids, XML streaming and the copying that gives each user
 * a separate font.
 */
#include "orv/render_system/Font.h"

#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

namespace orv::render_system {

ORV_TYPE_ID_DEFINE(Font)

const low_level_logic::NamedId& rt_font() {
    static const low_level_logic::NamedId type("rt_font");
    return type;
}

Font::Font(graphics::GraphicsDevice* device) : m_primitive(device) {}

// The source must have a material instance, since it is cloned without a test. The primitive is
// built from the device alone, so no geometry is carried over; the cell table may be null and is
// only shared.
Font::Font(const Font& other)
    : BaseResource(other),
      m_material_instance(other.m_material_instance->clone()),
      m_implementation(other.m_implementation),
      m_primitive(other.m_primitive.device()),
      m_space_interval(other.m_space_interval),
      m_horizontal_interval(other.m_horizontal_interval) {}

int32_t Font::type_id() const {
    return static_type_id();
}

void Font::load(std::istream& in) {
    resource_manager::load_xml_resource(in, *this, m_resource_id.device_index());
}

void Font::save(std::ostream& out) const {
    resource_manager::save_xml_resource(out, *this);
}

}  // namespace orv::render_system
