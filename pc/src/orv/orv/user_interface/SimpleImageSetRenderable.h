#pragma once
#include "orv/mathematics/Vector2.h"
#include "orv/user_interface/BaseButtonControlRenderable.h"
#include "orv/user_interface/TexturedVertex.h"

#include <cstdint>
#include <memory>

namespace orv::render_system {
class MaterialInstance;
class RenderContext;
}  // namespace orv::render_system

namespace orv::user_interface {

// One frame of an atlas grid (equal frames from `m_atlas_origin`, `m_columns` to a row),
// stretched over the owner's size at the owner's origin (its alignment offset is not applied).
class SimpleImageSetRenderable : public BaseButtonControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    using Point = mathematics::Vector2<float>;

    // No geometry until the first `on_size_changed`.
    SimpleImageSetRenderable(const Point& atlas_origin, render_system::RenderContext& render_context,
                             const Point& frame_size, uint32_t columns);

    int32_t type_id() const override { return static_type_id(); }
    // Same grid and frame, a clone of the material instance, no owner; the geometry comes from the
    // `on_size_changed` that the control's clone sends.
    std::shared_ptr<render_system::BaseRenderable> on_clone() override;
    void render(render_system::RenderParameters& parameters) override;
    // The pass id of the material.
    render_system::RenderPassId render_pass_id() const override {
        return render_system::material_render_pass_id(m_material.get());
    }
    // Takes the owner's size and rebuilds.
    void on_size_changed() override;

    std::shared_ptr<render_system::MaterialInstance> m_material;
    TexturedPrimitive m_geometry;
    Point m_atlas_origin;
    Point m_frame_size;
    uint32_t m_columns;
    int32_t m_frame = 0;
    Point m_size{0, 0};  // the owner's size as last seen

private:
    SimpleImageSetRenderable(const SimpleImageSetRenderable& other);
};

}  // namespace orv::user_interface
