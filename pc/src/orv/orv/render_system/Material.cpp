/*
 * Implements the material resource and its lookup by name. A lookup builds a full resource id from
 * the name and device index and fetches through it.
 */
#include "orv/render_system/Material.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

namespace orv::render_system {

ORV_TYPE_ID_DEFINE(Material)

const low_level_logic::NamedId& rt_material() {
    static const low_level_logic::NamedId type("rt_material");
    return type;
}

int32_t Material::type_id() const {
    return static_type_id();
}

void Material::load(std::istream& in) {
    resource_manager::load_xml_resource(in, *this, m_resource_id.device_index());
}

void Material::save(std::ostream& out) const {
    resource_manager::save_xml_resource(out, *this);
}

void Material::check_effects() const {
    // Loading calls this after its loop, so a zero or negative effect count, which leaves the map
    // empty, ends here.
    if (m_effects.empty())
        throw Exception(MessageFormat("material {0} of type {1} names no effect", m_resource_id.name(),
                                      m_resource_id.type().name()));
}

std::shared_ptr<Material> get_material(const std::string& name, uint8_t device_index) {
    return fetch_material(resource_manager::ResourceID(rt_material(), name, device_index));
}

}  // namespace orv::render_system
