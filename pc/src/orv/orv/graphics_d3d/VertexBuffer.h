#pragma once
#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics/VertexBuffer.h"
#include "orv/graphics_d3d/Device.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace orv::graphics_d3d {

namespace vertex_buffer_detail {

// Packed and normalised values keep the low bits of the truncated number, as the hardware's
// conversion does; out-of-range floats never reach an undefined C++ conversion.
inline int16_t to_int16(float value) {
    return static_cast<int16_t>(graphics::truncate_to_int32(value));
}
inline uint8_t to_byte(float value) {
    return static_cast<uint8_t>(graphics::truncate_to_int32(value));
}

}  // namespace vertex_buffer_detail

// Vertices in a write-only native buffer of the default pool. The writers place vertex i at the
// locked pointer + (i - first locked vertex) * stride + offset; vertices outside the lock are
// not written.
template <class Api>
class VertexBuffer : public graphics::VertexBuffer {
public:
    // Takes over the reference on `native`.
    VertexBuffer(Device<Api>* device, typename Api::NativeVertexBuffer* native, uint32_t stride,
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
    typename Api::NativeVertexBuffer* native_buffer() const { return m_buffer; }

private:
    // The bytes of vertex `vertex` at `byte_offset` when `bytes` of them lie inside the lock and
    // inside the vertex; else null.
    uint8_t* locked_element(uint32_t vertex, uint32_t byte_offset, uint32_t bytes) const;

    Device<Api>* m_owner;
    uint32_t m_stride;
    uint32_t m_vertex_count;
    typename Api::NativeVertexBuffer* m_buffer;
    uint32_t m_fixed_function_format;
    bool m_locked = false;
    uint8_t* m_data = nullptr;
    uint32_t m_first_locked = 0;
    uint32_t m_locked_count = 0;
};


}  // namespace orv::graphics_d3d
