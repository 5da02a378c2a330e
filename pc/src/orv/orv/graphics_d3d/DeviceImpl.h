/*
 * Implements the device's life cycle, object factories, state setters and draws over an Api class
 * that supplies the calls in which the Direct3D versions differ. `create` validates the
 * parameters, makes the native device and binds its back buffer; `release` undoes this. Size and
 * window mode changes only mark a reset as pending: `is_ready` then answers false until `restore`
 * performs it. State setters ask m_caches first and call Direct3D on a change, so whatever makes
 * Direct3D forget its state must also empty the caches and drop the references held on bound
 * objects.
 */
#pragma once
// The bodies of graphics_d3d::Device, included at the end of Device.h, with the object classes
// the device makes.
#include "orv/graphics_d3d/Device.h"
#include "orv/graphics_d3d/IndexBuffer.h"
#include "orv/graphics_d3d/Primitive.h"
#include "orv/graphics_d3d/RenderTargetSet.h"
#include "orv/graphics_d3d/Texture.h"
#include "orv/graphics_d3d/VertexBuffer.h"

namespace orv::graphics_d3d {

template <class Api>
bool Device<Api>::create(const graphics::GraphicsDeviceParameters& parameters) {
    using namespace platform::direct3d9;
    // Lets `create` be called again on a live device: the old objects go before their pointers are
    // overwritten.
    release();
    m_parameters = parameters;

    m_d3d = Api::create_direct3d();
    if (m_d3d == nullptr) {
        show_failure("!m_d3d");
        return false;
    }
    // Validation queries this adapter through m_d3d, so both must be set before it runs.
    m_adapter = Api::adapter(m_parameters.adapter);
    if (!validate_presentation_parameters()) {
        show_failure("!validate_presentation_parameters");
        // Each failure path leaves m_d3d null, which find_display_mode and texture_size take as
        // the sign that there is nothing to query.
        release_direct3d();
        return false;
    }

    m_caps = typename Api::Caps{};
    m_d3d->GetDeviceCaps(m_adapter, D3DDEVTYPE_HAL, &m_caps);
    uint32_t behaviour = behaviour_flags(m_caps.DevCaps, m_caps.VertexShaderVersion);
    uint32_t device_type = D3DDEVTYPE_HAL;
    // Runs after the defaults are worked out, so an override can replace both the device type and
    // the behaviour flags.
    choose_adapter(device_type, behaviour);

    const HRESULT result = m_d3d->CreateDevice(m_adapter, device_type, native_window(m_parameters), behaviour,
                                               &m_presentation, &m_device);
    if (FAILED(result) || m_device == nullptr) {
        m_device = nullptr;
        show_failure(creation_report(m_parameters, m_presentation.BackBufferWidth, m_presentation.BackBufferHeight,
                                     m_presentation.BackBufferFormat, m_presentation.Windowed,
                                     m_presentation.AutoDepthStencilFormat) +
                     failure_report_tail(result));
        release_direct3d();
        return false;
    }

    on_device_created();
    Api::get_back_buffer(m_device, &m_back_buffer);
    // Needs m_back_buffer from the line before, as it binds that surface to target 0.
    reset_render_targets();
    m_parameters.reserved = 0;
    clear(Api::k_first_clear_flags, 0.0f, 0);
    return true;
}

template <class Api>
void Device<Api>::release() {
    // The caches and the held references are emptied together: a cache that still named a texture
    // would make the next set_texture with that pointer skip the native call.
    m_caches.reset();
    release_bound_objects();
    m_current_vertex_shader = {};
    m_current_pixel_shader = {};
    // What came from the device goes first and the device after it, with the Direct3D object that
    // created the device last. Each pointer is nulled, so a second `release` finds nothing to do.
    release_and_null(m_back_buffer);
    release_device_objects();
    release_and_null(m_device);
    release_direct3d();
}

template <class Api>
void Device<Api>::release_bound_objects() {
    // The loop variable is a reference to the array element, so release_and_null clears the slot
    // itself and not a copy.
    for (auto*& texture : m_bound_textures)
        release_and_null(texture);
    forget_current_buffers();
}

template <class Api>
void Device<Api>::forget_current_buffers() {
    release_and_null(m_current_vertex_buffer);
    release_and_null(m_current_index_buffer);
}

template <class Api>
bool Device<Api>::validate_presentation_parameters() {
    if (m_d3d == nullptr)
        return false;
    m_d3d->GetAdapterDisplayMode(m_adapter, &m_display_mode);
    // Zero asks for the desktop's format. The answer is stored in m_parameters, so later
    // validations and find_display_mode use the same format, even if the desktop changes in
    // between.
    if (m_parameters.back_buffer_format == 0)
        m_parameters.back_buffer_format = m_display_mode.Format;

    if (m_parameters.fullscreen) {
        bool found = false;
        for (platform::direct3d9::D3DFORMAT format : Api::k_mode_formats) {
            // Enumeration ends at the first index the adapter refuses. After a match `!found` is
            // tested before the next query, so m_display_mode still holds the matching mode, which
            // the depth format check below relies on.
            for (uint32_t mode = 0;
                 !found && SUCCEEDED(Api::enum_adapter_mode(m_d3d, m_adapter, format, mode, &m_display_mode));
                 ++mode)
                found = m_display_mode.Width == m_parameters.width &&
                        m_display_mode.Height == m_parameters.height &&
                        m_display_mode.Format == m_parameters.back_buffer_format;
            if (found)
                break;
        }
        if (!found)
            return false;
    }

    // Clearing drops whatever was in the structure, including a size from set_back_buffer_size, so
    // fill_presentation_parameters has to supply every field that must not be zero.
    m_presentation = typename Api::PresentParameters{};
    fill_presentation_parameters();
    m_presentation.AutoDepthStencilFormat = choose_depth_stencil_format();
    // Zero means that no depth-stencil format was accepted, and this makes the whole validation
    // fail.
    return m_presentation.AutoDepthStencilFormat != 0;
}

template <class Api>
platform::direct3d9::D3DFORMAT Device<Api>::choose_depth_stencil_format() {
    using namespace platform::direct3d9;
    // Tried in order of preference, all with a stencil: 24 bits of depth with 8 of stencil, then
    // 24 with 4, then 15 with 1. The check is made against the mode in m_display_mode, so that
    // must be settled first.
    for (D3DFORMAT format : {D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D15S1})
        if (SUCCEEDED(m_d3d->CheckDeviceFormat(m_adapter, D3DDEVTYPE_HAL, m_display_mode.Format,
                                               D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, format)))
            return format;
    return 0;
}

template <class Api>
void Device<Api>::set_back_buffer_size(const graphics::ScreenSize& size) {
    // The size is written twice: m_presentation feeds the next Reset, while m_parameters keeps the
    // wanted size for centring the window and for later full-screen validation.
    m_parameters.width = size.x;
    m_parameters.height = size.y;
    m_presentation.BackBufferWidth = size.x;
    m_presentation.BackBufferHeight = size.y;
    m_reset_pending = true;
}

template <class Api>
bool Device<Api>::set_windowed(bool windowed) {
    m_parameters.fullscreen = !windowed;
    const bool valid = validate_presentation_parameters();
    // Nothing changes on screen here; the new mode takes effect when `restore` hands
    // m_presentation to Reset.
    m_reset_pending = true;
    return valid;
}

template <class Api>
std::shared_ptr<graphics::PixelShader> Device<Api>::create_pixel_shader() {
    return std::make_shared<typename Api::PixelShader>(this);
}

template <class Api>
std::shared_ptr<graphics::VertexShader> Device<Api>::create_vertex_shader() {
    return std::make_shared<typename Api::VertexShader>(this);
}

template <class Api>
std::shared_ptr<graphics::VertexBuffer> Device<Api>::create_vertex_buffer(uint32_t vertex_count,
                                                                          uint32_t vertex_format) {
    const uint32_t stride = graphics::vertex_stride(vertex_format);
    // The product is taken in 64 bits so that the limit test sees the true size: 200,000,000
    // vertices of 32 bytes are 6,400,000,000 bytes, which 32 bits would wrap to 2,105,032,704.
    const uint64_t length = uint64_t(vertex_count) * stride;
    const uint32_t fixed_function_format = graphics::fixed_function_vertex_format(vertex_format);
    typename Api::NativeVertexBuffer* native = nullptr;
    // The order matters: the device and the length are checked before the native call, which would
    // otherwise get a null device or a truncated length. Any failure gives an empty pointer.
    if (m_device == nullptr || length > UINT32_MAX ||
        FAILED(Api::create_vertex_buffer(m_device, static_cast<uint32_t>(length), fixed_function_format, &native)))
        return {};
    return std::make_shared<VertexBuffer<Api>>(this, native, stride, vertex_count, fixed_function_format);
}

template <class Api>
std::shared_ptr<graphics::IndexBuffer> Device<Api>::create_index_buffer(uint32_t index_count) {
    // Widened to 64 bits for the same reason as the vertex buffer's length.
    const uint64_t length = uint64_t(index_count) * IndexBuffer<Api>::k_index_size;
    typename Api::NativeIndexBuffer* native = nullptr;
    if (m_device == nullptr || length > UINT32_MAX ||
        FAILED(Api::create_index_buffer(m_device, static_cast<uint32_t>(length), &native)))
        return {};
    return std::make_shared<IndexBuffer<Api>>(this, native, index_count);
}

template <class Api>
std::shared_ptr<graphics::StaticPrimitive> Device<Api>::create_primitive() {
    return std::make_shared<typename Api::Primitive>(this);
}

template <class Api>
std::shared_ptr<graphics::StaticPrimitive> Device<Api>::create_primitive_with_buffers(uint32_t vertex_count,
                                                                                      uint32_t vertex_format,
                                                                                      uint32_t index_count) {
    auto primitive = std::make_shared<typename Api::Primitive>(this);
    // A buffer that could not be created arrives here as an empty pointer, and the primitive is
    // returned all the same, so a non-null result does not prove that both buffers exist.
    primitive->set_buffers(create_vertex_buffer(vertex_count, vertex_format), create_index_buffer(index_count),
                           vertex_format);
    return primitive;
}

template <class Api>
std::shared_ptr<graphics::BaseTexture> Device<Api>::create_texture() {
    return std::make_shared<typename Api::Texture>(this);
}

template <class Api>
std::shared_ptr<graphics::BaseTexture> Device<Api>::create_cube_texture() {
    return std::make_shared<typename Api::CubeTexture>(this);
}

template <class Api>
std::shared_ptr<graphics::RenderTargetSet> Device<Api>::create_render_target_set() {
    return std::make_shared<RenderTargetSet<Api>>(this);
}

template <class Api>
bool Device<Api>::is_ready() {
    // A pending reset counts as not ready even when Direct3D reports the device as fine; otherwise
    // a new size or window mode would wait until the device was next lost.
    return m_device != nullptr && m_device->TestCooperativeLevel() == platform::direct3d9::D3D_OK &&
           !m_reset_pending;
}

template <class Api>
int32_t Device<Api>::restore() {
    using namespace platform::direct3d9;
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    const HRESULT level = m_device->TestCooperativeLevel();
    // Two cases go on to the reset: a lost device that can now be reset, and a change requested by
    // set_back_buffer_size or set_windowed, where the level may well be D3D_OK.
    if (level != D3DERR_DEVICENOTRESET && !m_reset_pending)
        return level;  // fine, or lost and not yet resettable: the program asks again next frame
    m_reset_pending = false;

    // Reset puts Direct3D's states back to their defaults. With the old values still cached,
    // setting the same value again would be taken for no change and never reach the device.
    m_caches.reset();
    // A reset unbinds the stream and the indices too: the next `bind` must set them again.
    release_bound_objects();
    // Direct3D 9 refuses to reset while a reference to the back buffer is held, so it is let go
    // here and fetched again at the end.
    release_and_null(m_back_buffer);
    // Unbinds the shader on the device as well as forgetting the handle, so that both agree that
    // none is current.
    if (m_current_pixel_shader) {
        Api::set_no_pixel_shader(m_device);
        m_current_pixel_shader = {};
    }
    if (m_current_vertex_shader) {
        Api::set_no_vertex_shader(m_device);
        m_current_vertex_shader = {};
    }
    // Results of the resets are not looked at: a device that failed to reset keeps reporting that
    // it needs one, and the program calls `restore` again next frame.
    before_reset();
    m_device->Reset(&m_presentation);
    // Example: with a requested 1280 x 720, the first Reset uses that size, the window is then
    // fitted to a 1280 x 720 client area, and the second Reset passes 0 x 0, which tells Direct3D
    // to take the size from the window.
    if (m_presentation.Windowed && m_presentation.BackBufferWidth != 0) {
        // A new windowed size: fit the window around it, then let the back buffer follow the
        // client area.
        centre_window(native_window(m_parameters), m_parameters.width, m_parameters.height);
        m_presentation.BackBufferWidth = 0;
        m_presentation.BackBufferHeight = 0;
        before_reset();
        m_device->Reset(&m_presentation);
    }

    // The surface from before the reset is gone, so target 0 must be given the new one. The result
    // covers these two calls.
    HRESULT result = Api::get_back_buffer(m_device, &m_back_buffer);
    if (SUCCEEDED(result))
        result = Api::set_render_target(m_device, 0, m_back_buffer);
    return result;
}

template <class Api>
int32_t Device<Api>::begin_scene() {
    return m_device != nullptr ? m_device->BeginScene() : platform::direct3d9::D3DERR_INVALIDCALL;
}

template <class Api>
void Device<Api>::end_scene() {
    // begin_scene here does not set m_in_scene, which is inherited state; the test keeps EndScene
    // from being called without an open scene.
    if (m_in_scene && m_device != nullptr)
        m_device->EndScene();
}

template <class Api>
int32_t Device<Api>::clear(uint32_t flags, float z, uint32_t stencil) {
    using namespace platform::direct3d9;
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    // The mask drops bits that are not Direct3D clear flags. No rectangles are passed, so the
    // whole target is cleared, in the colour held in m_clear_color.
    return m_device->Clear(0, nullptr, flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL),
                           graphics::pack_color(m_clear_color), z, stencil);
}

