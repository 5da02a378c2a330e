/*
 * Hands a fixed atlas rectangle to the stretching base class and clones itself through plain
 * `new`, since `std::make_shared` cannot reach the private copy constructor.
 */
#include "orv/base_game/BackShadeRenderable.h"

namespace orv::base_game {

BackShadeRenderable::BackShadeRenderable(render_system::RenderContext& render_context)
    : StretchRectangleRenderable(Point{238, 53}, render_context, Point{4, 4}, 1) {}

std::shared_ptr<render_system::BaseRenderable> BackShadeRenderable::on_clone() {
    return std::shared_ptr<BackShadeRenderable>(new BackShadeRenderable(*this));
}

}  // namespace orv::base_game
