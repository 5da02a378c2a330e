#pragma once
#include "orv/graphics/BaseTexture.h"
#include "orv/low_level_logic/TypeId.h"

namespace orv::graphics_dx8 {

// The plug-in's 2D texture. A shell until the native layer is connected: `create` records the
// size, and there is no storage to lock or write.
class Texture : public graphics::BaseTexture {
    ORV_TYPE_ID_DECLARE()

public:
    explicit Texture(graphics::GraphicsDevice* device) : BaseTexture(device) {}

    int32_t type_id() const override;
    void create_render_target(uint32_t width, uint32_t height, graphics::TextureFormat format) override;
    void create(uint32_t width, uint32_t height, graphics::TextureFormat format) override;
    void write(const uint8_t* source, uint32_t source_x, uint32_t source_y, uint32_t source_pitch, uint32_t x,
               uint32_t y, uint32_t width, uint32_t height) override;
    void lock(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t flags) override;
    int32_t unlock() override;
    void on_save_texture() override;
    void* native_texture() const override;
};

}  // namespace orv::graphics_dx8
