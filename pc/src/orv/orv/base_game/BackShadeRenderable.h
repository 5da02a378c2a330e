#pragma once
#include "orv/user_interface/StretchRectangleRenderable.h"

#include <memory>

namespace orv::base_game {

// The translucent dark shade of the atlas, stretched over its control: the shade behind
// dialogs. The atlas rectangle is 4 x 4 at (238, 53) with a border of 1. Keeps the type id of
// StretchRectangleRenderable.
class BackShadeRenderable : public user_interface::StretchRectangleRenderable {
public:
    explicit BackShadeRenderable(render_system::RenderContext& render_context);

    // A copy of this class, with a clone of the material instance and no owner.
    std::shared_ptr<render_system::BaseRenderable> on_clone() override;

private:
    BackShadeRenderable(const BackShadeRenderable& other) = default;
};

}  // namespace orv::base_game
