#pragma once
#include "orv/graphics/IndexBuffer.h"
#include "orv/graphics_d3d/BufferStorage.h"
#include "orv/graphics_d3d/Device.h"

#include <cstring>

namespace orv::graphics_d3d {

// 16-bit indices in a write-only native buffer of the default pool.
template <class Api>
class IndexBuffer : public graphics::IndexBuffer {
public:
    static constexpr uint32_t k_index_size = 2;

    // Takes over the reference on `native`.
    IndexBuffer(Device<Api>* device, typename Api::NativeIndexBuffer* native, uint32_t index_count)
        : graphics::IndexBuffer(device), m_owner(device), m_storage(native, k_index_size, index_count) {}

    // Locks all indices with discard, reads count * 2 bytes, unlocks.
    void load(std::istream& in) override { m_storage.load(in, graphics::lf_discard); }
    // Locks all indices read-only, writes count * 2 bytes, unlocks.
    void save(std::ostream& out) const override { m_storage.save(out); }

    void* lock(uint32_t first_index, uint32_t index_count, uint32_t flags) override {
        return m_storage.lock(first_index, index_count, flags);
    }
    void unlock() override { m_storage.unlock(); }
    void bind() override {
        auto* device = m_owner->native_device();
        if (device != nullptr && m_owner->make_current_index_buffer(m_storage.native()))
            Api::set_indices(device, m_storage.native());
    }
    // Indices outside the lock are not written.
    void write(uint32_t first_index, const uint16_t* source, uint32_t count) override {
        if (uint8_t* target = m_storage.locked_range(first_index, count))
            std::memcpy(target, source, std::size_t(count) * k_index_size);
    }

    uint32_t index_count() const { return m_storage.count(); }
    typename Api::NativeIndexBuffer* native_buffer() const { return m_storage.native(); }

private:
    Device<Api>* m_owner;
    // Saving locks it, which changes only its record.
    mutable BufferStorage<Api, typename Api::NativeIndexBuffer> m_storage;
};

}  // namespace orv::graphics_d3d
