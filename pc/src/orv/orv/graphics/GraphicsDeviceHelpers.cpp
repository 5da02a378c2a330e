/*
 * Passes four requests on to the virtual methods of the given device, so the implementation of its
 * actual class runs; nothing is checked or cached, and the results reach the caller unchanged.
 */
#include "orv/graphics/GraphicsDeviceHelpers.h"

#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/VertexShader.h"

namespace orv::graphics {

std::shared_ptr<PixelShader> create_pixel_shader(GraphicsDevice& device) {
    return device.create_pixel_shader();
}

std::shared_ptr<VertexShader> create_vertex_shader(GraphicsDevice& device) {
    return device.create_vertex_shader();
}

std::shared_ptr<BaseTexture> create_texture(GraphicsDevice& device) {
    return device.create_texture();
}

ScreenSize find_display_mode(GraphicsDevice& device, const ScreenSize& requested) {
    return device.find_display_mode(requested);
}

}  // namespace orv::graphics
