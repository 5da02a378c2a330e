#pragma once
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/RenderTargetSet.h"
#include "orv/graphics_d3d/Device.h"

#include <array>
#include <memory>

namespace orv::graphics_d3d {

// Up to four surfaces (one in Direct3D 8, which ignores the others) bound together as render targets; holds one reference on each.
template <class Api>
class RenderTargetSet : public graphics::RenderTargetSet {
public:
    explicit RenderTargetSet(Device<Api>* device) : graphics::RenderTargetSet(device), m_owner(device) {}
    ~RenderTargetSet() override;

    int32_t apply() override;
    // Only level 0 of this plug-in's 2D texture can be a target; anything else empties the slot.
    // An index past the four targets is ignored.
    void set_target(uint32_t index, const std::shared_ptr<graphics::DeviceResource>& object) override;

    // Null for an empty slot or an index past the four.
    typename Api::Surface* surface(uint32_t index) const;

private:
    Device<Api>* m_owner;
    std::array<typename Api::Surface*, k_target_count> m_surfaces{};
};


template <class Api>
RenderTargetSet<Api>::~RenderTargetSet() {
    for (auto* surface : m_surfaces)
        if (surface != nullptr)
            surface->Release();
}

template <class Api>
int32_t RenderTargetSet<Api>::apply() {
    return m_owner->set_render_target_set(this);
}

template <class Api>
void RenderTargetSet<Api>::set_target(uint32_t index, const std::shared_ptr<graphics::DeviceResource>& object) {
    if (index >= k_target_count)
        return;
    if (m_surfaces[index] != nullptr) {
        m_surfaces[index]->Release();
        m_surfaces[index] = nullptr;
    }
    auto* texture = dynamic_cast<graphics::BaseTexture*>(object.get());
    if (texture == nullptr || texture->type_id() != Api::Texture::static_type_id())
        return;
    if (auto* native = static_cast<typename Api::NativeTexture*>(texture->native_texture()))
        native->GetSurfaceLevel(0, &m_surfaces[index]);
}

template <class Api>
typename Api::Surface* RenderTargetSet<Api>::surface(uint32_t index) const {
    return index < k_target_count ? m_surfaces[index] : nullptr;
}

}  // namespace orv::graphics_d3d
