/*
 * Creates an Animation for any id it is given, without looking at the id's type here.
 */
#include "orv/base_game/AnimationResourceContext.h"

#include "orv/base_game/Animation.h"

namespace orv::base_game {

std::shared_ptr<resource_manager::BaseResource> AnimationResourceContext::on_create_resource(
    const resource_manager::ResourceID& id) {
    return create_from_stream<Animation>(id);
}

}  // namespace orv::base_game
