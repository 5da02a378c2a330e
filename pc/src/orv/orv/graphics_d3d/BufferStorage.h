#pragma once
#include "orv/graphics/DeviceStateTables.h"

#include <cstdint>
#include <istream>
#include <ostream>

namespace orv::graphics_d3d {

// A native vertex or index buffer of `count` elements of `element_size` bytes, with its lock
// record: one lock at a time, over whole elements.
template <class Api, class Native>
class BufferStorage {
public:
    // Takes over the reference on `native` (null when its creation failed).
    BufferStorage(Native* native, uint32_t element_size, uint32_t count)
        : m_buffer(native), m_element_size(element_size), m_count(count) {}
    ~BufferStorage() {
        if (m_buffer != nullptr)
            m_buffer->Release();
    }
    BufferStorage(const BufferStorage&) = delete;
    BufferStorage& operator=(const BufferStorage&) = delete;

    Native* native() const { return m_buffer; }
    uint32_t count() const { return m_count; }

    // Null when there is no native buffer, it is already locked, or the range leaves the buffer.
    void* lock(uint32_t first, uint32_t count, uint32_t flags) {
        const uint64_t offset = uint64_t(first) * m_element_size;
        const uint64_t size = uint64_t(count) * m_element_size;
        if (m_buffer == nullptr || m_locked || offset + size > uint64_t(m_count) * m_element_size)
            return nullptr;
        void* data = nullptr;
        if (FAILED(Api::lock_buffer(m_buffer, static_cast<uint32_t>(offset), static_cast<uint32_t>(size), &data,
                                    graphics::native_lock_flags(flags))))
            return nullptr;
        m_data = static_cast<uint8_t*>(data);
        m_first_locked = first;
        m_locked_count = count;
        m_locked = true;
        return m_data;
    }
    void unlock() {
        if (!m_locked)
            return;
        m_locked = false;
        m_data = nullptr;
        m_buffer->Unlock();
    }
    // The first of `count` elements from `first` when all lie inside the lock; else null.
    uint8_t* locked_range(uint32_t first, uint32_t count) const {
        if (!m_locked || first < m_first_locked || uint64_t(first - m_first_locked) + count > m_locked_count)
            return nullptr;
        return m_data + std::size_t(first - m_first_locked) * m_element_size;
    }

    // The whole buffer from the stream, locked with `flags`.
    void load(std::istream& in, uint32_t flags) {
        if (auto* data = static_cast<char*>(lock(0, m_count, flags))) {
            in.read(data, std::streamsize(m_element_size) * m_count);
            unlock();
        }
    }
    // The whole buffer to the stream; locking changes only the lock record, not the contents.
    void save(std::ostream& out) {
        if (auto* data = static_cast<const char*>(lock(0, m_count, graphics::lf_read_only))) {
            out.write(data, std::streamsize(m_element_size) * m_count);
            unlock();
        }
    }

private:
    Native* m_buffer;
    uint32_t m_element_size;
    uint32_t m_count;
    bool m_locked = false;
    uint8_t* m_data = nullptr;
    uint32_t m_first_locked = 0;
    uint32_t m_locked_count = 0;
};

}  // namespace orv::graphics_d3d
