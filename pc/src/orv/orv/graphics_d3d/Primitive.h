/*
 * Ties a mesh's vertices, indices and vertex format together, and turns writes that name a vertex
 * component into byte offsets within a vertex. Data arrives either through `load`, which checks
 * the stream, has the device create both buffers and lets each read its part, or through the
 * component writers, which fill buffers given earlier to `set_buffers`. Both ways depend on
 * `m_vertex_format` matching the layout of the vertex buffer. `save` produces the layout `load`
 * reads, and `draw` binds what is present and issues one triangle-list call.
 */
#pragma once
#include "orv/graphics/Enumerations.h"
#include "orv/graphics/StaticPrimitive.h"
#include "orv/graphics/VertexFormat.h"
#include "orv/graphics_d3d/Device.h"
#include "orv/graphics_d3d/IndexBuffer.h"
#include "orv/graphics_d3d/VertexBuffer.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/low_level_logic/TypeId.h"

#include <istream>
#include <memory>
#include <ostream>

namespace orv::graphics_d3d {

namespace primitive_detail {

// The writer also stores the scale as the fourth 16-bit value: (1.5, -2, 0.25) becomes 1500,
// -2000, 250, 1000. Beyond the range only the low 16 bits survive, so 40.0 gives 40000, stored as
// -25536.
constexpr float k_packed_position_scale = 1000.0f;  // 0.001 units per step, +-32.767 units

// Assembles the value byte by byte, so the result does not depend on the machine's byte order: 10
// 27 00 00 in hexadecimal gives 10000. A short read leaves the missing bytes zero and the stream
// failed, which the caller has to test.
inline uint32_t read_uint32(std::istream& in) {
    uint8_t bytes[4] = {};
    in.read(reinterpret_cast<char*>(bytes), 4);
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

inline void write_uint32(std::ostream& out, uint32_t value) {
    const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                           char(value >> 24)};
    out.write(bytes, 4);
}

// The length of the whole stream; -1 when it cannot be measured.
inline int64_t stream_length(std::istream& in) {
    // A failed stream reports position -1; it is then left without seeking.
    const std::streampos here = in.tellg();
    if (here == std::streampos(-1) || !in.seekg(0, std::ios::end))
        return -1;
    const std::streampos end = in.tellg();
    // Back to the caller's position, because `load` reads the header right after measuring.
    in.seekg(here);
    return end == std::streampos(-1) ? -1 : int64_t(end);
}

}  // namespace primitive_detail

// A static primitive: one vertex and one index buffer drawn as a triangle list. Filled by the
// component writers (the caller locks both buffers around them) or by `load` from the stream
// vertex count, index count, vertex format (three little-endian 32-bit values), vertex data, indices.
template <class Api>
class Primitive : public graphics::StaticPrimitive {
    ORV_TYPE_ID_DECLARE()

public:
    explicit Primitive(Device<Api>* device) : StaticPrimitive(device), m_owner(device) {}

    int32_t type_id() const override { return static_type_id(); }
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
    const std::shared_ptr<VertexBuffer<Api>>& vertex_buffer() const { return m_vertex_buffer; }
    const std::shared_ptr<IndexBuffer<Api>>& index_buffer() const { return m_index_buffer; }
    uint32_t vertex_format() const { return m_vertex_format; }

private:
    // Three floats per vertex as signed normalised bytes at the offset of `component`.
    void write_direction(uint32_t component, uint32_t first, const float* source, uint32_t count);

