/*
 * Implements a texture without storage: creating it, as a render target or not, records the size
 * and a depth of 32 bits whatever the format, writes and locks do nothing, and native_texture
 * gives null, which callers must expect.
 */
#include "orv/graphics_dx8/Texture.h"

namespace orv::graphics_dx8 {

ORV_TYPE_ID_DEFINE(Texture)

int32_t Texture::type_id() const {
    return static_type_id();
}

void Texture::create_render_target(uint32_t width, uint32_t height, graphics::TextureFormat format) {
    create(width, height, format);
}

void Texture::create(uint32_t width, uint32_t height, graphics::TextureFormat) {
    m_width = width;
    m_height = height;
    m_bits_per_pixel = 32;
}

void Texture::write(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

void Texture::lock(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

int32_t Texture::unlock() {
    return 0;
}

void Texture::on_save_texture() {}

void* Texture::native_texture() const {
    return nullptr;
}

}  // namespace orv::graphics_dx8
