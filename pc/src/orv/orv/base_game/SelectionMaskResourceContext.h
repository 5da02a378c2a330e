#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

#include <memory>

namespace orv::base_game {

// Creates selection masks (rt_selection_mask), read from their binary files under "en/textures".
class SelectionMaskResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // An empty pointer when no file of the id exists; a damaged file raises its error and
    // nothing is cached.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(const resource_manager::ResourceID& id) override;
};

}  // namespace orv::base_game
