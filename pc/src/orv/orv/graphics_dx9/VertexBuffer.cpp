/*
 * Owns a native vertex buffer and converts float data into the compact forms its vertices store. A
 * caller locks a range of vertices, calls the writers for the components it has, and unlocks; the
 * lock record made by lock is what locked_element checks for each vertex written. The writers
 * share that check, so a vertex outside the range is skipped while the rest are still written.
 * bind later hands the buffer, its stride and its fixed-function format to the device.
 */
#include "orv/graphics_dx9/VertexBuffer.h"

#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics_dx9/GraphicsDevice.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace orv::graphics_dx9 {

using namespace platform::direct3d9;

namespace {

// Packed and normalised values keep the low bits of the truncated number, as the hardware's
// conversion does; out-of-range floats never reach an undefined C++ conversion.
int16_t to_int16(float value) {
    // The narrowing cast keeps the low 16 bits: 70000 becomes 70000 - 65536 = 4464.
    return static_cast<int16_t>(graphics::truncate_to_int32(value));
}
uint8_t to_byte(float value) {
    // The low 8 bits remain, so 255.5 gives 255 but 256.0 gives 0; values are not clamped.
    return static_cast<uint8_t>(graphics::truncate_to_int32(value));
}

}  // namespace

VertexBuffer::VertexBuffer(GraphicsDevice* device, IDirect3DVertexBuffer9* native, uint32_t stride,
                           uint32_t vertex_count, uint32_t fixed_function_format)
    : graphics::VertexBuffer(device),
      m_owner(device),
      m_stride(stride),
      m_vertex_count(vertex_count),
      m_buffer(native),
      m_fixed_function_format(fixed_function_format) {}

VertexBuffer::~VertexBuffer() {
    if (m_buffer != nullptr)
        m_buffer->Release();
}

void VertexBuffer::load(std::istream& in) {
    if (auto* data = static_cast<char*>(lock(0, m_vertex_count, 0))) {
        // A stream that ends early leaves the remaining bytes as they were, and only the stream's
        // own state tells of it.
        in.read(data, std::streamsize(m_stride) * m_vertex_count);
        unlock();
    }
}

void VertexBuffer::save(std::ostream& out) const {
    // Locking changes only the lock record, not what the buffer holds.
    auto* self = const_cast<VertexBuffer*>(this);
    if (auto* data = static_cast<const char*>(self->lock(0, m_vertex_count, graphics::lf_read_only))) {
        out.write(data, std::streamsize(m_stride) * m_vertex_count);
        self->unlock();
    }
}

void* VertexBuffer::lock(uint32_t first_vertex, uint32_t vertex_count, uint32_t flags) {
    // The products are taken in 64 bits, because a 32-bit one could wrap to a small number and
    // pass the range test below.
    const uint64_t offset = uint64_t(first_vertex) * m_stride;
    const uint64_t size = uint64_t(vertex_count) * m_stride;
    // One lock at a time: a second would overwrite the record that the writers and unlock depend
    // on. A range that ends exactly at the last vertex is accepted.
    if (m_buffer == nullptr || m_locked || offset + size > uint64_t(m_vertex_count) * m_stride)
        return nullptr;
    void* data = nullptr;
    if (FAILED(m_buffer->Lock(static_cast<UINT>(offset), static_cast<UINT>(size), &data,
                              graphics::native_lock_flags(flags))))
        return nullptr;
    // The record is set only after Lock succeeds, so a failure leaves the buffer unlocked for the
    // writers too.
    m_data = static_cast<uint8_t*>(data);
    m_first_locked = first_vertex;
    m_locked_count = vertex_count;
    m_locked = true;
    return m_data;
}

void VertexBuffer::unlock() {
    // Lets unlock be called without a lock. Past this test m_buffer is not null, as lock refuses a
    // null buffer.
    if (!m_locked)
        return;
    m_locked = false;
    m_data = nullptr;
    m_buffer->Unlock();
}

