#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

namespace orv::render_system {

// Loads and caches the effects (rt_effect). Runs on the loader thread as well as the main thread.
class EffectResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // Raises the unreachable-point Exception "Effect resource not found" when the file is missing.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(
        const resource_manager::ResourceID& id) override;
};

}  // namespace orv::render_system
