/*
 * Gives controls and renderables their common footing for drawing from the atlas: the render
 * context, a material instance with the atlas bound, and the texture size to scale atlas pixels
 * by.
 */
#include "orv/user_interface/UserInterfaceMaterial.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/TextureResourceContext.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/AtlasGeometry.h"
#include "orv/user_interface/UserInterfaceContext.h"

namespace orv::user_interface {

// The result refers to the object the context holds by shared pointer, so it must not be kept
// beyond the life of that object.
render_system::RenderContext& render_context_of(UserInterfaceContext* context, const char* control) {
    if (!context || !context->render_context())
        throw Exception(
            MessageFormat("a {0} needs a user-interface context with a render context", control, ""));
    return *context->render_context();
}

std::shared_ptr<render_system::MaterialInstance> create_user_interface_material(
    render_system::RenderContext& render_context) {
    const uint8_t device_index = render_context.device().m_index;
    auto instance = std::make_shared<render_system::MaterialInstance>();
    instance->m_material = render_system::get_material("ui_textured_2d.rm", device_index);
    instance->m_context->textures[0] = graphics::get_texture("user_interface.png", device_index);
    return instance;
}

void channel_texture_size(const render_system::MaterialInstance& material, float& width, float& height) {
    // The fallback is written first, so both outputs are set on every path. The texture's size
    // replaces it only when both sides are above zero: a 512 by 0 texture still gives the atlas
    // side twice, and neither result can be a zero divisor.
    width = height = AtlasGeometry::k_atlas_side;
    const auto& texture = material.m_context->textures[0];
    if (texture && texture->width() > 0 && texture->height() > 0) {
        width = static_cast<float>(texture->width());
        height = static_cast<float>(texture->height());
    }
}

}  // namespace orv::user_interface
