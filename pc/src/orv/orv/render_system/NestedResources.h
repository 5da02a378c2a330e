#pragma once
#include "orv/resource_manager/ResourceID.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

#include <boost/serialization/nvp.hpp>

#include <memory>

namespace orv::graphics {
class BaseShader;
class BaseTexture;
}  // namespace orv::graphics

namespace orv::render_system {

class Effect;
class FontImplementation;
class Material;

// Effects, materials and fonts name the resources they use by ResourceID and fetch them at once
// through the global resource context manager, on the device of the resource being loaded.

// The ResourceID item `name` of `archive`, with the device index of the resource whose archive
// it is (k_no_device outside a resource archive).
template <class Archive>
resource_manager::ResourceID load_nested_id(Archive& archive, const char* name) {
    resource_manager::ResourceID id(resource_manager::archive_device_index(archive));
    archive >> boost::serialization::make_nvp(name, id);
    return id;
}

// Each raises the fetching context's own failure for a missing file, and Exception when the id
// names something that is not of the expected kind (or a type without a context): a pass, a
// material or a font would otherwise keep an empty pointer and fail only when drawn.
std::shared_ptr<graphics::BaseShader> fetch_shader(const resource_manager::ResourceID& id);
std::shared_ptr<Effect> fetch_effect(const resource_manager::ResourceID& id);
std::shared_ptr<Material> fetch_material(const resource_manager::ResourceID& id);
std::shared_ptr<FontImplementation> fetch_font_implementation(const resource_manager::ResourceID& id);

// Empty when the texture does not exist: a missing texture leaves its channel unbound.
std::shared_ptr<graphics::BaseTexture> fetch_texture(const resource_manager::ResourceID& id);

}  // namespace orv::render_system
