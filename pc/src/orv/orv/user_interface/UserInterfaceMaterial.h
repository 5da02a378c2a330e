#pragma once
#include <memory>

namespace orv::render_system {
class MaterialInstance;
class RenderContext;
}  // namespace orv::render_system

namespace orv::user_interface {

class UserInterfaceContext;

// The render context of `context`, which stock controls build their renderables on. Raises
// Exception naming `control` when there is none.
render_system::RenderContext& render_context_of(UserInterfaceContext* context, const char* control);

// A material instance of its own over the shared material "ui_textured_2d.rm", with the atlas
// "user_interface.png" in channel 0; both fetched on the render context's device. A missing
// atlas leaves the channel empty (the texture context's expected absence).
std::shared_ptr<render_system::MaterialInstance> create_user_interface_material(
    render_system::RenderContext& render_context);

// The width and height of the material's channel-0 texture in texels; the atlas side (256) when
// the channel is empty or the texture has no size.
void channel_texture_size(const render_system::MaterialInstance& material, float& width, float& height);

}  // namespace orv::user_interface
