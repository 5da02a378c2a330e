#pragma once
#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics/GraphicsDevice.h"

#include "platform/direct3d9/Direct3D9.h"

#include <array>

namespace orv::graphics_dx9 {

// The device of the orv_dx_9 plug-in, on Direct3D 9's fixed-function pipeline. State setters are
// cached per device, so only changes reach Direct3D. A failed `create` shows a "Debug" message box
// and returns false; the program then tries the other plug-in.
//
// Operations that need the native device do nothing (and return D3DERR_INVALIDCALL) before a
// successful `create` and after `release`, so a program that skips a failed device cannot crash here.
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
    bool is_ready() override;
    int32_t restore() override;
    int32_t begin_scene() override;
    void end_scene() override;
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
    uint32_t texture_size(uint32_t n) override;

    // The native device for the objects this device made; null before `create` and after `release`.
    platform::direct3d9::IDirect3DDevice9* native_device() const { return m_device; }
    // The buffers' `bind`: true when `buffer` was not the current one and now is. The device holds
    // a reference on its current buffers, as Direct3D does on what it draws from, so a buffer
    // dropped while current cannot return at the same address and look current.
    bool make_current_vertex_buffer(platform::direct3d9::IDirect3DVertexBuffer9* buffer);
    bool make_current_index_buffer(platform::direct3d9::IDirect3DIndexBuffer9* buffer);

private:
    bool validate_presentation_parameters();
    platform::direct3d9::D3DFORMAT choose_depth_stencil_format();
    // The program's window as the window stand-in knows it.
    platform::direct3d9::HWND native_window() const;
    // Moves the window so that a client area of m_parameters' size is centred in its monitor's
    // work area, after a windowed reset to a new size.
    void centre_window();
    void release_direct3d();
    // Lets go of the textures held for the stages and of the current buffers, when the caches are
    // emptied.
    void release_bound_objects();

    platform::direct3d9::IDirect3D9* m_d3d = nullptr;
    platform::direct3d9::IDirect3DDevice9* m_device = nullptr;
    // The desktop mode, refreshed by every validation; full-screen validation and
    // find_display_mode leave the last enumerated mode in it.
    platform::direct3d9::D3DDISPLAYMODE m_display_mode;
    platform::direct3d9::D3DPRESENT_PARAMETERS m_presentation;
    platform::direct3d9::UINT m_adapter = 0;
    platform::direct3d9::IDirect3DSurface9* m_back_buffer = nullptr;
    graphics::DeviceStateCaches m_caches;
    // One reference on the texture bound to each stage, as Direct3D holds one: the texture cache
    // compares native pointers, and a texture freed while bound could return at the same address.
    std::array<platform::direct3d9::IDirect3DTexture9*, graphics::DeviceStateCaches::k_stage_count>
        m_bound_textures{};
    platform::direct3d9::IDirect3DVertexShader9* m_current_vertex_shader = nullptr;
    platform::direct3d9::IDirect3DPixelShader9* m_current_pixel_shader = nullptr;
    platform::direct3d9::IDirect3DVertexBuffer9* m_current_vertex_buffer = nullptr;
    platform::direct3d9::IDirect3DIndexBuffer9* m_current_index_buffer = nullptr;
    bool m_reset_pending = false;
    platform::direct3d9::D3DCAPS9 m_caps;
};

}  // namespace orv::graphics_dx9
