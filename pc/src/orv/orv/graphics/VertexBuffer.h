#pragma once
#include "orv/graphics/DeviceResource.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstdint>

namespace orv::graphics {

// Vertices in a native buffer. Locking is single: a second `lock` before `unlock` gives null.
// The writers place vertex i at the locked pointer + (i - first locked vertex) * stride + offset,
// read `source` densely, and need a lock that covers the vertices written.
class VertexBuffer : public DeviceResource {
    ORV_TYPE_ID_DECLARE()

public:
    explicit VertexBuffer(GraphicsDevice* device) : DeviceResource(device) {}

    int32_t type_id() const override;

    // 6. Null without a native buffer or when already locked.
    virtual void* lock(uint32_t first_vertex, uint32_t vertex_count, uint32_t flags) = 0;
    // 7.
    virtual void unlock() = 0;
    // 8. Stream 0 of the owning device, unless it is current already.
    virtual void bind() = 0;
    // 9. `count` elements of `element_size` bytes, one per vertex.
    virtual void write_raw(uint32_t first_vertex, const void* source, uint32_t byte_offset,
                           uint32_t element_size, uint32_t count) = 0;
    // 10. Three floats per vertex stored as four int16: x, y, z times `scale`, then `scale`.
    virtual void write_packed_positions(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                        uint32_t count, float scale) = 0;
    // 11. `component_count` floats per vertex, each stored as the byte v * 255 + 0.5.
    virtual void write_unsigned_normalised(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                           uint32_t component_count, uint32_t count) = 0;
    // 12. `component_count` floats per vertex as bytes 255 * (0.5 + 0.5 v), the rest of 4 zero.
    virtual void write_signed_normalised(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                         uint32_t component_count, uint32_t count) = 0;
    // 13. Two floats per vertex stored as two int16 times `scale`.
    virtual void write_packed_texture_coordinates(uint32_t first_vertex, const float* source,
                                                  uint32_t byte_offset, uint32_t count, float scale) = 0;
};

}  // namespace orv::graphics
