/*
 * Loads a mask by handing the id to create_from_stream with SelectionMask as the resource type.
 */
#include "orv/base_game/SelectionMaskResourceContext.h"

#include "orv/base_game/SelectionMask.h"

namespace orv::base_game {

std::shared_ptr<resource_manager::BaseResource> SelectionMaskResourceContext::on_create_resource(
    const resource_manager::ResourceID& id) {
    return create_from_stream<SelectionMask>(id);
}

}  // namespace orv::base_game
