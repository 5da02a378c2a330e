#include "orv/graphics_dx9/GraphicsDevice.h"

#include "orv/graphics/VertexFormat.h"
#include "orv/graphics_dx9/Conversions.h"
#include "orv/graphics_dx9/CubeTexture.h"
#include "orv/graphics_dx9/IndexBuffer.h"
#include "orv/graphics_dx9/Primitive.h"
#include "orv/graphics_dx9/RenderTargetSet.h"
#include "orv/graphics_dx9/Shader.h"
#include "orv/graphics_dx9/Texture.h"
#include "orv/graphics_dx9/VertexBuffer.h"

#include "platform/window/MessageBox.h"
#include "platform/window/WindowPlacement.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace orv::graphics_dx9 {

using namespace platform::direct3d9;

namespace {

using graphics::NativeInterface;

constexpr const char* k_caption = "Debug";

void show_failure(const std::string& text) {
    platform::window::MessageBoxA(nullptr, text.c_str(), k_caption, platform::window::MB_OK);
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

bool names_perfhud(const D3DADAPTER_IDENTIFIER9& identifier) {
    const std::string_view description(identifier.Description,
                                       strnlen(identifier.Description, sizeof identifier.Description));
    return description.find("PerfHUD") != std::string_view::npos;
}

D3DCOLORVALUE color_value(float r, float g, float b, float a) {
    D3DCOLORVALUE value;
    value.r = r;
    value.g = g;
    value.b = b;
    value.a = a;
    return value;
}

}  // namespace

GraphicsDevice::GraphicsDevice(graphics::GraphicsDeviceContext* context)
    : graphics::GraphicsDevice(context) {}

// Releases no Direct3D object: the program calls `release` first.
GraphicsDevice::~GraphicsDevice() = default;

bool GraphicsDevice::create(const graphics::GraphicsDeviceParameters& parameters) {
    release();
    m_parameters = parameters;

    m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (m_d3d == nullptr) {
        show_failure("!m_d3d");
        return false;
    }
    m_adapter = to_dx9(m_parameters.adapter);
    if (!validate_presentation_parameters()) {
        show_failure("!validate_presentation_parameters");
        release_direct3d();
        return false;
    }

    m_caps = D3DCAPS9{};
    m_d3d->GetDeviceCaps(m_adapter, D3DDEVTYPE_HAL, &m_caps);
    DWORD behaviour = (m_caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0 &&
                              m_caps.VertexShaderVersion > d3d_vs_version(1, 0)
                          ? D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE
                          : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    // The loader thread creates and fills textures while the frame draws.
    behaviour |= D3DCREATE_MULTITHREADED;
    D3DDEVTYPE device_type = D3DDEVTYPE_HAL;

    // A performance-analysis adapter takes over whatever was asked for, on the reference device.
    for (UINT adapter = 0, count = m_d3d->GetAdapterCount(); adapter < count; ++adapter) {
        D3DADAPTER_IDENTIFIER9 identifier;
        if (SUCCEEDED(m_d3d->GetAdapterIdentifier(adapter, 0, &identifier)) && names_perfhud(identifier)) {
            m_adapter = adapter;
            device_type = D3DDEVTYPE_REF;
            behaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING;
            break;
        }
    }

    const HRESULT result =
        m_d3d->CreateDevice(m_adapter, device_type, native_window(), behaviour, &m_presentation, &m_device);
    if (FAILED(result) || m_device == nullptr) {
        m_device = nullptr;
        show_failure("CPWidth = " + std::to_string(static_cast<int32_t>(m_parameters.width)) +
                     "; CPHeight = " + std::to_string(static_cast<int32_t>(m_parameters.height)) +
                     "; Width = " + std::to_string(m_presentation.BackBufferWidth) +
                     "; Height = " + std::to_string(m_presentation.BackBufferHeight) +
                     "; Format = " + std::to_string(static_cast<int32_t>(m_presentation.BackBufferFormat)) +
                     "; Windowed = " + std::to_string(m_presentation.Windowed) + "; DepthStencilFormat = " +
                     std::to_string(static_cast<int32_t>(m_presentation.AutoDepthStencilFormat)));
        release_direct3d();
        return false;
    }

    m_device->GetDeviceCaps(&m_caps);
    m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_back_buffer);
    reset_render_targets();
    m_parameters.reserved = 0;
    clear(graphics::cf_target | graphics::cf_z_buffer | graphics::cf_stencil, 0.0f, 0);
    return true;
}

void GraphicsDevice::release() {
    m_caches.reset();
    release_bound_objects();
    m_current_vertex_shader = nullptr;
    m_current_pixel_shader = nullptr;
    release_and_null(m_back_buffer);
    release_and_null(m_device);
    release_direct3d();
}

void GraphicsDevice::release_direct3d() {
    release_and_null(m_d3d);
}

void GraphicsDevice::release_bound_objects() {
    for (IDirect3DTexture9*& texture : m_bound_textures)
        release_and_null(texture);
    release_and_null(m_current_vertex_buffer);
    release_and_null(m_current_index_buffer);
}

HWND GraphicsDevice::native_window() const {
    // The program hands over the window stand-in's handle as the contract's opaque window type.
    return reinterpret_cast<HWND>(m_parameters.window);
}

bool GraphicsDevice::validate_presentation_parameters() {
    if (m_d3d == nullptr)
        return false;
    m_d3d->GetAdapterDisplayMode(m_adapter, &m_display_mode);
    if (m_parameters.back_buffer_format == 0)
        m_parameters.back_buffer_format = m_display_mode.Format;

    if (m_parameters.fullscreen) {
        bool found = false;
        for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8}) {
            for (UINT mode = 0;
                 !found && SUCCEEDED(m_d3d->EnumAdapterModes(m_adapter, format, mode, &m_display_mode));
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

    m_presentation = D3DPRESENT_PARAMETERS{};
    m_presentation.BackBufferFormat = m_display_mode.Format;
    m_presentation.BackBufferCount = 1;
    m_presentation.MultiSampleType = D3DMULTISAMPLE_NONE;
    m_presentation.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_presentation.EnableAutoDepthStencil = TRUE;
    m_presentation.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    m_presentation.Windowed = m_parameters.fullscreen ? FALSE : TRUE;
    if (m_parameters.fullscreen) {
        m_presentation.hDeviceWindow = native_window();
        m_presentation.FullScreen_RefreshRateInHz = 0;
        m_presentation.BackBufferWidth = m_parameters.width;
        m_presentation.BackBufferHeight = m_parameters.height;
    }
    // Windowed: size 0 takes the window's client area.
    m_presentation.AutoDepthStencilFormat = choose_depth_stencil_format();
    return m_presentation.AutoDepthStencilFormat != 0;
}

D3DFORMAT GraphicsDevice::choose_depth_stencil_format() {
    for (D3DFORMAT format : {D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D15S1})
        if (SUCCEEDED(m_d3d->CheckDeviceFormat(m_adapter, D3DDEVTYPE_HAL, m_display_mode.Format,
                                               D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, format)))
            return format;
    return 0;
}

void GraphicsDevice::set_back_buffer_size(const graphics::ScreenSize& size) {
    m_parameters.width = size.x;
    m_parameters.height = size.y;
    m_presentation.BackBufferWidth = size.x;
    m_presentation.BackBufferHeight = size.y;
    m_reset_pending = true;
}

bool GraphicsDevice::set_windowed(bool windowed) {
    m_parameters.fullscreen = !windowed;
    const bool valid = validate_presentation_parameters();
    m_reset_pending = true;
    return valid;
}

std::shared_ptr<graphics::PixelShader> GraphicsDevice::create_pixel_shader() {
    return std::make_shared<PixelShader>(this);
}

std::shared_ptr<graphics::VertexShader> GraphicsDevice::create_vertex_shader() {
    return std::make_shared<VertexShader>(this);
}

std::shared_ptr<graphics::VertexBuffer> GraphicsDevice::create_vertex_buffer(uint32_t vertex_count,
                                                                             uint32_t vertex_format) {
    const uint32_t stride = graphics::vertex_stride(vertex_format);
    const uint64_t length = uint64_t(vertex_count) * stride;
    IDirect3DVertexBuffer9* native = nullptr;
    if (m_device == nullptr || length > UINT32_MAX ||
        FAILED(m_device->CreateVertexBuffer(static_cast<UINT>(length), D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                            &native, nullptr)))
        return {};
    return std::make_shared<VertexBuffer>(this, native, stride, vertex_count,
                                          graphics::fixed_function_vertex_format(vertex_format));
}

std::shared_ptr<graphics::IndexBuffer> GraphicsDevice::create_index_buffer(uint32_t index_count) {
    const uint64_t length = uint64_t(index_count) * IndexBuffer::k_index_size;
    IDirect3DIndexBuffer9* native = nullptr;
    if (m_device == nullptr || length > UINT32_MAX ||
        FAILED(m_device->CreateIndexBuffer(static_cast<UINT>(length), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                           D3DPOOL_DEFAULT, &native, nullptr)))
        return {};
    return std::make_shared<IndexBuffer>(this, native, index_count);
}

std::shared_ptr<graphics::StaticPrimitive> GraphicsDevice::create_primitive() {
    return std::make_shared<Primitive>(this);
}

std::shared_ptr<graphics::StaticPrimitive> GraphicsDevice::create_primitive_with_buffers(
    uint32_t vertex_count, uint32_t vertex_format, uint32_t index_count) {
    auto primitive = std::make_shared<Primitive>(this);
    primitive->set_buffers(create_vertex_buffer(vertex_count, vertex_format),
                           create_index_buffer(index_count), vertex_format);
    return primitive;
}

std::shared_ptr<graphics::BaseTexture> GraphicsDevice::create_texture() {
    return std::make_shared<Texture>(this);
}

std::shared_ptr<graphics::BaseTexture> GraphicsDevice::create_cube_texture() {
    return std::make_shared<CubeTexture>(this);
}

std::shared_ptr<graphics::RenderTargetSet> GraphicsDevice::create_render_target_set() {
    return std::make_shared<RenderTargetSet>(this);
}

bool GraphicsDevice::is_ready() {
    return m_device != nullptr && m_device->TestCooperativeLevel() == D3D_OK && !m_reset_pending;
}

int32_t GraphicsDevice::restore() {
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    const HRESULT level = m_device->TestCooperativeLevel();
    if (level != D3DERR_DEVICENOTRESET && !m_reset_pending)
        return level;  // fine, or lost and not yet resettable: the program asks again next frame
    m_reset_pending = false;

    m_caches.reset();
    // A reset unbinds the stream and the indices too: the next `bind` must set them again.
    release_bound_objects();
    release_and_null(m_back_buffer);
    if (m_current_pixel_shader != nullptr) {
        m_device->SetPixelShader(nullptr);
        m_current_pixel_shader = nullptr;
    }
    if (m_current_vertex_shader != nullptr) {
        m_device->SetVertexShader(nullptr);
        m_current_vertex_shader = nullptr;
    }
    // Results of the resets are not looked at: a device that failed to reset keeps reporting that
    // it needs one, and the program calls `restore` again next frame.
    m_presentation.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    m_device->Reset(&m_presentation);
    if (m_presentation.Windowed && m_presentation.BackBufferWidth != 0) {
        // A new windowed size: fit the window around it, then let the back buffer follow the
        // client area.
        centre_window();
        m_presentation.BackBufferWidth = 0;
        m_presentation.BackBufferHeight = 0;
        m_presentation.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
        m_device->Reset(&m_presentation);
    }

    HRESULT result = m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_back_buffer);
    if (SUCCEEDED(result))
        result = m_device->SetRenderTarget(0, m_back_buffer);
    return result;
}

void GraphicsDevice::centre_window() {
    namespace window = platform::window;
    const HWND handle = native_window();
    window::MONITORINFO monitor;
    window::GetMonitorInfoA(window::MonitorFromWindow(handle, window::MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT outer{0, 0, static_cast<int32_t>(m_parameters.width), static_cast<int32_t>(m_parameters.height)};
    window::AdjustWindowRect(&outer, window::WS_VISIBLE | window::WS_CAPTION | window::WS_MINIMIZEBOX, FALSE);
    const int32_t outer_width = outer.right - outer.left;
    const int32_t outer_height = outer.bottom - outer.top;
    const RECT& work = monitor.rcWork;
    const int32_t x = work.left + (work.right - work.left - outer_width) / 2;
    const int32_t y = work.top + (work.bottom - work.top - outer_height) / 2;
    window::SetWindowPos(handle, window::HWND_NOTOPMOST, x, y, outer_width, outer_height,
                         window::SWP_SHOWWINDOW);
}

int32_t GraphicsDevice::begin_scene() {
    return m_device != nullptr ? m_device->BeginScene() : D3DERR_INVALIDCALL;
}

void GraphicsDevice::end_scene() {
    if (m_in_scene && m_device != nullptr)
        m_device->EndScene();
}

int32_t GraphicsDevice::clear(uint32_t flags, float z, uint32_t stencil) {
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    return m_device->Clear(0, nullptr, flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL),
                           graphics::pack_color(m_clear_color), z, stencil);
}

int32_t GraphicsDevice::present() {
    return m_device != nullptr ? m_device->Present(nullptr, nullptr, nullptr, nullptr) : D3DERR_INVALIDCALL;
}

int32_t GraphicsDevice::reset_render_targets() {
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    HRESULT result = m_device->SetRenderTarget(0, m_back_buffer);
    for (DWORD index = 1; index < graphics::RenderTargetSet::k_target_count; ++index)
        result = m_device->SetRenderTarget(index, nullptr);
    return result;
}

int32_t GraphicsDevice::set_render_target_set(graphics::RenderTargetSet* set) {
    auto* own = dynamic_cast<RenderTargetSet*>(set);
    if (m_device == nullptr || own == nullptr)
        return D3DERR_INVALIDCALL;
    HRESULT result = D3D_OK;
    for (DWORD index = 0; index < graphics::RenderTargetSet::k_target_count; ++index)
        result = m_device->SetRenderTarget(index, own->surface(index));
    return result;
}

void GraphicsDevice::set_texture(const std::shared_ptr<graphics::BaseTexture>& texture, uint8_t stage) {
    // Only this plug-in's textures have a native texture, always a 2D one.
    auto* native = static_cast<IDirect3DTexture9*>(texture ? texture->native_texture() : nullptr);
    if (m_device == nullptr || !m_caches.update_texture(stage, native))
        return;
    m_device->SetTexture(stage, native);
    make_current(m_bound_textures[stage], native);
}

int32_t GraphicsDevice::draw_indexed_user_primitive(graphics::PrimitiveType type, uint32_t primitive_count,
                                                    uint32_t vertex_count, const uint16_t* indices,
                                                    const void* vertices, uint32_t vertex_format) {
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    m_device->SetFVF(graphics::draw_vertex_format(vertex_format));
    return m_device->DrawIndexedPrimitiveUP(to_dx9(type), 0, vertex_count, primitive_count, indices,
                                            D3DFMT_INDEX16, vertices, graphics::vertex_stride(vertex_format));
}

int32_t GraphicsDevice::draw_user_primitive(graphics::PrimitiveType type, uint32_t primitive_count,
                                            const void* vertices, uint32_t vertex_format) {
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    m_device->SetFVF(graphics::draw_vertex_format(vertex_format));
    return m_device->DrawPrimitiveUP(to_dx9(type), primitive_count, vertices,
                                     graphics::vertex_stride(vertex_format));
}

void GraphicsDevice::set_render_state(uint32_t state, uint32_t value) {
    if (m_device == nullptr || !m_caches.update_render_state(state, value))
        return;
    const graphics::NativeStateTable& table = graphics::render_state_table(NativeInterface::direct3d9);
    if (table.states[state] != graphics::k_no_native_state)
        m_device->SetRenderState(table.states[state], table.values[value]);
}

void GraphicsDevice::set_sampler_state(uint8_t stage, uint32_t state, uint32_t value) {
    if (m_device == nullptr || !m_caches.update_sampler_state(stage, state, value))
        return;
    const graphics::NativeStateTable& table = graphics::sampler_state_table(NativeInterface::direct3d9);
    if (state < graphics::k_first_texture_stage_state_id)
        m_device->SetSamplerState(stage, table.states[state], table.values[value]);
    else
        m_device->SetTextureStageState(stage, table.states[state], table.values[value]);
}

int32_t GraphicsDevice::set_stencil_reference(uint32_t value) {
    return m_device != nullptr ? m_device->SetRenderState(D3DRS_STENCILREF, value) : D3DERR_INVALIDCALL;
}

int32_t GraphicsDevice::set_scissor_rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const RECT rectangle{left, top, right, bottom};
    return m_device != nullptr ? m_device->SetScissorRect(&rectangle) : D3DERR_INVALIDCALL;
}

graphics::ScreenSize GraphicsDevice::find_display_mode(const graphics::ScreenSize& requested) {
    if (m_d3d == nullptr || FAILED(m_d3d->GetAdapterDisplayMode(m_adapter, &m_display_mode)))
        return requested;
    graphics::ScreenSize answer{m_display_mode.Width, m_display_mode.Height};
    if (m_display_mode.Height == 0)
        return answer;
    uint64_t best_area = uint64_t(answer.x) * answer.y;
    const float desktop_aspect = float(m_display_mode.Width) / float(m_display_mode.Height);
    for (UINT mode = 0; SUCCEEDED(
             m_d3d->EnumAdapterModes(m_adapter, m_parameters.back_buffer_format, mode, &m_display_mode));
         ++mode) {
        if (m_display_mode.Width < requested.x || m_display_mode.Height < requested.y ||
            m_display_mode.Height == 0)
            continue;
        const float aspect = float(m_display_mode.Width) / float(m_display_mode.Height);
        const uint64_t area = uint64_t(m_display_mode.Width) * m_display_mode.Height;
        if (std::fabs(desktop_aspect - aspect) < 0.0001f && area < best_area) {
            answer = {m_display_mode.Width, m_display_mode.Height};
            best_area = area;
        }
    }
    return answer;
}

int32_t GraphicsDevice::set_view_transformation(const mathematics::Matrix4x4<float>& matrix) {
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    D3DMATRIX native;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            native.m[row][column] = matrix.at(row, column);
    return m_device->SetTransform(D3DTS_VIEW, &native);
}

int32_t GraphicsDevice::set_material_colors(const image::Color4<float>&, const image::Color4<float>& ambient,
                                            const image::Color4<float>& specular) {
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    D3DMATERIAL9 material;
    material.Diffuse = color_value(1, 1, 1, ambient.a);
    material.Ambient = color_value(ambient.r, ambient.g, ambient.b, 1);
    material.Specular = color_value(specular.r, specular.g, specular.b, specular.a);
    material.Emissive = color_value(0, 0, 0, 0);
    material.Power = 1;
    return m_device->SetMaterial(&material);
}

int32_t GraphicsDevice::set_texture_factor(const image::Color4<float>& color) {
    return m_device != nullptr ? m_device->SetRenderState(D3DRS_TEXTUREFACTOR, graphics::pack_color(color))
                               : D3DERR_INVALIDCALL;
}

uint32_t GraphicsDevice::texture_size(uint32_t n) {
    // Without capabilities yet, a power of two is the size every device accepts.
    const bool any_size =
        m_d3d != nullptr && ((m_caps.TextureCaps & D3DPTEXTURECAPS_POW2) == 0 ||
                             (m_caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) != 0);
    return any_size ? n : graphics::GraphicsDevice::texture_size(n);
}

bool GraphicsDevice::make_current_vertex_buffer(IDirect3DVertexBuffer9* buffer) {
    return make_current(m_current_vertex_buffer, buffer);
}

bool GraphicsDevice::make_current_index_buffer(IDirect3DIndexBuffer9* buffer) {
    return make_current(m_current_index_buffer, buffer);
}

}  // namespace orv::graphics_dx9
