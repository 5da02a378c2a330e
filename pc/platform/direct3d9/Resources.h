#pragma once
#include "platform/direct3d9/Direct3D9.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::direct3d9 {

class DeletionQueue;

// Backend-neutral storage of a 2D texture with one level, shared by the Direct3D 9 and 8 objects.
// The pixels live on the CPU, so any thread (the loader thread too) can lock and fill them; the
// render thread uploads them when the texture is bound after a change.
class TextureResource {
public:
    TextureResource(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool);
    ~TextureResource();
    TextureResource(const TextureResource&) = delete;
    TextureResource& operator=(const TextureResource&) = delete;

    UINT width() const { return m_width; }
    UINT height() const { return m_height; }
    D3DFORMAT format() const { return m_format; }
    DWORD usage() const { return m_usage; }
    D3DPOOL pool() const { return m_pool; }
    uint32_t pitch() const { return m_width * 4; }
    D3DSURFACE_DESC desc() const;

    HRESULT lock(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT unlock();

    // Runs upload(pixels) under the texture's lock when the pixels changed since the last upload
    // and no lock is open; returns whether it ran.
    template <class F>
    bool upload_if_changed(F&& upload) {
        std::lock_guard guard(m_lock);
        if (!m_changed || m_locked)
            return false;
        upload(m_pixels.get());
        m_changed = false;
        return true;
    }
    void mark_changed();
    std::vector<uint8_t> copy_pixels() const;

    // The backend's name for it (an OpenGL texture); deleted through the queue when it goes.
    uint32_t backend_name() const { return m_backend_name; }
    void set_backend_name(uint32_t name, std::shared_ptr<DeletionQueue> queue);
    // Sampler state last applied to the backend texture, so that binds only change what differs.
    std::vector<uint32_t>& applied_sampler_state() { return m_applied_sampler_state; }
    // Whether every texel's alpha was full at the backend's last upload (formats without alpha
    // always are); the backend keeps it, to draw opaque pictures without blending.
    bool uploaded_opaque() const { return m_uploaded_opaque; }
    void set_uploaded_opaque(bool opaque) { m_uploaded_opaque = opaque; }

private:
    UINT m_width;
    UINT m_height;
    D3DFORMAT m_format;
    DWORD m_usage;
    D3DPOOL m_pool;
    mutable std::mutex m_lock;
    // Zeroed storage from calloc: a fresh large block comes zeroed from the system, so a new
    // texture costs no pass over its bytes before it is filled.
    struct FreeBytes {
        void operator()(uint8_t* bytes) const;
    };
    std::size_t m_size;
    std::unique_ptr<uint8_t[], FreeBytes> m_pixels;
    bool m_locked = false;
    bool m_changed = true;
    uint32_t m_backend_name = 0;
    std::shared_ptr<DeletionQueue> m_deletion_queue;
    std::vector<uint32_t> m_applied_sampler_state;
    bool m_uploaded_opaque = false;
};

// Backend names of objects freed on any thread, deleted later by the render thread.
class DeletionQueue {
public:
    void push(uint32_t name);
    std::vector<uint32_t> take();

private:
    std::mutex m_lock;
    std::vector<uint32_t> m_names;
};

enum class SurfaceKind { back_buffer, depth_stencil, texture_level };

// A surface: the back buffer, the automatic depth-stencil buffer, or level 0 of a texture.
struct SurfaceResource {
    SurfaceKind kind = SurfaceKind::back_buffer;
    UINT width = 0;
    UINT height = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    std::shared_ptr<TextureResource> texture;  // texture_level only

    D3DSURFACE_DESC desc() const;
};

// Level 0 of a texture as a surface that keeps the texture alive.
std::shared_ptr<SurfaceResource> level_surface(const std::shared_ptr<TextureResource>& texture);

// Vertex or index data in CPU memory; draws read it like user-pointer data.
class BufferResource {
public:
    BufferResource(bool index_buffer, UINT length, DWORD usage, DWORD fvf_or_format, D3DPOOL pool);
    ~BufferResource();
    BufferResource(const BufferResource&) = delete;
    BufferResource& operator=(const BufferResource&) = delete;

    UINT length() const { return static_cast<UINT>(m_bytes.size()); }
    DWORD fvf_or_format() const { return m_fvf_or_format; }
    const uint8_t* data() const { return m_bytes.data(); }

    // offset 0 with size 0 locks everything; a second lock before the unlock is refused.
    HRESULT lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT unlock();

private:
    bool m_index_buffer;
    std::vector<uint8_t> m_bytes;
    DWORD m_usage;
    DWORD m_fvf_or_format;
    D3DPOOL m_pool;
    std::atomic<bool> m_locked{false};
};

}  // namespace platform::direct3d9
