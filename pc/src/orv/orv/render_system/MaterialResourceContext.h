#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

namespace orv::render_system {

// Loads and caches the materials (rt_material), and through them their effects and textures.
// Runs on the loader thread as well as the main thread.
class MaterialResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // Raises the unreachable-point Exception "Material resource not found" when the file is
    // missing, and Exception when the material names no effect.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(
        const resource_manager::ResourceID& id) override;
};

}  // namespace orv::render_system
