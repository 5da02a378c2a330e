#pragma once
#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/RenderTargetSet.h"
#include "orv/graphics/VertexFormat.h"
#include "orv/graphics_d3d/Conversions.h"
#include "orv/graphics_d3d/Forward.h"
#include "orv/low_level_logic/TypeId.h"

#include "platform/direct3d9/Direct3D9.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowPlacement.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace orv::graphics_d3d {

using platform::direct3d9::FAILED;
using platform::direct3d9::SUCCEEDED;

// The number a plug-in's own class registry gives the class that declares `Dummy`: the shared
// classes are templates, and each plug-in's instances are classes of their own.
template <class Dummy>
int32_t plugin_type_id() {
    static const int32_t id = low_level_logic::class_type_id(typeid(Dummy).name());
    return id;
}

template <class Interface>
void release_and_null(Interface*& object) {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

// Makes `object` the one held in `current`, with a reference of its own; false when it already was.
template <class Object>
bool make_current(Object*& current, Object* object) {
    if (current == object)
        return false;
    if (object != nullptr)
        object->AddRef();
    release_and_null(current);
    current = object;
    return true;
}

// What the two devices' creation reports on failure: the parameters and the presentation
// parameters in decimal.
std::string creation_report(const graphics::GraphicsDeviceParameters& parameters, uint32_t back_buffer_width,
                            uint32_t back_buffer_height, uint32_t format, int32_t windowed,
                            uint32_t depth_stencil_format);
void show_failure(const std::string& text);
// Moves the window so that a client area of width x height is centred in its monitor's work area.
void centre_window(platform::window::HWND window, uint32_t width, uint32_t height);
// The program hands over the window stand-in's handle as the contract's opaque window type.
inline platform::window::HWND native_window(const graphics::GraphicsDeviceParameters& parameters) {
    return reinterpret_cast<platform::window::HWND>(parameters.window);
}
// Hardware vertex processing on a pure device when the adapter can transform, light and run
// vertex shaders 1.1, else software; always multithreaded, for the loader thread.
uint32_t behaviour_flags(uint32_t device_caps, uint32_t vertex_shader_version);

// The device logic the Direct3D 9 and Direct3D 8 plug-ins share, written once over the API's
// interfaces (Api: orv/graphics_dx9/Api.h, orv/graphics_dx8/Api.h). Each plug-in derives its
// GraphicsDevice and overrides what its Direct3D does differently. State setters are cached per
// device, so only changes reach Direct3D. A failed `create` shows a "Debug" message box and
// returns false; the program then tries the other plug-in.
//
// Operations that need the native device do nothing (and return D3DERR_INVALIDCALL) before a
// successful `create` and after `release`, so a program that skips a failed device cannot crash here.
template <class Api>
class Device : public graphics::GraphicsDevice {
public:
    using NativeDevice = typename Api::Device;

    explicit Device(graphics::GraphicsDeviceContext* context) : graphics::GraphicsDevice(context) {}
    // Releases no Direct3D object: the program calls `release` first.
    ~Device() override = default;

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
    NativeDevice* native_device() const { return m_device; }
    // The buffers' `bind`: true when `buffer` was not the current one and now is. The device holds
    // a reference on its current buffers, as Direct3D does on what it draws from, so a buffer
    // dropped while current cannot return at the same address and look current.
    bool make_current_vertex_buffer(typename Api::NativeVertexBuffer* buffer) {
        return make_current(m_current_vertex_buffer, buffer);
    }
    bool make_current_index_buffer(typename Api::NativeIndexBuffer* buffer) {
        return make_current(m_current_index_buffer, buffer);
    }

protected:
    // Fills m_presentation for the display mode found, after it was cleared.
    virtual void fill_presentation_parameters() = 0;
    // Called once the native device exists, before the back buffer is taken.
    virtual void on_device_created() {}
    // Between the back buffer and the device in `release`.
    virtual void release_device_objects() {}
    // Adds to the failure report of `create` (Direct3D 8 appends the creation result).
    virtual std::string failure_report_tail(int32_t result) const { return {}; }
    // Direct3D 9 asks the presentation interval again before each reset; Direct3D 8 leaves it.
    virtual void before_reset() {}
    // A performance-analysis adapter takes over what was asked for (Direct3D 9 only).
    virtual void choose_adapter(uint32_t& device_type, uint32_t& behaviour) {}

    bool validate_presentation_parameters();
    // Lets go of the textures held for the stages and of the current buffers, when the caches are
    // emptied.
    void release_bound_objects();
    // A user-pointer draw unbinds stream 0 and the indices in Direct3D: forget the current buffers,
    // so that a static primitive drawn next binds its own again.
    void forget_current_buffers();

    typename Api::Direct3D* m_d3d = nullptr;
    NativeDevice* m_device = nullptr;
    // The desktop mode, refreshed by every validation; full-screen validation and
    // find_display_mode leave the last enumerated mode in it.
    platform::direct3d9::D3DDISPLAYMODE m_display_mode;
    typename Api::PresentParameters m_presentation;
    uint32_t m_adapter = 0;
    typename Api::Surface* m_back_buffer = nullptr;
    graphics::DeviceStateCaches m_caches;
    // One reference on the texture bound to each stage, as Direct3D holds one: the texture cache
    // compares native pointers, and a texture freed while bound could return at the same address.
    std::array<typename Api::NativeTexture*, graphics::DeviceStateCaches::k_stage_count> m_bound_textures{};
    typename Api::VertexShaderHandle m_current_vertex_shader{};
    typename Api::PixelShaderHandle m_current_pixel_shader{};
    typename Api::NativeVertexBuffer* m_current_vertex_buffer = nullptr;
    typename Api::NativeIndexBuffer* m_current_index_buffer = nullptr;
    bool m_reset_pending = false;
    typename Api::Caps m_caps;

private:
    platform::direct3d9::D3DFORMAT choose_depth_stencil_format();
    void release_direct3d() { release_and_null(m_d3d); }
};

}  // namespace orv::graphics_d3d

#include "orv/graphics_d3d/DeviceImpl.h"
