#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"
#include "orv/user_interface/BaseButtonControlRenderable.h"
#include "orv/user_interface/TexturedVertex.h"

#include <memory>

namespace orv::graphics {
class BaseTexture;
}
namespace orv::render_system {
class MaterialInstance;
class RenderContext;
}  // namespace orv::render_system

namespace orv::base_game {

// Draws a picture layer: one quad over the owner's box showing the texture rectangle
// (`m_texture_origin`, `m_texture_size`) of the layer's own texture, stretched. Positions stay on
// whole pixels and the texture coordinates move by half a texel instead.
//
// A layer whose texture is missing (or has no size) draws nothing.
class MaskedControlRenderable : public user_interface::BaseButtonControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    using Point = mathematics::Vector2<float>;

    // The user-interface material with `texture` (may be empty) in place of the atlas. No
    // geometry until the first size change.
    MaskedControlRenderable(const Point& texture_origin, render_system::RenderContext& render_context,
                            const Point& texture_size, std::shared_ptr<graphics::BaseTexture> texture);

    int32_t type_id() const override { return static_type_id(); }
    // Same texture rectangle, a clone of the material instance, empty geometry, no owner.
    std::shared_ptr<render_system::BaseRenderable> on_clone() override;
    void render(render_system::RenderParameters& parameters) override;
    render_system::RenderPassId render_pass_id() const override {
        return render_system::material_render_pass_id(m_material.get());
    }
    // Builds the quad from the owner's size and alignment.
    void on_size_changed() override;
    void on_colour_changed() override;

    std::shared_ptr<render_system::MaterialInstance> m_material;
    user_interface::TexturedPrimitive m_geometry;
    Point m_texture_origin;  // texels
    Point m_texture_size;    // texels

private:
    MaskedControlRenderable(const MaskedControlRenderable& other);
};

}  // namespace orv::base_game
