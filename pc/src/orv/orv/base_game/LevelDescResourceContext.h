#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

#include <memory>

namespace orv::base_game {

// Creates layer files (rt_level_desc, and rt_png_level_desc, which has no root), read from their
// XML archives under "en/level_descs".
class LevelDescResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // An empty pointer when no file of the id exists; a damaged file raises its error and
    // nothing is cached.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(const resource_manager::ResourceID& id) override;
};

}  // namespace orv::base_game