template <class Api>
int32_t Device<Api>::present() {
    // Four nulls present the entire back buffer to the device's own window.
    return m_device != nullptr ? m_device->Present(nullptr, nullptr, nullptr, nullptr)
                               : platform::direct3d9::D3DERR_INVALIDCALL;
}

template <class Api>
int32_t Device<Api>::reset_render_targets() {
    if (m_device == nullptr)
        return platform::direct3d9::D3DERR_INVALIDCALL;
    int32_t result = Api::set_render_target(m_device, 0, m_back_buffer);
    // The further targets are unbound, so that drawing after a multiple-target pass goes to the
    // back buffer alone.
    for (uint32_t index = 1; index < Api::k_render_target_count; ++index)
        result = Api::set_render_target(m_device, index, nullptr);
    return result;
}

template <class Api>
int32_t Device<Api>::set_render_target_set(graphics::RenderTargetSet* set) {
    // The cast gives null for a null set and for one made by another plug-in, whose surfaces
    // belong to a different Direct3D; both are refused before any target changes.
    auto* own = dynamic_cast<RenderTargetSet<Api>*>(set);
    if (m_device == nullptr || own == nullptr)
        return platform::direct3d9::D3DERR_INVALIDCALL;
    int32_t result = platform::direct3d9::D3D_OK;
    for (uint32_t index = 0; index < Api::k_render_target_count; ++index)
        result = Api::set_render_target(m_device, index, own->surface(index));
    return result;
}

