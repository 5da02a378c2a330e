#pragma once
#include "orv/image/Color4.h"
#include "orv/mathematics/Vector2.h"
#include "orv/user_interface/BaseButtonControlRenderable.h"
#include "orv/user_interface/TexturedVertex.h"

#include <memory>

namespace orv::render_system {
class MaterialInstance;
class RenderContext;
}  // namespace orv::render_system

namespace orv::user_interface {

// An atlas rectangle stretched over the owner's size as a 4 x 4 grid whose corners and edges keep
// `m_border` pixels on every side. Feeds the owner's colours into its material.
class StretchRectangleRenderable : public BaseButtonControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    using Point = mathematics::Vector2<float>;

    StretchRectangleRenderable(const Point& atlas_origin, render_system::RenderContext& render_context,
                               const Point& atlas_size, float border);

    int32_t type_id() const override { return static_type_id(); }
    // A copy with a clone of the material instance and no owner.
    std::shared_ptr<render_system::BaseRenderable> on_clone() override;
    void render(render_system::RenderParameters& parameters) override;
    // The pass id of the material.
    render_system::RenderPassId render_pass_id() const override {
        return render_system::material_render_pass_id(m_material.get());
    }
    // Both rebuild: the owner's colours first, then the grid.
    void on_attach() override;
    void on_size_changed() override;
    void on_colour_changed() override;

    std::shared_ptr<render_system::MaterialInstance> m_material;
    TexturedPrimitive m_geometry;
    Point m_atlas_origin;
    Point m_atlas_size;
    float m_border;
    image::Color4<float> m_vertex_colour{1, 1, 1, 1};

protected:
    // Copies every field and clones the material instance; the copy has no owner. The rectangle
    // renderables of the game clone through it.
    StretchRectangleRenderable(const StretchRectangleRenderable& other);

private:
    void rebuild();
};

}  // namespace orv::user_interface
