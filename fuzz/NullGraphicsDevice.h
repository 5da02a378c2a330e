/*
 * Lets resource loading run where there is no real graphics hardware. Callers see an ordinary
 * GraphicsDevice: the two shader factories build NullShader objects tied to this device, while the
 * buffer, primitive, texture and render target factories return null pointers. Calls with an
 * int32_t result answer 0, and the two with a bool result answer false. The class adds no fields,
 * so one instance can serve many loads, as the static one in XmlResourceFuzz.cpp does.
 */
#pragma once
// A device for fuzz targets that load device resources: it makes shaders (their registers live in
// memory) and nothing else, and ignores every state and draw. Fuzz builds have no test support
// library, hence this small one.
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/VertexShader.h"

#include <memory>

namespace orv::fuzz {

// One template covers both shader kinds: it derives from its argument and inherits that class's
// constructors, so the factories below can pass the device pointer straight through.
template <class Shader>
class NullShader : public Shader {
public:
    using Shader::Shader;
    void bind() override {}
};

class NullGraphicsDevice : public graphics::GraphicsDevice {
public:
    NullGraphicsDevice() : GraphicsDevice(nullptr) {}

    bool create(const graphics::GraphicsDeviceParameters&) override { return false; }
    void release() override {}
    void set_back_buffer_size(const graphics::ScreenSize&) override {}
    bool set_windowed(bool) override { return false; }
    std::shared_ptr<graphics::PixelShader> create_pixel_shader() override {
        // The shader gets a raw pointer that owns nothing, so the device must outlive any shader
        // that still uses it.
        return std::make_shared<NullShader<graphics::PixelShader>>(this);
    }
    std::shared_ptr<graphics::VertexShader> create_vertex_shader() override {
        return std::make_shared<NullShader<graphics::VertexShader>>(this);
    }
    // The empty braces make a null shared_ptr, so a caller has to test the result before using it.
    // The same holds for the other factories below that return empty braces.
    std::shared_ptr<graphics::VertexBuffer> create_vertex_buffer(uint32_t, uint32_t) override { return {}; }
    std::shared_ptr<graphics::IndexBuffer> create_index_buffer(uint32_t) override { return {}; }
    std::shared_ptr<graphics::StaticPrimitive> create_primitive() override { return {}; }
    std::shared_ptr<graphics::StaticPrimitive> create_primitive_with_buffers(uint32_t, uint32_t,
                                                                             uint32_t) override {
        return {};
    }
    std::shared_ptr<graphics::BaseTexture> create_texture() override { return {}; }
    std::shared_ptr<graphics::BaseTexture> create_cube_texture() override { return {}; }
    std::shared_ptr<graphics::RenderTargetSet> create_render_target_set() override { return {}; }
    int32_t clear(uint32_t, float, uint32_t) override { return 0; }
    int32_t present() override { return 0; }
    int32_t reset_render_targets() override { return 0; }
    void set_texture(const std::shared_ptr<graphics::BaseTexture>&, uint8_t) override {}
    int32_t draw_indexed_user_primitive(graphics::PrimitiveType, uint32_t, uint32_t, const uint16_t*,
                                        const void*, uint32_t) override {
        return 0;
    }
    int32_t draw_user_primitive(graphics::PrimitiveType, uint32_t, const void*, uint32_t) override {
        return 0;
    }
    void set_render_state(uint32_t, uint32_t) override {}
    void set_sampler_state(uint8_t, uint32_t, uint32_t) override {}
    int32_t set_stencil_reference(uint32_t) override { return 0; }
    int32_t set_scissor_rectangle(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int32_t set_render_target_set(graphics::RenderTargetSet*) override { return 0; }
    // Echoes the request without consulting a list of modes, so a size of any value comes back
    // unchanged.
    graphics::ScreenSize find_display_mode(const graphics::ScreenSize& requested) override {
        return requested;
    }
    int32_t set_view_transformation(const mathematics::Matrix4x4<float>&) override { return 0; }
    int32_t set_material_colors(const image::Color4<float>&, const image::Color4<float>&,
                                const image::Color4<float>&) override {
        return 0;
    }
    int32_t set_texture_factor(const image::Color4<float>&) override { return 0; }
};

}  // namespace orv::fuzz