template <class Api>
void Device<Api>::set_texture(const std::shared_ptr<graphics::BaseTexture>& texture, uint8_t stage) {
    // Only this plug-in's textures have a native texture, always a 2D one.
    auto* native = static_cast<typename Api::NativeTexture*>(texture ? texture->native_texture() : nullptr);
    // The device is tested first so that the cache does not record a texture that was never bound.
    // The same order is used for render and sampler states.
    if (m_device == nullptr || !m_caches.update_texture(stage, native))
        return;
    m_device->SetTexture(stage, native);
    // Takes the new reference and gives up the one on the stage's former texture; an empty
    // `texture` just clears the slot.
    make_current(m_bound_textures[stage], native);
}

template <class Api>
int32_t Device<Api>::draw_indexed_user_primitive(graphics::PrimitiveType type, uint32_t primitive_count,
                                                 uint32_t vertex_count, const uint16_t* indices,
                                                 const void* vertices, uint32_t vertex_format) {
    using namespace platform::direct3d9;
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    const uint32_t native_type = Api::primitive_type(type);
    Api::set_vertex_format(m_device, graphics::draw_vertex_format(vertex_format));
    // Must come with every user-pointer draw. If the old buffer still counted as current, its next
    // `bind` would be skipped and the draw after it would have no stream.
    forget_current_buffers();
    // Indices are 16 bits wide and count from the start of `vertices`, each below vertex_count. A
    // list of 12 triangles reads 36 indices.
    return m_device->DrawIndexedPrimitiveUP(native_type, 0, vertex_count, primitive_count, indices,
                                            D3DFMT_INDEX16, vertices, graphics::vertex_stride(vertex_format));
}

