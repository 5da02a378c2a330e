#pragma once
#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics/IndexBuffer.h"
#include "orv/graphics_d3d/Device.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace orv::graphics_d3d {

// 16-bit indices in a write-only native buffer of the default pool.
template <class Api>
class IndexBuffer : public graphics::IndexBuffer {
public:
    static constexpr uint32_t k_index_size = 2;

    // Takes over the reference on `native`.
    IndexBuffer(Device<Api>* device, typename Api::NativeIndexBuffer* native,
                uint32_t index_count);
    ~IndexBuffer() override;

    // Locks all indices with discard, reads count * 2 bytes, unlocks.
    void load(std::istream& in) override;
    // Locks all indices read-only, writes count * 2 bytes, unlocks.
    void save(std::ostream& out) const override;

    void* lock(uint32_t first_index, uint32_t index_count, uint32_t flags) override;
    void unlock() override;
    void bind() override;
    // Indices outside the lock are not written.
    void write(uint32_t first_index, const uint16_t* source, uint32_t count) override;

    uint32_t index_count() const { return m_index_count; }
    typename Api::NativeIndexBuffer* native_buffer() const { return m_buffer; }

private:
    Device<Api>* m_owner;
    uint32_t m_index_count;
    typename Api::NativeIndexBuffer* m_buffer;
    bool m_locked = false;
    uint8_t* m_data = nullptr;
    uint32_t m_first_locked = 0;
    uint32_t m_locked_count = 0;
};


template <class Api>
IndexBuffer<Api>::IndexBuffer(Device<Api>* device, typename Api::NativeIndexBuffer* native, uint32_t index_count)
    : graphics::IndexBuffer(device), m_owner(device), m_index_count(index_count), m_buffer(native) {}

template <class Api>
IndexBuffer<Api>::~IndexBuffer() {
    if (m_buffer != nullptr)
        m_buffer->Release();
}

template <class Api>
void IndexBuffer<Api>::load(std::istream& in) {
    if (auto* data = static_cast<char*>(lock(0, m_index_count, graphics::lf_discard))) {
        in.read(data, std::streamsize(m_index_count) * k_index_size);
        unlock();
    }
}

template <class Api>
void IndexBuffer<Api>::save(std::ostream& out) const {
    // Locking changes only the lock record, not what the buffer holds.
    auto* self = const_cast<IndexBuffer*>(this);
    if (auto* data = static_cast<const char*>(self->lock(0, m_index_count, graphics::lf_read_only))) {
        out.write(data, std::streamsize(m_index_count) * k_index_size);
        self->unlock();
    }
}

template <class Api>
void* IndexBuffer<Api>::lock(uint32_t first_index, uint32_t index_count, uint32_t flags) {
    if (m_buffer == nullptr || m_locked || uint64_t(first_index) + index_count > m_index_count)
        return nullptr;
    void* data = nullptr;
    if (FAILED(Api::lock_buffer(m_buffer, first_index * k_index_size, index_count * k_index_size, &data,
                              graphics::native_lock_flags(flags))))
        return nullptr;
    m_data = static_cast<uint8_t*>(data);
    m_first_locked = first_index;
    m_locked_count = index_count;
    m_locked = true;
    return m_data;
}

template <class Api>
void IndexBuffer<Api>::unlock() {
    if (!m_locked)
        return;
    m_locked = false;
    m_data = nullptr;
    m_buffer->Unlock();
}

template <class Api>
void IndexBuffer<Api>::bind() {
    auto* device = m_owner->native_device();
    if (device != nullptr && m_owner->make_current_index_buffer(m_buffer))
        Api::set_indices(device, m_buffer);
}

template <class Api>
void IndexBuffer<Api>::write(uint32_t first_index, const uint16_t* source, uint32_t count) {
    if (!m_locked || first_index < m_first_locked ||
        uint64_t(first_index - m_first_locked) + count > m_locked_count)
        return;
    std::memcpy(m_data + std::size_t(first_index - m_first_locked) * k_index_size, source,
                std::size_t(count) * k_index_size);
}

}  // namespace orv::graphics_d3d
