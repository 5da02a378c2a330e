#pragma once
#include "orv/graphics/IndexBuffer.h"

#include "platform/direct3d9/Direct3D9.h"

namespace orv::graphics_dx9 {

class GraphicsDevice;

// 16-bit indices in a write-only native buffer of the default pool.
class IndexBuffer : public graphics::IndexBuffer {
public:
    static constexpr uint32_t k_index_size = 2;

    // Takes over the reference on `native`.
    IndexBuffer(GraphicsDevice* device, platform::direct3d9::IDirect3DIndexBuffer9* native,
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
    platform::direct3d9::IDirect3DIndexBuffer9* native_buffer() const { return m_buffer; }

private:
    GraphicsDevice* m_owner;
    uint32_t m_index_count;
    platform::direct3d9::IDirect3DIndexBuffer9* m_buffer;
    bool m_locked = false;
    uint8_t* m_data = nullptr;
    uint32_t m_first_locked = 0;
    uint32_t m_locked_count = 0;
};

}  // namespace orv::graphics_dx9
