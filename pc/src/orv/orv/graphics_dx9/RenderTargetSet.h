#pragma once
#include "orv/graphics/RenderTargetSet.h"

#include "platform/direct3d9/Direct3D9.h"

#include <array>

namespace orv::graphics_dx9 {

class GraphicsDevice;

// Up to four surfaces bound together as render targets; holds one reference on each.
class RenderTargetSet : public graphics::RenderTargetSet {
public:
    explicit RenderTargetSet(GraphicsDevice* device);
    ~RenderTargetSet() override;

    int32_t apply() override;
    // Only level 0 of this plug-in's 2D texture can be a target; anything else empties the slot.
    // An index past the four targets is ignored.
    void set_target(uint32_t index, const std::shared_ptr<graphics::DeviceResource>& object) override;

    // Null for an empty slot or an index past the four.
    platform::direct3d9::IDirect3DSurface9* surface(uint32_t index) const;

private:
    GraphicsDevice* m_owner;
    std::array<platform::direct3d9::IDirect3DSurface9*, k_target_count> m_surfaces{};
};

}  // namespace orv::graphics_dx9
