#pragma once
#include "orv/graphics/DeviceResource.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstdint>
#include <memory>

namespace orv::graphics {

// Up to four textures bound together as the targets of drawing.
class RenderTargetSet : public DeviceResource {
    ORV_TYPE_ID_DECLARE()

public:
    static constexpr uint32_t k_target_count = 4;

    explicit RenderTargetSet(GraphicsDevice* device) : DeviceResource(device) {}

    int32_t type_id() const override;

    // 6. The owning device's `set_render_target_set` with this set.
    virtual int32_t apply() = 0;
    // 7. Target `index` becomes level 0 of `object` when that is this plug-in's 2D texture;
    // anything else (or an empty pointer) leaves the target empty.
    virtual void set_target(uint32_t index, const std::shared_ptr<DeviceResource>& object) = 0;
};

}  // namespace orv::graphics