template <class Api>
int32_t Device<Api>::draw_user_primitive(graphics::PrimitiveType type, uint32_t primitive_count,
                                         const void* vertices, uint32_t vertex_format) {
    if (m_device == nullptr)
        return platform::direct3d9::D3DERR_INVALIDCALL;
    const uint32_t native_type = Api::primitive_type(type);
    Api::set_vertex_format(m_device, graphics::draw_vertex_format(vertex_format));
    forget_current_buffers();
    // Without indices the vertices are read in sequence: 10 triangles of a list take 30 vertices,
    // each one stride apart.
    return m_device->DrawPrimitiveUP(native_type, primitive_count, vertices, graphics::vertex_stride(vertex_format));
}

template <class Api>
void Device<Api>::set_render_state(uint32_t state, uint32_t value) {
    if (m_device == nullptr || !m_caches.update_render_state(state, value))
        return;
    // `state` and `value` are the engine's own numbers and serve as indices into the table for
    // this Direct3D version.
    const graphics::NativeStateTable& table = graphics::render_state_table(Api::k_interface);
    // A state this Direct3D lacks is skipped, though the cache has already recorded it, so
    // repeating it ends at the test above.
    if (table.states[state] != graphics::k_no_native_state)
        m_device->SetRenderState(table.states[state], table.values[value]);
}

