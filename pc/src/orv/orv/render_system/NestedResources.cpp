/*
 * Resolves the ids that resources store for one another through the global resource context
 * manager. Shaders, effects, materials and fonts share a template that turns an empty result into
 * an exception. Textures bypass it.
 */
#include "orv/render_system/NestedResources.h"

#include "orv/graphics/BaseShader.h"
#include "orv/graphics/BaseTexture.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/FontImplementation.h"
#include "orv/render_system/Material.h"
#include "orv/resource_manager/ResourceContextManager.h"

namespace orv::render_system {

namespace {

// `kind` only completes the error text, as in "NAME of type TYPE is no shader that can be loaded";
// the type test itself comes from the Resource argument.
template <class Resource>
std::shared_ptr<Resource> fetch_required(const resource_manager::ResourceID& id, const char* kind) {
    std::shared_ptr<Resource> resource =
        resource_manager::resource_context_manager().get_resource_as<Resource>(id);
    if (!resource)
        throw Exception(
            MessageFormat("{0} of type {1} is no {2} that can be loaded", id.name(), id.type().name(), kind));
    return resource;
}

}  // namespace

std::shared_ptr<graphics::BaseShader> fetch_shader(const resource_manager::ResourceID& id) {
    return fetch_required<graphics::BaseShader>(id, "shader");
}

std::shared_ptr<Effect> fetch_effect(const resource_manager::ResourceID& id) {
    return fetch_required<Effect>(id, "effect");
}

std::shared_ptr<Material> fetch_material(const resource_manager::ResourceID& id) {
    return fetch_required<Material>(id, "material");
}

std::shared_ptr<FontImplementation> fetch_font_implementation(const resource_manager::ResourceID& id) {
    return fetch_required<FontImplementation>(id, "font implementation");
}

// Passes an empty pointer on instead of throwing; MaterialContext::load stores it as it is, so the
// rest of the material still loads.
std::shared_ptr<graphics::BaseTexture> fetch_texture(const resource_manager::ResourceID& id) {
    return resource_manager::resource_context_manager().get_resource_as<graphics::BaseTexture>(id);
}

}  // namespace orv::render_system
