#pragma once
#include "orv/mathematics/Vector2.h"
#include "orv/user_interface/TexturedVertex.h"

#include <memory>

namespace orv::render_system {
class MaterialInstance;
class RenderContext;
struct RenderParameters;
}  // namespace orv::render_system

namespace orv::user_interface {

// A piece of atlas art that a renderable places inside its control: its own user-interface
// material instance and geometry, shifted by `offset`.
class BasePrimitive {
public:
    using Point = mathematics::Vector2<float>;

    // The material from create_user_interface_material; geometry on the context's device.
    explicit BasePrimitive(render_system::RenderContext& render_context);
    virtual ~BasePrimitive();
    BasePrimitive(const BasePrimitive&) = delete;
    BasePrimitive& operator=(const BasePrimitive&) = delete;

    // Rebuilds the geometry; empty here.
    virtual void build();

    // Stores the offset and rebuilds.
    void set_offset(float x, float y);
    // Draws the geometry with every pass of the material.
    void render(render_system::RenderParameters& parameters);

    Point m_offset{0, 0};  // added to every vertex position
    std::shared_ptr<render_system::MaterialInstance> m_material;
    TexturedPrimitive m_geometry;
};

}  // namespace orv::user_interface
