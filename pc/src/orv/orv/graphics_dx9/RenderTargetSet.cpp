/*
 * Keeps the surfaces that are bound together as render targets, while the device itself does the
 * binding when apply hands it this set.
 */
#include "orv/graphics_dx9/RenderTargetSet.h"

#include "orv/graphics_dx9/GraphicsDevice.h"
#include "orv/graphics_dx9/Texture.h"

namespace orv::graphics_dx9 {

using namespace platform::direct3d9;

RenderTargetSet::RenderTargetSet(GraphicsDevice* device)
    : graphics::RenderTargetSet(device), m_owner(device) {}

RenderTargetSet::~RenderTargetSet() {
    for (IDirect3DSurface9* surface : m_surfaces)
        if (surface != nullptr)
            surface->Release();
}

int32_t RenderTargetSet::apply() {
    return m_owner->set_render_target_set(this);
}

void RenderTargetSet::set_target(uint32_t index, const std::shared_ptr<graphics::DeviceResource>& object) {
    if (index >= k_target_count)
        return;
    // The old reference goes before the new object is looked at, so a refused object leaves the
    // slot empty.
    if (m_surfaces[index] != nullptr) {
        m_surfaces[index]->Release();
        m_surfaces[index] = nullptr;
    }
    auto* texture = dynamic_cast<graphics::BaseTexture*>(object.get());
    if (texture == nullptr || texture->type_id() != Texture::static_type_id())
        return;
    // The type id test above makes this cast from void* valid. GetSurfaceLevel adds the reference
    // that the slot holds until it is replaced or the set is destroyed.
    if (auto* native = static_cast<IDirect3DTexture9*>(texture->native_texture()))
        native->GetSurfaceLevel(0, &m_surfaces[index]);
}

IDirect3DSurface9* RenderTargetSet::surface(uint32_t index) const {
    return index < k_target_count ? m_surfaces[index] : nullptr;
}

}  // namespace orv::graphics_dx9
