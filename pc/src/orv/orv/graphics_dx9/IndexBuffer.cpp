/*
 * Wraps a native index buffer whose contents are reached through one lock at a time. Locking
 * records the mapped address and the range, write copies only inside that range, and unlock ends
 * it. Loading and saving lock the whole buffer around a stream transfer and do nothing if the lock
 * is refused.
 */
#include "orv/graphics_dx9/IndexBuffer.h"

#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics_dx9/GraphicsDevice.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace orv::graphics_dx9 {

using namespace platform::direct3d9;

// Takes over the caller's reference without adding one; the destructor releases it.
IndexBuffer::IndexBuffer(GraphicsDevice* device, IDirect3DIndexBuffer9* native, uint32_t index_count)
    : graphics::IndexBuffer(device), m_owner(device), m_index_count(index_count), m_buffer(native) {}

IndexBuffer::~IndexBuffer() {
    if (m_buffer != nullptr)
        m_buffer->Release();
}

void IndexBuffer::load(std::istream& in) {
    if (auto* data = static_cast<char*>(lock(0, m_index_count, graphics::lf_discard))) {
        in.read(data, std::streamsize(m_index_count) * k_index_size);
        unlock();
    }
}

void IndexBuffer::save(std::ostream& out) const {
    // Locking changes only the lock record, not what the buffer holds.
    auto* self = const_cast<IndexBuffer*>(this);
    if (auto* data = static_cast<const char*>(self->lock(0, m_index_count, graphics::lf_read_only))) {
        out.write(data, std::streamsize(m_index_count) * k_index_size);
        self->unlock();
    }
}

void* IndexBuffer::lock(uint32_t first_index, uint32_t index_count, uint32_t flags) {
    // The sum is made in 64 bits: in 32, first index 4294967295 plus 2 would wrap to 1 and pass.
    if (m_buffer == nullptr || m_locked || uint64_t(first_index) + index_count > m_index_count)
        return nullptr;
    void* data = nullptr;
    if (FAILED(m_buffer->Lock(first_index * k_index_size, index_count * k_index_size, &data,
                              graphics::native_lock_flags(flags))))
        return nullptr;
    m_data = static_cast<uint8_t*>(data);
    m_first_locked = first_index;
    m_locked_count = index_count;
    m_locked = true;
    return m_data;
}

void IndexBuffer::unlock() {
    if (!m_locked)
        return;
    m_locked = false;
    m_data = nullptr;
    m_buffer->Unlock();
}

void IndexBuffer::bind() {
    IDirect3DDevice9* device = m_owner->native_device();
    // Nothing is sent to the device when make_current_index_buffer returns false.
    if (device != nullptr && m_owner->make_current_index_buffer(m_buffer))
        device->SetIndices(m_buffer);
}

void IndexBuffer::write(uint32_t first_index, const uint16_t* source, uint32_t count) {
    // Testing the lower bound first keeps the subtraction from wrapping. After lock(10, 6),
    // writing 4 indices at 12 gives 2 + 4 = 6 and fits; 5 would be ignored whole.
    if (!m_locked || first_index < m_first_locked ||
        uint64_t(first_index - m_first_locked) + count > m_locked_count)
        return;
    std::memcpy(m_data + std::size_t(first_index - m_first_locked) * k_index_size, source,
                std::size_t(count) * k_index_size);
}

}  // namespace orv::graphics_dx9
