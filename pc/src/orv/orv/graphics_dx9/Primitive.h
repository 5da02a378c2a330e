#pragma once
#include "orv/graphics/StaticPrimitive.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>

namespace orv::graphics {
class IndexBuffer;
class VertexBuffer;
}  // namespace orv::graphics

namespace orv::graphics_dx9 {

class GraphicsDevice;
class IndexBuffer;
class VertexBuffer;

// A static primitive: one vertex and one index buffer drawn as a triangle list. Filled by the
// component writers (the caller locks both buffers around them) or by `load` from the stream
// vertex count, index count, vertex format (three little-endian 32-bit values), vertex data, indices.
class Primitive : public graphics::StaticPrimitive {
    ORV_TYPE_ID_DECLARE()

public:
    explicit Primitive(GraphicsDevice* device);

    int32_t type_id() const override;
    // Throws Exception when the stream is shorter than its counts say, before making buffers.
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;
    int32_t draw() override;

    void write_positions(uint32_t first, const float* source, uint32_t count) override;
    void write_packed_positions(uint32_t first, const float* source, uint32_t count) override;
    void write_normals(uint32_t first, const float* source, uint32_t count) override;
    void write_binormals(uint32_t first, const float* source, uint32_t count) override;
    void write_tangents(uint32_t first, const float* source, uint32_t count) override;
    void write_blend_weights(uint32_t first, const float* source, uint32_t count) override;
    void write_blend_indices(uint32_t first, const uint8_t* source, uint32_t count) override;
    // Always set 0, two floats per vertex; `set` is not used.
    void write_texture_coordinates(uint32_t set, uint32_t first, const float* source,
                                   uint32_t count) override;
    void write_indices(uint32_t first, const uint16_t* source, uint32_t count) override;

    // Either buffer may be empty (its creation failed).
    void set_buffers(std::shared_ptr<graphics::VertexBuffer> vertices,
                     std::shared_ptr<graphics::IndexBuffer> indices, uint32_t vertex_format);
    const std::shared_ptr<VertexBuffer>& vertex_buffer() const { return m_vertex_buffer; }
    const std::shared_ptr<IndexBuffer>& index_buffer() const { return m_index_buffer; }
    uint32_t vertex_format() const { return m_vertex_format; }

private:
    // Three floats per vertex as signed normalised bytes at the offset of `component`.
    void write_direction(uint32_t component, uint32_t first, const float* source, uint32_t count);

    GraphicsDevice* m_owner;
    std::shared_ptr<VertexBuffer> m_vertex_buffer;
    std::shared_ptr<IndexBuffer> m_index_buffer;
    uint32_t m_vertex_format = 0;
};

}  // namespace orv::graphics_dx9