template <class Api>
void Device<Api>::set_sampler_state(uint8_t stage, uint32_t state, uint32_t value) {
    if (m_device == nullptr || !m_caches.update_sampler_state(stage, state, value))
        return;
    const graphics::NativeStateTable& table = graphics::sampler_state_table(Api::k_interface);
    // The engine's state number goes along with the native one, so the Api's function can tell
    // states apart by either.
    Api::set_sampler_state(m_device, stage, state, table.states[state], table.values[value]);
}

template <class Api>
int32_t Device<Api>::set_scissor_rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (m_device == nullptr)
        return platform::direct3d9::D3DERR_INVALIDCALL;
    // The arguments are edges, not sizes: left 10 and right 110 give a width of 100.
    const platform::direct3d9::RECT rectangle{left, top, right, bottom};
    return Api::set_scissor_rectangle(m_device, rectangle);
}

template <class Api>
int32_t Device<Api>::set_stencil_reference(uint32_t value) {
    using namespace platform::direct3d9;
    // Goes straight to Direct3D, past the caches and the state tables, as the reference is a plain
    // number and not an engine enumeration.
    return m_device != nullptr ? m_device->SetRenderState(D3DRS_STENCILREF, value) : D3DERR_INVALIDCALL;
}

template <class Api>
graphics::ScreenSize Device<Api>::find_display_mode(const graphics::ScreenSize& requested) {
    if (m_d3d == nullptr || FAILED(m_d3d->GetAdapterDisplayMode(m_adapter, &m_display_mode)))
        return requested;
    // The desktop size is the starting answer, and it stays when no listed mode qualifies, even if
    // it is smaller than the request.
    graphics::ScreenSize answer{m_display_mode.Width, m_display_mode.Height};
    if (m_display_mode.Height == 0)
        return answer;
    uint64_t best_area = uint64_t(answer.x) * answer.y;
    // Worked out before the loop, because each enumeration overwrites m_display_mode.
    const float desktop_aspect = float(m_display_mode.Width) / float(m_display_mode.Height);
    const uint32_t format = m_parameters.back_buffer_format;
    for (uint32_t mode = 0; SUCCEEDED(Api::enum_adapter_mode(m_d3d, m_adapter, format, mode, &m_display_mode));
         ++mode) {
        // Direct3D 8 lists every format's modes together.
        if (m_display_mode.Format != format || m_display_mode.Width < requested.x ||
            m_display_mode.Height < requested.y || m_display_mode.Height == 0)
            continue;
        const float aspect = float(m_display_mode.Width) / float(m_display_mode.Height);
        const uint64_t area = uint64_t(m_display_mode.Width) * m_display_mode.Height;
        // Picks the smallest mode that covers the request in the desktop's shape. On a 1920 x 1080
        // desktop, a request for 1200 x 700 takes 1280 x 720 over 1600 x 900, while 1280 x 1024
        // fails on its aspect of 1.25. The strict comparison keeps the first of modes with equal
        // area.
        if (std::fabs(desktop_aspect - aspect) < 0.0001f && area < best_area) {
            answer = {m_display_mode.Width, m_display_mode.Height};
            best_area = area;
        }
    }
    return answer;
}

