#include "orv/graphics_dx8/GraphicsDevice.h"

#include "orv/graphics_dx8/CubeTexture.h"
#include "orv/graphics_dx8/Shader.h"
#include "orv/graphics_dx8/Texture.h"
#include "orv/low_level_logic/Exception.h"

namespace orv::graphics_dx8 {

GraphicsDevice::GraphicsDevice(graphics::GraphicsDeviceContext* context)
    : graphics::GraphicsDevice(context) {}

GraphicsDevice::~GraphicsDevice() = default;

bool GraphicsDevice::create(const graphics::GraphicsDeviceParameters& parameters) {
    release();
    m_parameters = parameters;
    return false;  // no native device yet: the program moves on to the other plug-in
}

void GraphicsDevice::release() {}

void GraphicsDevice::set_back_buffer_size(const graphics::ScreenSize&) {
    ORV_NOT_IMPLEMENTED();
}

bool GraphicsDevice::set_windowed(bool) {
    ORV_NOT_IMPLEMENTED();
}

std::shared_ptr<graphics::PixelShader> GraphicsDevice::create_pixel_shader() {
    return std::make_shared<PixelShader>(this);
}

std::shared_ptr<graphics::VertexShader> GraphicsDevice::create_vertex_shader() {
    return std::make_shared<VertexShader>(this);
}

std::shared_ptr<graphics::VertexBuffer> GraphicsDevice::create_vertex_buffer(uint32_t, uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

std::shared_ptr<graphics::IndexBuffer> GraphicsDevice::create_index_buffer(uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

std::shared_ptr<graphics::StaticPrimitive> GraphicsDevice::create_primitive() {
    ORV_NOT_IMPLEMENTED();
}

std::shared_ptr<graphics::StaticPrimitive> GraphicsDevice::create_primitive_with_buffers(uint32_t, uint32_t,
                                                                                         uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

std::shared_ptr<graphics::BaseTexture> GraphicsDevice::create_texture() {
    return std::make_shared<Texture>(this);
}

std::shared_ptr<graphics::BaseTexture> GraphicsDevice::create_cube_texture() {
    return std::make_shared<CubeTexture>(this);
}

std::shared_ptr<graphics::RenderTargetSet> GraphicsDevice::create_render_target_set() {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::clear(uint32_t, float, uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::present() {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::reset_render_targets() {
    ORV_NOT_IMPLEMENTED();
}

void GraphicsDevice::set_texture(const std::shared_ptr<graphics::BaseTexture>&, uint8_t) {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::draw_indexed_user_primitive(graphics::PrimitiveType, uint32_t, uint32_t,
                                                    const uint16_t*, const void*, uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::draw_user_primitive(graphics::PrimitiveType, uint32_t, const void*, uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

void GraphicsDevice::set_render_state(uint32_t, uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

void GraphicsDevice::set_sampler_state(uint8_t, uint32_t, uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::set_stencil_reference(uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::set_scissor_rectangle(int32_t, int32_t, int32_t, int32_t) {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::set_render_target_set(graphics::RenderTargetSet*) {
    ORV_NOT_IMPLEMENTED();
}

graphics::ScreenSize GraphicsDevice::find_display_mode(const graphics::ScreenSize&) {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::set_view_transformation(const mathematics::Matrix4x4<float>&) {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::set_material_colors(const image::Color4<float>&, const image::Color4<float>&,
                                            const image::Color4<float>&) {
    ORV_NOT_IMPLEMENTED();
}

int32_t GraphicsDevice::set_texture_factor(const image::Color4<float>&) {
    ORV_NOT_IMPLEMENTED();
}

}  // namespace orv::graphics_dx8
