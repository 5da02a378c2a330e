#pragma once
#include "orv/graphics/VertexBuffer.h"

#include "platform/direct3d9/Direct3D9.h"

namespace orv::graphics_dx9 {

class GraphicsDevice;

// Vertices in a write-only native buffer of the default pool. The writers place vertex i at the
// locked pointer + (i - first locked vertex) * stride + offset; vertices outside the lock are
// not written.
class VertexBuffer : public graphics::VertexBuffer {
public:
    // Takes over the reference on `native`.
    VertexBuffer(GraphicsDevice* device, platform::direct3d9::IDirect3DVertexBuffer9* native, uint32_t stride,
                 uint32_t vertex_count, uint32_t fixed_function_format);
    ~VertexBuffer() override;

    // Locks all vertices, reads stride * count bytes, unlocks.
    void load(std::istream& in) override;
    // Locks all vertices read-only, writes stride * count bytes, unlocks.
    void save(std::ostream& out) const override;

    void* lock(uint32_t first_vertex, uint32_t vertex_count, uint32_t flags) override;
    void unlock() override;
    void bind() override;
    void write_raw(uint32_t first_vertex, const void* source, uint32_t byte_offset, uint32_t element_size,
                   uint32_t count) override;
    void write_packed_positions(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                uint32_t count, float scale) override;
    void write_unsigned_normalised(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                   uint32_t component_count, uint32_t count) override;
    void write_signed_normalised(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                 uint32_t component_count, uint32_t count) override;
    void write_packed_texture_coordinates(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                          uint32_t count, float scale) override;

    uint32_t stride() const { return m_stride; }
    uint32_t vertex_count() const { return m_vertex_count; }
    platform::direct3d9::IDirect3DVertexBuffer9* native_buffer() const { return m_buffer; }

private:
    // The bytes of vertex `vertex` at `byte_offset` when `bytes` of them lie inside the lock and
    // inside the vertex; else null.
    uint8_t* locked_element(uint32_t vertex, uint32_t byte_offset, uint32_t bytes) const;

    GraphicsDevice* m_owner;
    uint32_t m_stride;
    uint32_t m_vertex_count;
    platform::direct3d9::IDirect3DVertexBuffer9* m_buffer;
    uint32_t m_fixed_function_format;
    bool m_locked = false;
    uint8_t* m_data = nullptr;
    uint32_t m_first_locked = 0;
    uint32_t m_locked_count = 0;
};

}  // namespace orv::graphics_dx9