template <class Api>
int32_t Device<Api>::set_view_transformation(const mathematics::Matrix4x4<float>& matrix) {
    using namespace platform::direct3d9;
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    D3DMATRIX native;
    // Copied row to row without transposing, so the matrix must already follow Direct3D's
    // row-vector layout.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            native.m[row][column] = matrix.at(row, column);
    return m_device->SetTransform(D3DTS_VIEW, &native);
}

template <class Api>
int32_t Device<Api>::set_material_colors(const image::Color4<float>&, const image::Color4<float>& ambient,
                                         const image::Color4<float>& specular) {
    if (m_device == nullptr)
        return platform::direct3d9::D3DERR_INVALIDCALL;
    typename Api::Material material;
    // The ambient colour's alpha travels in the diffuse alpha: ambient (0.2, 0.3, 0.4, 0.5) gives
    // diffuse (1, 1, 1, 0.5) and ambient (0.2, 0.3, 0.4, 1).
    material.Diffuse = {1, 1, 1, ambient.a};
    material.Ambient = {ambient.r, ambient.g, ambient.b, 1};
    material.Specular = {specular.r, specular.g, specular.b, specular.a};
    material.Emissive = {0, 0, 0, 0};
    material.Power = 1;
    return m_device->SetMaterial(&material);
}

template <class Api>
int32_t Device<Api>::set_texture_factor(const image::Color4<float>& color) {
    using namespace platform::direct3d9;
    // Uncached like the stencil reference; the colour is packed into the single 32-bit value that
    // a render state takes.
    return m_device != nullptr ? m_device->SetRenderState(D3DRS_TEXTUREFACTOR, graphics::pack_color(color))
                               : D3DERR_INVALIDCALL;
}

template <class Api>
uint32_t Device<Api>::texture_size(uint32_t n) {
    using namespace platform::direct3d9;
    // Without capabilities yet, a power of two is the size every device accepts.
    const bool any_size =
        m_d3d != nullptr && ((m_caps.TextureCaps & D3DPTEXTURECAPS_POW2) == 0 ||
                             (m_caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) != 0);
    return any_size ? n : graphics::GraphicsDevice::texture_size(n);
}

}  // namespace orv::graphics_d3d
