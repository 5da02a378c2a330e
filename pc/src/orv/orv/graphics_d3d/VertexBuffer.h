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

template <class Api>
VertexBuffer<Api>::VertexBuffer(Device<Api>* device, typename Api::NativeVertexBuffer* native, uint32_t stride,
                           uint32_t vertex_count, uint32_t fixed_function_format)
    : graphics::VertexBuffer(device),
      m_owner(device),
      m_stride(stride),
      m_vertex_count(vertex_count),
      m_buffer(native),
      m_fixed_function_format(fixed_function_format) {}

template <class Api>
VertexBuffer<Api>::~VertexBuffer() {
    if (m_buffer != nullptr)
        m_buffer->Release();
}

template <class Api>
void VertexBuffer<Api>::load(std::istream& in) {
    if (auto* data = static_cast<char*>(lock(0, m_vertex_count, 0))) {
        in.read(data, std::streamsize(m_stride) * m_vertex_count);
        unlock();
    }
}

template <class Api>
void VertexBuffer<Api>::save(std::ostream& out) const {
    // Locking changes only the lock record, not what the buffer holds.
    auto* self = const_cast<VertexBuffer*>(this);
    if (auto* data = static_cast<const char*>(self->lock(0, m_vertex_count, graphics::lf_read_only))) {
        out.write(data, std::streamsize(m_stride) * m_vertex_count);
        self->unlock();
    }
}

template <class Api>
void* VertexBuffer<Api>::lock(uint32_t first_vertex, uint32_t vertex_count, uint32_t flags) {
    const uint64_t offset = uint64_t(first_vertex) * m_stride;
    const uint64_t size = uint64_t(vertex_count) * m_stride;
    if (m_buffer == nullptr || m_locked || offset + size > uint64_t(m_vertex_count) * m_stride)
        return nullptr;
    void* data = nullptr;
    if (FAILED(Api::lock_buffer(m_buffer, static_cast<uint32_t>(offset), static_cast<uint32_t>(size), &data,
                              graphics::native_lock_flags(flags))))
        return nullptr;
    m_data = static_cast<uint8_t*>(data);
    m_first_locked = first_vertex;
    m_locked_count = vertex_count;
    m_locked = true;
    return m_data;
}

template <class Api>
void VertexBuffer<Api>::unlock() {
    if (!m_locked)
        return;
    m_locked = false;
    m_data = nullptr;
    m_buffer->Unlock();
}

template <class Api>
void VertexBuffer<Api>::bind() {
    auto* device = m_owner->native_device();
    if (device == nullptr || !m_owner->make_current_vertex_buffer(m_buffer))
        return;
    Api::set_stream_source(device, m_buffer, m_stride);
    Api::set_vertex_format(device, m_fixed_function_format);
}

template <class Api>
uint8_t* VertexBuffer<Api>::locked_element(uint32_t vertex, uint32_t byte_offset, uint32_t bytes) const {
    if (!m_locked || vertex < m_first_locked || vertex - m_first_locked >= m_locked_count ||
        uint64_t(byte_offset) + bytes > m_stride)
        return nullptr;
    return m_data + std::size_t(vertex - m_first_locked) * m_stride + byte_offset;
}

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
