/*
 * Pairs one material instance with one geometry, both made from the same render context, so each
 * piece is rebuilt and drawn on its own.
 */
#include "orv/user_interface/BasePrimitive.h"

#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::user_interface {

BasePrimitive::BasePrimitive(render_system::RenderContext& render_context)
    : m_material(create_user_interface_material(render_context)), m_geometry(&render_context.device()) {}

BasePrimitive::~BasePrimitive() = default;

void BasePrimitive::build() {}

void BasePrimitive::set_offset(float x, float y) {
    m_offset = {x, y};
    // The offset is baked into the vertices, so it takes effect only through a rebuild.
    build();
}

void BasePrimitive::render(render_system::RenderParameters& parameters) {
    m_material->render(parameters, m_geometry);
}

}  // namespace orv::user_interface
