/*
 * Feeds a shader constant with the device's width and height and their inverses, so shaders can
 * scale by screen size without dividing.
 */
#include "orv/render_system/InverseViewportDimensionsSemantic.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/render_system/ShaderWithSemantics.h"

namespace orv::render_system {

void InverseViewportDimensionsSemantic::apply(uint32_t constant_index, RenderParameters&,
                                              ShaderWithSemantics& entry) {
    const graphics::GraphicsDevice& device = semantic_device(entry);
    const float width = static_cast<float>(device.m_parameters.width);
    const float height = static_cast<float>(device.m_parameters.height);
    // For 1280 by 720 this writes (1280, 720, 0.00078125, about 0.00139).
    write_shader_constant(constant_index, image::Color4<float>(width, height, 1.0f / width, 1.0f / height),
                          *entry.shader);
}

}  // namespace orv::render_system
