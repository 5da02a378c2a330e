/*
 * Holds one level of native texture storage and copies image rows into it. Both creation methods
 * go through create_storage and differ in usage and pool. Filling takes three calls in order: lock
 * records the pointer, pitch and size of the locked rectangle, write copies within that rectangle,
 * and unlock ends the access. A failed lock leaves m_locked false, which turns the writes that
 * follow into no-ops.
 */
#include "orv/graphics_dx9/Texture.h"

#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics_dx9/Conversions.h"
#include "orv/graphics_dx9/GraphicsDevice.h"

#include <algorithm>

#include <cstring>

namespace orv::graphics_dx9 {

using namespace platform::direct3d9;

ORV_TYPE_ID_DEFINE(Texture)

Texture::Texture(GraphicsDevice* device) : BaseTexture(device), m_owner(device) {}

Texture::~Texture() {
    if (m_texture != nullptr)
        m_texture->Release();
}

int32_t Texture::type_id() const {
    return static_type_id();
}

void Texture::create_render_target(uint32_t width, uint32_t height, graphics::TextureFormat format) {
    // Direct3D 9 accepts render targets in the default pool only, and default-pool resources must
    // be released before a device reset.
    create_storage(width, height, format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
}

void Texture::create(uint32_t width, uint32_t height, graphics::TextureFormat format) {
    create_storage(width, height, format, 0, D3DPOOL_MANAGED);
}

void Texture::create_storage(uint32_t width, uint32_t height, graphics::TextureFormat format, uint32_t usage,
                             uint32_t pool) {
    if (m_texture != nullptr) {
        m_texture->Release();
        m_texture = nullptr;
    }
    // A lock record from the released storage would point into freed memory, so it is dropped with
    // it.
    m_locked = false;
    m_bits = nullptr;
    m_width = width;
    m_height = height;
    m_bits_per_pixel = graphics::texture_format_bit_depth(format);
    const D3DFORMAT native_format = to_dx9(format);
    if (IDirect3DDevice9* device = m_owner->native_device())
        if (FAILED(device->CreateTexture(width, height, 1, usage, native_format, pool, &m_texture, nullptr)))
            m_texture = nullptr;
}

void Texture::lock(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t flags) {
    if (m_texture == nullptr || m_locked)
        return;
    // The right and bottom edges are exclusive: x 16 with width 32 gives right 48.
    const RECT area{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + width),
                    static_cast<int32_t>(y + height)};
    D3DLOCKED_RECT locked;
    if (FAILED(m_texture->LockRect(0, &locked, &area, graphics::native_lock_flags(flags))))
        return;
    m_pitch = locked.Pitch;
    m_bits = static_cast<uint8_t*>(locked.pBits);
    m_locked_width = width;
    m_locked_height = height;
    m_locked = true;
}

int32_t Texture::unlock() {
    if (m_texture == nullptr)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    m_bits = nullptr;
    return m_texture->UnlockRect(0);
}

void Texture::write(const uint8_t* source, uint32_t source_x, uint32_t source_y, uint32_t source_pitch,
                    uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    // The rectangle comes from image sizes: one that leaves the locked area would write past it.
    if (!m_locked || m_bits == nullptr || source == nullptr || uint64_t(x) + width > m_locked_width ||
        uint64_t(y) + height > m_locked_height)
        return;
    // Here x and y count from the locked rectangle, not from the texture: after a lock at (16, 8),
    // a write to (0, 0) lands on texel (16, 8).
    const uint32_t bytes_per_pixel = m_bits_per_pixel / 8;
    uint8_t* target_row = m_bits + std::size_t(y) * m_pitch + std::size_t(x) * bytes_per_pixel;
    const uint8_t* source_row =
        source + std::size_t(source_y) * source_pitch + std::size_t(source_x) * bytes_per_pixel;
    const std::size_t row_bytes = std::size_t(width) * bytes_per_pixel;
    for (uint32_t row = 0; row < height; ++row) {
        // The copy comes first and the swap works on the target, so the source image stays
        // unchanged.
        std::memcpy(target_row, source_row, row_bytes);
        // The image's red, green, blue, alpha become Direct3D's blue, green, red, alpha.
        for (std::size_t pixel = 0; pixel + 4 <= row_bytes; pixel += 4)
            std::swap(target_row[pixel], target_row[pixel + 2]);
        // Each side steps by its own pitch, as a native row may be longer than its texels need.
        target_row += m_pitch;
        source_row += source_pitch;
    }
}

void Texture::on_save_texture() {}

void* Texture::native_texture() const {
    return m_texture;
}

}  // namespace orv::graphics_dx9
