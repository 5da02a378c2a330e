#pragma once
#include "orv/graphics/DeviceResource.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstdint>

namespace orv::graphics {

// 16-bit indices in a native buffer; locking as for VertexBuffer.
class IndexBuffer : public DeviceResource {
    ORV_TYPE_ID_DECLARE()

public:
    explicit IndexBuffer(GraphicsDevice* device) : DeviceResource(device) {}

    int32_t type_id() const override;

    // 6. Null without a native buffer or when already locked.
    virtual void* lock(uint32_t first_index, uint32_t index_count, uint32_t flags) = 0;
    // 7.
    virtual void unlock() = 0;
    // 8. The owning device's indices, unless current already.
    virtual void bind() = 0;
    // 9. `count` indices to the locked pointer + (first - first locked index) * 2.
    virtual void write(uint32_t first_index, const uint16_t* source, uint32_t count) = 0;
};

}  // namespace orv::graphics
