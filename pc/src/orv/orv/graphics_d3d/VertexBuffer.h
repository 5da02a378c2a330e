#pragma once
#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics/VertexBuffer.h"
#include "orv/graphics_d3d/BufferStorage.h"
#include "orv/graphics_d3d/Device.h"

#include <cstring>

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
                 uint32_t vertex_count, uint32_t fixed_function_format)
        : graphics::VertexBuffer(device),
          m_owner(device),
          m_stride(stride),
          m_storage(native, stride, vertex_count),
          m_fixed_function_format(fixed_function_format) {}

    // Locks all vertices, reads stride * count bytes, unlocks.
    void load(std::istream& in) override { m_storage.load(in, 0); }
    // Locks all vertices read-only, writes stride * count bytes, unlocks.
    void save(std::ostream& out) const override { m_storage.save(out); }

    void* lock(uint32_t first_vertex, uint32_t vertex_count, uint32_t flags) override {
        return m_storage.lock(first_vertex, vertex_count, flags);
    }
    void unlock() override { m_storage.unlock(); }
    // Stream 0 with its stride and its fixed-function format, when it is not the current buffer.
    void bind() override {
        auto* device = m_owner->native_device();
        if (device == nullptr || !m_owner->make_current_vertex_buffer(m_storage.native()))
            return;
        Api::set_stream_source(device, m_storage.native(), m_stride);
        Api::set_vertex_format(device, m_fixed_function_format);
    }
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
    uint32_t vertex_count() const { return m_storage.count(); }
    typename Api::NativeVertexBuffer* native_buffer() const { return m_storage.native(); }

private:
    // The bytes of vertex `vertex` at `byte_offset` when `bytes` of them lie inside the lock and
    // inside the vertex; else null.
    uint8_t* locked_element(uint32_t vertex, uint32_t byte_offset, uint32_t bytes) const {
        uint8_t* start = m_storage.locked_range(vertex, 1);
        return start != nullptr && uint64_t(byte_offset) + bytes <= m_stride ? start + byte_offset : nullptr;
    }

    Device<Api>* m_owner;
    uint32_t m_stride;
    // Saving locks it, which changes only its record.
    mutable BufferStorage<Api, typename Api::NativeVertexBuffer> m_storage;
    uint32_t m_fixed_function_format;
};

template <class Api>
void VertexBuffer<Api>::write_raw(uint32_t first_vertex, const void* source, uint32_t byte_offset,
                             uint32_t element_size, uint32_t count) {
    const auto* bytes = static_cast<const uint8_t*>(source);
    for (uint32_t i = 0; i < count; ++i)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, element_size))
            std::memcpy(target, bytes + std::size_t(i) * element_size, element_size);
}

template <class Api>
void VertexBuffer<Api>::write_packed_positions(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                          uint32_t count, float scale) {
    for (uint32_t i = 0; i < count; ++i, source += 3)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, 8)) {
            const int16_t packed[4] = {vertex_buffer_detail::to_int16(source[0] * scale), vertex_buffer_detail::to_int16(source[1] * scale),
                                       vertex_buffer_detail::to_int16(source[2] * scale), vertex_buffer_detail::to_int16(scale)};
            std::memcpy(target, packed, sizeof packed);
        }
}

template <class Api>
void VertexBuffer<Api>::write_unsigned_normalised(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                             uint32_t component_count, uint32_t count) {
    if (component_count > 4)
        return;
    for (uint32_t i = 0; i < count; ++i, source += component_count)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, component_count))
            for (uint32_t c = 0; c < component_count; ++c)
                target[c] = vertex_buffer_detail::to_byte(source[c] * 255.0f + 0.5f);
}

template <class Api>
void VertexBuffer<Api>::write_signed_normalised(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                           uint32_t component_count, uint32_t count) {
    if (component_count > 4)
        return;
    for (uint32_t i = 0; i < count; ++i, source += component_count)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, 4)) {
            uint8_t packed[4] = {};
            for (uint32_t c = 0; c < component_count; ++c)
                packed[c] = vertex_buffer_detail::to_byte(255.0f * (0.5f + 0.5f * source[c]));
            std::memcpy(target, packed, sizeof packed);
        }
}

template <class Api>
void VertexBuffer<Api>::write_packed_texture_coordinates(uint32_t first_vertex, const float* source,
                                                    uint32_t byte_offset, uint32_t count, float scale) {
    for (uint32_t i = 0; i < count; ++i, source += 2)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, 4)) {
            const int16_t packed[2] = {vertex_buffer_detail::to_int16(source[0] * scale), vertex_buffer_detail::to_int16(source[1] * scale)};
            std::memcpy(target, packed, sizeof packed);
        }
}

}  // namespace orv::graphics_d3d
