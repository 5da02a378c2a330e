#pragma once
#include "orv/graphics/BaseTexture.h"
#include "orv/low_level_logic/TypeId.h"

#include "platform/direct3d9/Direct3D9.h"

namespace orv::graphics_dx9 {

class GraphicsDevice;

// The plug-in's 2D texture: one level of native storage. The program fills it on the loader
// thread with `lock`, `write` and `unlock`; results of creation and locking are not reported,
// so a texture whose storage failed stays empty and its `lock`, `write` and `unlock` do nothing.
class Texture : public graphics::BaseTexture {
    ORV_TYPE_ID_DECLARE()

public:
    explicit Texture(GraphicsDevice* device);
    ~Texture() override;

    int32_t type_id() const override;
    void create_render_target(uint32_t width, uint32_t height, graphics::TextureFormat format) override;
    void create(uint32_t width, uint32_t height, graphics::TextureFormat format) override;
    // Rows outside the locked rectangle are not written (the whole call does nothing then).
    void write(const uint8_t* source, uint32_t source_x, uint32_t source_y, uint32_t source_pitch, uint32_t x,
               uint32_t y, uint32_t width, uint32_t height) override;
    void lock(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t flags) override;
    int32_t unlock() override;
    void on_save_texture() override;
    void* native_texture() const override;

private:
    void create_storage(uint32_t width, uint32_t height, graphics::TextureFormat format, uint32_t usage,
                        uint32_t pool);

    GraphicsDevice* m_owner;
    platform::direct3d9::IDirect3DTexture9* m_texture = nullptr;
    int32_t m_pitch = 0;          // bytes per locked row
    uint8_t* m_bits = nullptr;    // the locked rectangle's first texel
    uint32_t m_locked_width = 0;  // texels, the locked rectangle
    uint32_t m_locked_height = 0;
    bool m_locked = false;
};

}  // namespace orv::graphics_dx9
