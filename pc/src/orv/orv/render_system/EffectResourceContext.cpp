/*
 * Creates an effect by loading it from its resource stream, and raises an exception instead of
 * returning null, so a successful call always yields an effect.
 */
#include "orv/render_system/EffectResourceContext.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/Effect.h"

namespace orv::render_system {

std::shared_ptr<resource_manager::BaseResource> EffectResourceContext::on_create_resource(
    const resource_manager::ResourceID& id) {
    std::shared_ptr<Effect> effect = create_from_stream<Effect>(id);
    if (!effect)
        throw_unreachable("EffectResourceContext", 34, "Effect resource not found");
    return effect;
}

}  // namespace orv::render_system
