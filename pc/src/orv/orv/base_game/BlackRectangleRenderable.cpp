/*
 * Hands a fixed atlas rectangle to the stretching base class; cloning uses plain `new` because the
 * copy constructor is private and `std::make_shared` cannot call it.
 */
#include "orv/base_game/BlackRectangleRenderable.h"

namespace orv::base_game {

BlackRectangleRenderable::BlackRectangleRenderable(render_system::RenderContext& render_context)
    : StretchRectangleRenderable(Point{238, 72}, render_context, Point{4, 4}, 1) {}

std::shared_ptr<render_system::BaseRenderable> BlackRectangleRenderable::on_clone() {
    return std::shared_ptr<BlackRectangleRenderable>(new BlackRectangleRenderable(*this));
}

}  // namespace orv::base_game