    // Not owned: `load` and `draw` call through it, so the device must still exist then.
    Device<Api>* m_owner;
    std::shared_ptr<VertexBuffer<Api>> m_vertex_buffer;
    std::shared_ptr<IndexBuffer<Api>> m_index_buffer;
    // Source of every component offset; it changes only together with the buffers, in
    // `set_buffers`.
    uint32_t m_vertex_format = 0;
};


template <class Api>
int32_t Primitive<Api>::static_type_id() {
    // `TypeIdRegistration` calls this at start-up, so the number does not depend on which
    // primitive is made first.
    return plugin_type_id<TypeIdDummy>();
}

// Takes over the caller's references and drops those on the previous buffers. The casts are
// unchecked, so a buffer of another class would be undefined behaviour. `vertex_format` must be
// the one the vertex buffer was created with, or the writers compute wrong offsets.
template <class Api>
void Primitive<Api>::set_buffers(std::shared_ptr<graphics::VertexBuffer> vertices,
                            std::shared_ptr<graphics::IndexBuffer> indices, uint32_t vertex_format) {
    // The device gives this plug-in's buffers only.
    m_vertex_buffer = std::static_pointer_cast<VertexBuffer<Api>>(std::move(vertices));
    m_index_buffer = std::static_pointer_cast<IndexBuffer<Api>>(std::move(indices));
    m_vertex_format = vertex_format;
}

template <class Api>
void Primitive<Api>::load(std::istream& in) {
    // Taken before the header is read: `length` counts from the beginning of the stream, so
    // `length - start` is what remains for this primitive, header included.
    const int64_t start = in.tellg();
    const int64_t length = primitive_detail::stream_length(in);
    const uint32_t vertex_count = primitive_detail::read_uint32(in);
    const uint32_t index_count = primitive_detail::read_uint32(in);
    const uint32_t vertex_format = primitive_detail::read_uint32(in);
    // The counts come from a file: check them against the stream before allocating buffers.
    const int64_t needed = 12 + int64_t(vertex_count) * graphics::vertex_stride(vertex_format) +
                           int64_t(index_count) * IndexBuffer<Api>::k_index_size;
    if (!in || length < 0 || start < 0 || length - start < needed)
        throw Exception(
            MessageFormat("static primitive stream of {0} bytes is shorter than the {1} its counts need",
                          int(length < 0 ? 0 : length - start), std::to_string(needed)));
    set_buffers(m_owner->create_vertex_buffer(vertex_count, vertex_format),
                m_owner->create_index_buffer(index_count), vertex_format);
    // Both buffers are told the length of the whole stream, not the size of their own data.
    const int32_t size = static_cast<int32_t>(length);
    if (m_vertex_buffer) {
        m_vertex_buffer->set_stream_size(size);
        m_vertex_buffer->load(in);
    }
    if (m_index_buffer) {
        m_index_buffer->set_stream_size(size);
        m_index_buffer->load(in);
    }
}

template <class Api>
void Primitive<Api>::save(std::ostream& out) const {
    // A missing buffer is saved as count 0 and contributes no data, so the header still agrees
    // with what follows.
    primitive_detail::write_uint32(out, m_vertex_buffer ? m_vertex_buffer->vertex_count() : 0);
    primitive_detail::write_uint32(out, m_index_buffer ? m_index_buffer->index_count() : 0);
    primitive_detail::write_uint32(out, m_vertex_format);
    if (m_vertex_buffer) {
        m_vertex_buffer->save(out);
        // Here the size is the output position just after this buffer's data.
        m_vertex_buffer->set_stream_size(static_cast<int32_t>(out.tellp()));
    }
    if (m_index_buffer) {
        m_index_buffer->save(out);
        m_index_buffer->set_stream_size(static_cast<int32_t>(out.tellp()));
    }
}

template <class Api>
int32_t Primitive<Api>::draw() {
    auto* device = m_owner->native_device();
    if (!m_vertex_buffer || device == nullptr)
        return 0;
    m_vertex_buffer->bind();
    if (m_index_buffer) {
        m_index_buffer->bind();
        // Whole triangles only: 300 indices make 100, and one or two left over are not drawn.
        Api::draw_indexed_triangles(device, m_vertex_buffer->vertex_count(), m_index_buffer->index_count() / 3);
    } else {
        // Without indices, each three consecutive vertices form a triangle.
        device->DrawPrimitive(platform::direct3d9::D3DPT_TRIANGLELIST, 0, m_vertex_buffer->vertex_count() / 3);
    }
    return 0;
}

// Source holds three tightly packed floats per vertex, 12 bytes, copied unchanged.
template <class Api>
void Primitive<Api>::write_positions(uint32_t first, const float* source, uint32_t count) {
    if (m_vertex_buffer)
        m_vertex_buffer->write_raw(first, source,
                                   graphics::vertex_size(graphics::vf_position, m_vertex_format), 12, count);
}

template <class Api>
void Primitive<Api>::write_packed_positions(uint32_t first, const float* source, uint32_t count) {
    if (m_vertex_buffer)
        m_vertex_buffer->write_packed_positions(first, source,
                                                graphics::vertex_size(graphics::vf_position, m_vertex_format),
                                                count, primitive_detail::k_packed_position_scale);
}

template <class Api>
void Primitive<Api>::write_normals(uint32_t first, const float* source, uint32_t count) {
    write_direction(graphics::vf_normal, first, source, count);
}

template <class Api>
void Primitive<Api>::write_binormals(uint32_t first, const float* source, uint32_t count) {
    write_direction(graphics::vf_binormal, first, source, count);
}

template <class Api>
void Primitive<Api>::write_tangents(uint32_t first, const float* source, uint32_t count) {
    write_direction(graphics::vf_tangent, first, source, count);
}

// Maps -1 to 0, 0 to 127 and 1 to 255, by truncating 255 * (0.5 + 0.5 * value). The vertex buffer
// writes four bytes with the last one zero, so the component needs four bytes in the vertex, not
// three.
template <class Api>
void Primitive<Api>::write_direction(uint32_t component, uint32_t first, const float* source, uint32_t count) {
    if (m_vertex_buffer)
        m_vertex_buffer->write_signed_normalised(first, source,
                                                 graphics::vertex_size(component, m_vertex_format), 3, count);
}

// Four floats per vertex, each rounded to a byte: 0.5 becomes 128 and 1 becomes 255.
template <class Api>
void Primitive<Api>::write_blend_weights(uint32_t first, const float* source, uint32_t count) {
    if (m_vertex_buffer)
        m_vertex_buffer->write_unsigned_normalised(
            first, source, graphics::vertex_size(graphics::vf_blend_weight, m_vertex_format), 4, count);
}

// Four bytes per vertex, copied without conversion.
template <class Api>
void Primitive<Api>::write_blend_indices(uint32_t first, const uint8_t* source, uint32_t count) {
    if (m_vertex_buffer)
        m_vertex_buffer->write_raw(
            first, source, graphics::vertex_size(graphics::vf_blend_indices, m_vertex_format), 4, count);
}

template <class Api>
void Primitive<Api>::write_texture_coordinates(uint32_t, uint32_t first, const float* source, uint32_t count) {
    if (m_vertex_buffer)
        m_vertex_buffer->write_raw(first, source,
                                   graphics::vertex_size(graphics::vf_all_base_components, m_vertex_format),
                                   8, count);
}

// The run is copied whole or not at all, unlike the vertex writers, which test each vertex against
// the lock. Values are not compared with the vertex count.
template <class Api>
void Primitive<Api>::write_indices(uint32_t first, const uint16_t* source, uint32_t count) {
    if (m_index_buffer)
        m_index_buffer->write(first, source, count);
}

}  // namespace orv::graphics_d3d
