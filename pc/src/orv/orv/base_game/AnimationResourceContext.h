#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

#include <memory>

namespace orv::base_game {

// Creates animations (rt_layered_animation, and rt_xml_layered_animation, which has no root and
// is only ever saved). Each is read in its binary form from the loose folder "animations".
class AnimationResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // An empty pointer when no file of the id exists; a damaged file raises its error and
    // nothing is cached.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(const resource_manager::ResourceID& id) override;
};

}  // namespace orv::base_game
