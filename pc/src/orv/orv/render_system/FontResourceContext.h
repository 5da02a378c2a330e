#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

namespace orv::render_system {

// Loads and caches bitmap fonts (rt_font) and their cell tables (rt_font_implementation).
class FontResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // A Font on the device of the id's device index, or a FontImplementation; empty for any
    // other type. Raises the unreachable-point Exception "Font resource not found" when the file
    // is missing.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(
        const resource_manager::ResourceID& id) override;

    // A font comes back as a new copy of the cached one, so every caller owns its own geometry
    // and material context (the cell table stays shared); anything else is the cached object.
    std::shared_ptr<resource_manager::BaseResource> get_resource(
        const resource_manager::ResourceID& id) override;
};

}  // namespace orv::render_system
