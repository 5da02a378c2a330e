#pragma once
#include "orv/graphics/GraphicsDevice.h"

namespace orv::graphics_dx8 {

// The Direct3D 8 device of the orv_dx_8 plug-in. Until its native layer is connected it is a
// shell: `create` keeps the parameters and reports failure, the creators of shaders and textures
// work, and every other operation raises the not-implemented Exception.
class GraphicsDevice : public graphics::GraphicsDevice {
public:
    explicit GraphicsDevice(graphics::GraphicsDeviceContext* context);
    ~GraphicsDevice() override;

    bool create(const graphics::GraphicsDeviceParameters& parameters) override;
    void release() override;
    void set_back_buffer_size(const graphics::ScreenSize& size) override;
    bool set_windowed(bool windowed) override;
    std::shared_ptr<graphics::PixelShader> create_pixel_shader() override;
    std::shared_ptr<graphics::VertexShader> create_vertex_shader() override;
    std::shared_ptr<graphics::VertexBuffer> create_vertex_buffer(uint32_t vertex_count,
                                                                 uint32_t vertex_format) override;
    std::shared_ptr<graphics::IndexBuffer> create_index_buffer(uint32_t index_count) override;
    std::shared_ptr<graphics::StaticPrimitive> create_primitive() override;
    std::shared_ptr<graphics::StaticPrimitive> create_primitive_with_buffers(uint32_t vertex_count,
                                                                             uint32_t vertex_format,
                                                                             uint32_t index_count) override;
    std::shared_ptr<graphics::BaseTexture> create_texture() override;
    std::shared_ptr<graphics::BaseTexture> create_cube_texture() override;
    std::shared_ptr<graphics::RenderTargetSet> create_render_target_set() override;
    int32_t clear(uint32_t flags, float z, uint32_t stencil) override;
    int32_t present() override;
    int32_t reset_render_targets() override;
    void set_texture(const std::shared_ptr<graphics::BaseTexture>& texture, uint8_t stage) override;
    int32_t draw_indexed_user_primitive(graphics::PrimitiveType type, uint32_t primitive_count,
                                        uint32_t vertex_count, const uint16_t* indices, const void* vertices,
                                        uint32_t vertex_format) override;
    int32_t draw_user_primitive(graphics::PrimitiveType type, uint32_t primitive_count, const void* vertices,
                                uint32_t vertex_format) override;
    void set_render_state(uint32_t state, uint32_t value) override;
    void set_sampler_state(uint8_t stage, uint32_t state, uint32_t value) override;
    int32_t set_stencil_reference(uint32_t value) override;
    int32_t set_scissor_rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    int32_t set_render_target_set(graphics::RenderTargetSet* set) override;
    graphics::ScreenSize find_display_mode(const graphics::ScreenSize& requested) override;
    int32_t set_view_transformation(const mathematics::Matrix4x4<float>& matrix) override;
    int32_t set_material_colors(const image::Color4<float>& unused, const image::Color4<float>& ambient,
                                const image::Color4<float>& specular) override;
    int32_t set_texture_factor(const image::Color4<float>& color) override;
};

}  // namespace orv::graphics_dx8
