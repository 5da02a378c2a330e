#pragma once
#include "orv/user_interface/StretchRectangleRenderable.h"

#include <memory>

namespace orv::base_game {

// The opaque black rectangle of the atlas, stretched over its control: the black borders around
// a scaled full-screen picture and the cutscene screen's bars. The atlas rectangle is 4 x 4 at
// (238, 72) with a border of 1. Keeps the type id of StretchRectangleRenderable.
class BlackRectangleRenderable : public user_interface::StretchRectangleRenderable {
public:
    explicit BlackRectangleRenderable(render_system::RenderContext& render_context);

    // A copy of this class, with a clone of the material instance and no owner.
    std::shared_ptr<render_system::BaseRenderable> on_clone() override;

private:
    BlackRectangleRenderable(const BlackRectangleRenderable& other) = default;
};

}  // namespace orv::base_game
