/*
 * Keeps textures, surfaces and vertex or index buffers in CPU memory and tells the recorder when a
 * texture or buffer comes and goes. A caller fills a texture between lock and unlock; unlock marks
 * it changed, and upload_if_changed later hands the pixels to the backend. The backend ties its
 * own name to the texture with set_backend_name, and the destructor passes that name to the
 * DeletionQueue, which take empties.
 */
#include "platform/direct3d9/Resources.h"

#include "platform/direct3d9/Recorder.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace platform::direct3d9 {

// Each texel takes four bytes whatever the format, so 64 by 32 gives 8192. m_size is declared
// before m_pixels and so is set when calloc reads it. An empty texture still asks for one byte,
// because calloc may return null for zero, which would look like running out of memory.
TextureResource::TextureResource(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool)
    : m_width(width),
      m_height(height),
      m_format(format),
      m_usage(usage),
      m_pool(pool),
      m_size(static_cast<std::size_t>(width) * height * 4),
      m_pixels(static_cast<uint8_t*>(std::calloc(m_size == 0 ? 1 : m_size, 1))) {
    if (!m_pixels)
        throw std::bad_alloc();
    // Comes after the throw: a failed constructor runs no destructor, so the two recorder calls
    // stay paired.
    recorder().object_created(Recorder::Kind::texture);
}

TextureResource::~TextureResource() {
    if (m_backend_name != 0 && m_deletion_queue)
        m_deletion_queue->push(m_backend_name);
    recorder().object_destroyed(Recorder::Kind::texture);
}

D3DSURFACE_DESC TextureResource::desc() const {
    D3DSURFACE_DESC desc;
    desc.Format = m_format;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Usage = m_usage;
    desc.Pool = m_pool;
    desc.Width = m_width;
    desc.Height = m_height;
    return desc;
}

HRESULT TextureResource::lock(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (!locked)
        return D3DERR_INVALIDCALL;
    RECT whole{0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
    const RECT& area = rect ? *rect : whole;
    // Right and bottom are exclusive, so they may equal the size, and an empty rectangle passes.
    if (area.left < 0 || area.top < 0 || area.left > area.right || area.top > area.bottom ||
        area.right > whole.right || area.bottom > whole.bottom)
        return D3DERR_INVALIDCALL;
    // The mutex is held only for this call. m_locked is what keeps the texture locked until unlock
    // and holds back upload_if_changed.
    std::lock_guard guard(m_lock);
    if (m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = true;
    locked->Pitch = static_cast<INT>(pitch());
    // With a width of 64, left 3 and top 2 give 2 * 256 + 12 = 524 bytes.
    locked->pBits = m_pixels.get() + static_cast<std::size_t>(area.top) * pitch() + area.left * 4u;
    return D3D_OK;
}

HRESULT TextureResource::unlock() {
    std::lock_guard guard(m_lock);
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    // lock keeps no record of its rectangle, so the whole texture counts as changed.
    m_changed = true;
    return D3D_OK;
}

void TextureResource::mark_changed() {
    std::lock_guard guard(m_lock);
    m_changed = true;
}

std::vector<uint8_t> TextureResource::copy_pixels() const {
    std::lock_guard guard(m_lock);
    return std::vector<uint8_t>(m_pixels.get(), m_pixels.get() + m_size);
}

void TextureResource::FreeBytes::operator()(uint8_t* bytes) const {
    std::free(bytes);
}

void TextureResource::set_backend_name(uint32_t name, std::shared_ptr<DeletionQueue> queue) {
    m_backend_name = name;
    m_deletion_queue = std::move(queue);
}

void DeletionQueue::push(uint32_t name) {
    std::lock_guard guard(m_lock);
    m_names.push_back(name);
}

std::vector<uint32_t> DeletionQueue::take() {
    std::lock_guard guard(m_lock);
    // Swapping in an empty list under the lock hands out each pushed name once.
    return std::exchange(m_names, {});
}

D3DSURFACE_DESC SurfaceResource::desc() const {
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Usage = kind == SurfaceKind::depth_stencil ? D3DUSAGE_DEPTHSTENCIL : D3DUSAGE_RENDERTARGET;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.Width = width;
    desc.Height = height;
    return desc;
}

std::shared_ptr<SurfaceResource> level_surface(const std::shared_ptr<TextureResource>& texture) {
    auto surface = std::make_shared<SurfaceResource>();
    surface->kind = SurfaceKind::texture_level;
    surface->width = texture->width();
    surface->height = texture->height();
    surface->format = texture->format();
    surface->texture = texture;
    return surface;
}

namespace {
Recorder::Kind buffer_kind(bool index_buffer) {
    return index_buffer ? Recorder::Kind::index_buffer : Recorder::Kind::vertex_buffer;
}
}  // namespace

BufferResource::BufferResource(bool index_buffer, UINT length, DWORD usage, DWORD fvf_or_format, D3DPOOL pool)
    : m_index_buffer(index_buffer),
      m_bytes(length, 0),
      m_usage(usage),
      m_fvf_or_format(fvf_or_format),
      m_pool(pool) {
    recorder().object_created(buffer_kind(m_index_buffer));
}

BufferResource::~BufferResource() { recorder().object_destroyed(buffer_kind(m_index_buffer)); }

HRESULT BufferResource::lock(UINT offset, UINT size, void** data, DWORD flags) {
    if (!data)
        return D3DERR_INVALIDCALL;
    if (size == 0 && offset == 0)
        size = length();
    // Subtracting avoids wrap-around: for length 100, offset 90 and size 0xFFFFFFF0 would add up
    // to 74 and pass, but 100 - 90 leaves 10 and refuses it.
    if (offset > length() || size > length() - offset)
        return D3DERR_INVALIDCALL;
    // Tests and sets in one step, so only one of two competing threads gets the buffer. It follows
    // the range checks so that a refused call leaves no lock behind.
    if (m_locked.exchange(true))
        return D3DERR_INVALIDCALL;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT BufferResource::unlock() {
    if (!m_locked.exchange(false))
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

}  // namespace platform::direct3d9
