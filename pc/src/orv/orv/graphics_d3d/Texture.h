#pragma once
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics_d3d/Device.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/low_level_logic/TypeId.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace orv::graphics_d3d {

// A plug-in's 2D texture: one level of native storage. The program fills it on the loader
// thread with `lock`, `write` and `unlock`; results of creation and locking are not reported,
// so a texture whose storage failed stays empty and its `lock`, `write` and `unlock` do nothing.
template <class Api>
class Texture : public graphics::BaseTexture {
    ORV_TYPE_ID_DECLARE()

public:
    explicit Texture(Device<Api>* device) : BaseTexture(device), m_owner(device) {}
    ~Texture() override {
        if (m_texture != nullptr)
            m_texture->Release();
    }

    int32_t type_id() const override { return static_type_id(); }
    void create_render_target(uint32_t width, uint32_t height, graphics::TextureFormat format) override {
        create_storage(width, height, format, platform::direct3d9::D3DUSAGE_RENDERTARGET,
                       platform::direct3d9::D3DPOOL_DEFAULT);
    }
    void create(uint32_t width, uint32_t height, graphics::TextureFormat format) override {
        create_storage(width, height, format, 0, platform::direct3d9::D3DPOOL_MANAGED);
    }
    // Rows outside the locked rectangle are not written (the whole call does nothing then).
    void write(const uint8_t* source, uint32_t source_x, uint32_t source_y, uint32_t source_pitch, uint32_t x,
               uint32_t y, uint32_t width, uint32_t height) override;
    void lock(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t flags) override;
    // Unlocks level 0, then lets the plug-in's Direct3D make the texture resident.
    int32_t unlock() override {
        if (m_texture == nullptr)
            return platform::direct3d9::D3DERR_INVALIDCALL;
        m_locked = false;
        m_bits = nullptr;
        const int32_t result = m_texture->UnlockRect(0);
        Api::preload(m_texture);
        return result;
    }
    void on_save_texture() override {}
    void* native_texture() const override { return m_texture; }

private:
    // Replaces the native texture, releasing the one it had.
    void create_storage(uint32_t width, uint32_t height, graphics::TextureFormat format, uint32_t usage,
                        uint32_t pool);

    Device<Api>* m_owner;
    typename Api::NativeTexture* m_texture = nullptr;
    int32_t m_pitch = 0;          // bytes per locked row
    uint8_t* m_bits = nullptr;    // the locked rectangle's first texel
    uint32_t m_locked_width = 0;  // texels, the locked rectangle
    uint32_t m_locked_height = 0;
    bool m_locked = false;
};

template <class Api>
int32_t Texture<Api>::static_type_id() {
    return plugin_type_id<TypeIdDummy>();
}

template <class Api>
void Texture<Api>::create_storage(uint32_t width, uint32_t height, graphics::TextureFormat format, uint32_t usage,
                                  uint32_t pool) {
    release_and_null(m_texture);
    m_locked = false;
    m_bits = nullptr;
    m_width = width;
    m_height = height;
    m_bits_per_pixel = graphics::texture_format_bit_depth(format);
    const uint32_t native_format = Api::texture_format(format);
    if (auto* device = m_owner->native_device())
        if (FAILED(Api::create_texture(device, width, height, usage, native_format, pool, &m_texture)))
            m_texture = nullptr;
}

template <class Api>
void Texture<Api>::lock(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t flags) {
    if (m_texture == nullptr || m_locked)
        return;
    const platform::direct3d9::RECT area{static_cast<int32_t>(x), static_cast<int32_t>(y),
                                         static_cast<int32_t>(x + width), static_cast<int32_t>(y + height)};
    platform::direct3d9::D3DLOCKED_RECT locked;
    if (FAILED(m_texture->LockRect(0, &locked, &area, graphics::native_lock_flags(flags))))
        return;
    m_pitch = locked.Pitch;
    m_bits = static_cast<uint8_t*>(locked.pBits);
    m_locked_width = width;
    m_locked_height = height;
    m_locked = true;
}

// The first and third bytes of a word as it lies in memory, swapped.
constexpr uint32_t swap_first_and_third_bytes(uint32_t word) {
    if constexpr (std::endian::native == std::endian::little)
        return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
    else
        return (word & 0x00FF00FFu) | ((word >> 16) & 0xFF00u) | ((word & 0xFF00u) << 16);
}

template <class Api>
void Texture<Api>::write(const uint8_t* source, uint32_t source_x, uint32_t source_y, uint32_t source_pitch,
                         uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    // The rectangle comes from image sizes: one that leaves the locked area would write past it.
    if (!m_locked || m_bits == nullptr || source == nullptr || uint64_t(x) + width > m_locked_width ||
        uint64_t(y) + height > m_locked_height)
        return;
    const uint32_t bytes_per_pixel = m_bits_per_pixel / 8;
    uint8_t* target_row = m_bits + std::size_t(y) * m_pitch + std::size_t(x) * bytes_per_pixel;
    const uint8_t* source_row =
        source + std::size_t(source_y) * source_pitch + std::size_t(source_x) * bytes_per_pixel;
    const std::size_t row_bytes = std::size_t(width) * bytes_per_pixel;
    // The image's red, green, blue, alpha become Direct3D's blue, green, red, alpha. Each group
    // of four bytes is swapped as one word on its way over, so every row is read and written once
    // (the compiler turns the loop into vector code); bytes after the last whole group are copied.
    const std::size_t groups = row_bytes / 4;
    for (uint32_t row = 0; row < height; ++row) {
        for (std::size_t group = 0; group < groups; ++group) {
            uint32_t word;
            std::memcpy(&word, source_row + group * 4, 4);
            word = swap_first_and_third_bytes(word);
            std::memcpy(target_row + group * 4, &word, 4);
        }
        std::memcpy(target_row + groups * 4, source_row + groups * 4, row_bytes - groups * 4);
        target_row += m_pitch;
        source_row += source_pitch;
    }
}

// A cube texture object without storage: nothing in the system fills one.
template <class Api>
class CubeTexture : public graphics::BaseTexture {
    ORV_TYPE_ID_DECLARE()

public:
    explicit CubeTexture(graphics::GraphicsDevice* device) : BaseTexture(device) {}

    int32_t type_id() const override { return static_type_id(); }
    void create_render_target(uint32_t, uint32_t, graphics::TextureFormat) override {}
    void create(uint32_t, uint32_t, graphics::TextureFormat) override {}
    void write(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void lock(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    int32_t unlock() override { return 0; }
    // Raises the unreachable-point Exception: cube textures are never saved.
    void on_save_texture() override { throw_unreachable("BaseTexture", 91, "BaseTexture::on_save_texture"); }
    void* native_texture() const override { return nullptr; }
};

template <class Api>
int32_t CubeTexture<Api>::static_type_id() {
    return plugin_type_id<TypeIdDummy>();
}

}  // namespace orv::graphics_d3d
