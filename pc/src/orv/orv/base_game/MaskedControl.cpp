/*
 * Hit-tests a control by its box first and then by a selection mask, while drawing is left to the
 * renderable made in the constructor. Clones are built through the copy constructor.
 */
#include "orv/base_game/MaskedControl.h"

#include "orv/base_game/MaskedControlRenderable.h"
#include "orv/base_game/SelectionMask.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

#include <cmath>
#include <cstdlib>

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(MaskedControl)

namespace {

// A sample coordinate cut toward zero and clamped into 0..size - 1, in floats first so that no
// far-off value is converted.
int32_t mask_coordinate(float value, int32_t size) {
    const float cut = std::trunc(value);
    // The negated test also sends NaN to 0, which a plain `cut <= 0` would let through to the
    // conversion.
    if (!(cut > 0.0f))
        return 0;
    if (cut >= static_cast<float>(size - 1))
        return size - 1;
    return static_cast<int32_t>(cut);
}

}  // namespace

MaskedControl::MaskedControl(user_interface::UserInterfaceContext* context, std::shared_ptr<SelectionMask> mask,
                             const Point& texture_origin, const Point& texture_size,
                             std::shared_ptr<graphics::BaseTexture> texture, std::string name)
    : AnimatedControl(context, std::move(name)), m_mask(std::move(mask)) {
    set_renderable(std::make_shared<MaskedControlRenderable>(
        texture_origin, user_interface::render_context_of(context, "masked control"), texture_size,
        std::move(texture)));
}

MaskedControl::MaskedControl(const MaskedControl& other) = default;

bool MaskedControl::contains_point(const Point& p) const {
    if (!BaseControl::contains_point(p))
        return false;
    if (!m_mask)
        return true;
    if (m_mask->width <= 0 || m_mask->height <= 0)
        return false;
    const Point box = alignment_offset();
    // The margin's size sets the sampled square and its sign the rule: 1 needs one hit among 3 x 3
    // samples, -1 needs all nine, and 0 tests a single sample.
    const int32_t reach = std::abs(m_hit_margin);
    const bool any = m_hit_margin >= 0;
    for (int32_t j = -reach; j <= reach; ++j)
        for (int32_t i = -reach; i <= reach; ++i) {
            // Mask pixels are counted from the aligned corner without scaling to the control's
            // size. Samples past the edge repeat the border pixel.
            const int32_t x = mask_coordinate(p.x + static_cast<float>(i) - box.x, m_mask->width);
            const int32_t y = mask_coordinate(p.y + static_cast<float>(j) - box.y, m_mask->height);
            // The first sample that settles the answer ends the search: a hit for margins from 0
            // up, a miss for negative ones.
            if (m_mask->hit(x, y) == any)
                return any;
        }
    return !any;
}

MaskedControl::ControlPtr MaskedControl::on_clone() const {
    return ControlPtr(new MaskedControl(*this));
}

}  // namespace orv::base_game
