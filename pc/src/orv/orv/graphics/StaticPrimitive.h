#pragma once
#include "orv/graphics/BasePrimitive.h"

#include <cstdint>

namespace orv::graphics {

// A primitive owning a vertex and an index buffer, filled component by component or by `load`
// from the static primitive stream. The writers take offsets from the primitive's own format and
// do not lock: the caller locks both buffers around them.
class StaticPrimitive : public BasePrimitive {
public:
    explicit StaticPrimitive(GraphicsDevice* device) : BasePrimitive(device) {}

    // 7-15. `source` is read densely: three floats per vertex for positions, normals, binormals
    // and tangents, four for blend weights, four bytes for blend indices, two floats for
    // texture coordinates.
    virtual void write_positions(uint32_t first, const float* source, uint32_t count) = 0;
    virtual void write_packed_positions(uint32_t first, const float* source, uint32_t count) = 0;
    virtual void write_normals(uint32_t first, const float* source, uint32_t count) = 0;
    virtual void write_binormals(uint32_t first, const float* source, uint32_t count) = 0;
    virtual void write_tangents(uint32_t first, const float* source, uint32_t count) = 0;
    virtual void write_blend_weights(uint32_t first, const float* source, uint32_t count) = 0;
    virtual void write_blend_indices(uint32_t first, const uint8_t* source, uint32_t count) = 0;
    virtual void write_texture_coordinates(uint32_t set, uint32_t first, const float* source,
                                           uint32_t count) = 0;
    virtual void write_indices(uint32_t first, const uint16_t* source, uint32_t count) = 0;
};

}  // namespace orv::graphics
