#pragma once
#include "orv/graphics/GraphicsDevice.h"

#include <memory>

// Out-of-line forwarders to the device, used where the program creates device objects or picks
// the full-screen size.
namespace orv::graphics {

std::shared_ptr<PixelShader> create_pixel_shader(GraphicsDevice& device);
std::shared_ptr<VertexShader> create_vertex_shader(GraphicsDevice& device);
std::shared_ptr<BaseTexture> create_texture(GraphicsDevice& device);
ScreenSize find_display_mode(GraphicsDevice& device, const ScreenSize& requested);

}  // namespace orv::graphics