void VertexBuffer::bind() {
    IDirect3DDevice9* device = m_owner->native_device();
    // When make_current_vertex_buffer returns false, neither the stream nor the format is set
    // again.
    if (device == nullptr || !m_owner->make_current_vertex_buffer(m_buffer))
        return;
    device->SetStreamSource(0, m_buffer, 0, m_stride);
    device->SetFVF(m_fixed_function_format);
}

uint8_t* VertexBuffer::locked_element(uint32_t vertex, uint32_t byte_offset, uint32_t bytes) const {
    // The comparison with m_first_locked must come before the subtraction, which is unsigned and
    // would wrap for a vertex in front of the lock.
    if (!m_locked || vertex < m_first_locked || vertex - m_first_locked >= m_locked_count ||
        uint64_t(byte_offset) + bytes > m_stride)
        return nullptr;
    // With first locked vertex 10, stride 32 and byte offset 12, vertex 12 starts at 2 * 32 + 12 =
    // 76 bytes from the locked pointer.
    return m_data + std::size_t(vertex - m_first_locked) * m_stride + byte_offset;
}

void VertexBuffer::write_raw(uint32_t first_vertex, const void* source, uint32_t byte_offset,
                             uint32_t element_size, uint32_t count) {
    const auto* bytes = static_cast<const uint8_t*>(source);
    // The source is tightly packed and indexed by i, so a skipped vertex still uses up its own
    // element.
    for (uint32_t i = 0; i < count; ++i)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, element_size))
            std::memcpy(target, bytes + std::size_t(i) * element_size, element_size);
}

void VertexBuffer::write_packed_positions(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                          uint32_t count, float scale) {
    for (uint32_t i = 0; i < count; ++i, source += 3)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, 8)) {
            // The scale travels as the fourth value: at scale 1024, 1.5 is stored as 1536 beside
            // 1024, and dividing the two gives 1.5 again.
            const int16_t packed[4] = {to_int16(source[0] * scale), to_int16(source[1] * scale),
                                       to_int16(source[2] * scale), to_int16(scale)};
            std::memcpy(target, packed, sizeof packed);
        }
}

void VertexBuffer::write_unsigned_normalised(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                             uint32_t component_count, uint32_t count) {
    if (component_count > 4)
        return;
    // Adding 0.5 before truncation rounds to the nearest step: 0.5 gives 128 and 1.0 gives 255.
    // Input is expected in 0 to 1, since larger values wrap.
    for (uint32_t i = 0; i < count; ++i, source += component_count)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, component_count))
            for (uint32_t c = 0; c < component_count; ++c)
                target[c] = to_byte(source[c] * 255.0f + 0.5f);
}

void VertexBuffer::write_signed_normalised(uint32_t first_vertex, const float* source, uint32_t byte_offset,
                                           uint32_t component_count, uint32_t count) {
    if (component_count > 4)
        return;
    // Four bytes are needed and written whatever the component count; with three components the
    // fourth byte becomes 0. The range -1 to 1 maps to 0 to 255, so 0 becomes 127.5 and is stored
    // as 127.
    for (uint32_t i = 0; i < count; ++i, source += component_count)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, 4)) {
            uint8_t packed[4] = {};
            for (uint32_t c = 0; c < component_count; ++c)
                packed[c] = to_byte(255.0f * (0.5f + 0.5f * source[c]));
            std::memcpy(target, packed, sizeof packed);
        }
}

void VertexBuffer::write_packed_texture_coordinates(uint32_t first_vertex, const float* source,
                                                    uint32_t byte_offset, uint32_t count, float scale) {
    // At scale 2048, 0.5 is stored as 1024, while 16.0 gives 32768 and wraps to -32768, so the
    // scale limits how far coordinates may repeat.
    for (uint32_t i = 0; i < count; ++i, source += 2)
        if (uint8_t* target = locked_element(first_vertex + i, byte_offset, 4)) {
            const int16_t packed[2] = {to_int16(source[0] * scale), to_int16(source[1] * scale)};
            std::memcpy(target, packed, sizeof packed);
        }
}

}  // namespace orv::graphics_dx9
