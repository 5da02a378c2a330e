#pragma once
#include "orv/base_game/AnimatedControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::graphics {
class BaseTexture;
}

namespace orv::base_game {

class SelectionMask;

// One picture layer: draws a rectangle of its texture over its box (MaskedControlRenderable) and
// answers hit tests with its selection mask, so a click on a clear part of the layer reaches what
// lies behind it. Without a mask the whole box hits.
class MaskedControl : public AnimatedControl {
    ORV_TYPE_ID_DECLARE()

public:
    // Needs a context with a render context. The quad is built at the first size change.
    MaskedControl(user_interface::UserInterfaceContext* context, std::shared_ptr<SelectionMask> mask,
                  const Point& texture_origin, const Point& texture_size,
                  std::shared_ptr<graphics::BaseTexture> texture, std::string name);

    // The box test with `m_hit_margin`, then the mask laid over the box pixel for pixel from the
    // box's top-left, unscaled. The mask is sampled at the point moved by every whole offset up
    // to |margin| on both axes (sample coordinates cut toward zero, then clamped into the mask):
    // with a margin of 0 or more any hit sample selects (the area grows by the margin), with a
    // negative margin every sample must hit (it shrinks). An empty mask hits nothing.
    bool contains_point(const Point& point) const override;
    int32_t type_id() const override { return static_type_id(); }
    // A copy sharing the mask, with its own renderable and animation instance.
    ControlPtr on_clone() const override;

    std::shared_ptr<SelectionMask> m_mask;  // may be empty

protected:
    MaskedControl(const MaskedControl& other);
};

}  // namespace orv::base_game
