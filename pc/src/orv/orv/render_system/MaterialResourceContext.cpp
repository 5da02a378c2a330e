/*
 * Loads a material by its id and turns an empty stream result into an exception, so a caller never
 * gets a null pointer from here.
 */
#include "orv/render_system/MaterialResourceContext.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/Material.h"

namespace orv::render_system {

std::shared_ptr<resource_manager::BaseResource> MaterialResourceContext::on_create_resource(
    const resource_manager::ResourceID& id) {
    std::shared_ptr<Material> material = create_from_stream<Material>(id);
    if (!material)
        throw_unreachable("MaterialResourceContext", 32, "Material resource not found");
    return material;
}

}  // namespace orv::render_system
