#pragma once
#include "orv/graphics/DeviceResource.h"
#include "orv/graphics/Enumerations.h"

#include <cstdint>

namespace orv::graphics {

// A texture object: empty until `create` or `create_render_target`, either of which may be
// called again and replaces the storage. Filling it is `lock`, any number of `write`, `unlock`.
// The stream slots 2-5 keep DeviceResource's empty bodies.
class BaseTexture : public DeviceResource {
public:
    explicit BaseTexture(GraphicsDevice* device) : DeviceResource(device) {}

    // 6. Storage usable as a render target.
    virtual void create_render_target(uint32_t width, uint32_t height, TextureFormat format) = 0;
    // 7. Storage of one level.
    virtual void create(uint32_t width, uint32_t height, TextureFormat format) = 0;
    // 8. Copies `height` rows of `width` 4-byte pixels from `source` (starting at source x, y,
    // rows `source_pitch` bytes apart) into the locked storage at (x, y), swapping the first and
    // third byte of each pixel: the image's red, green, blue, alpha become blue, green, red, alpha.
    virtual void write(const uint8_t* source, uint32_t source_x, uint32_t source_y, uint32_t source_pitch,
                       uint32_t x, uint32_t y, uint32_t width, uint32_t height) = 0;
    // 9. Locks level 0 over (x, y)-(x + width, y + height); `flags` are LockFlags.
    virtual void lock(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t flags) = 0;
    // 10. Unlocks level 0.
    virtual int32_t unlock() = 0;
    // 11. Nothing in the system saves textures.
    virtual void on_save_texture() = 0;
    // 12. The native texture, compared by devices to skip repeated bindings.
    virtual void* native_texture() const = 0;

    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    uint8_t bits_per_pixel() const { return m_bits_per_pixel; }

protected:
    uint32_t m_width = 0;  // texels, as last created
    uint32_t m_height = 0;
    uint8_t m_bits_per_pixel = 0;
    bool m_flag = false;  // kept for the layout; not used
};

}  // namespace orv::graphics
