/*
 * Connects effects to the resource system: their type id, their resource type and XML streaming,
 * which hands the field work to the archive templates of the class.
 */
#include "orv/render_system/Effect.h"

#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

namespace orv::render_system {

ORV_TYPE_ID_DEFINE(Effect)

const low_level_logic::NamedId& rt_effect() {
    // Built once, on the first call, even if two threads arrive together.
    static const low_level_logic::NamedId type("rt_effect");
    return type;
}

int32_t Effect::type_id() const {
    return static_type_id();
}

void Effect::load(std::istream& in) {
    resource_manager::load_xml_resource(in, *this, m_resource_id.device_index());
}

void Effect::save(std::ostream& out) const {
    resource_manager::save_xml_resource(out, *this);
}

}  // namespace orv::render_system
