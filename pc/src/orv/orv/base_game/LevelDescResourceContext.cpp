/*
 * Makes LevelDesc the type this context builds, leaving lookup and reading to the shared
 * `create_from_stream`.
 */
#include "orv/base_game/LevelDescResourceContext.h"

#include "orv/base_game/LevelDesc.h"

namespace orv::base_game {

std::shared_ptr<resource_manager::BaseResource> LevelDescResourceContext::on_create_resource(
    const resource_manager::ResourceID& id) {
    return create_from_stream<LevelDesc>(id);
}

}  // namespace orv::base_game
