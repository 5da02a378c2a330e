#pragma once
#include "orv/render_system/RenderPassId.h"

#include <cstdint>
#include <memory>

namespace orv::render_system {

struct RenderParameters;

// What a control draws with: one or more pieces of geometry, each a material instance with a
// dynamic primitive. The implementations (and the control hooks they add) belong to the user
// interface; held by shared pointer.
class BaseRenderable {
public:
    virtual ~BaseRenderable() = default;

    // The class type id.
    virtual int32_t type_id() const = 0;
    // A copy for a cloned control: its own material instance, no owner.
    virtual std::shared_ptr<BaseRenderable> on_clone() = 0;
    // Kept free for the renderables' own use; it does nothing in every renderable of the toolkit.
    virtual void reserved_slot_3(int32_t value);
    // Draws now, through MaterialInstance::render of each piece of geometry.
    virtual void render(RenderParameters& parameters) = 0;
    // The pass id of the renderable's material; no caller in the toolkit.
    virtual RenderPassId render_pass_id() const = 0;
};

class MaterialInstance;

// The pass id of what `material` draws with: the first pass of its material's first effect (the
// effect MaterialInstance::render uses); `undef` when there is no material, effect or pass.
RenderPassId material_render_pass_id(const MaterialInstance* material);

// The forwarding function the control tree copies a renderable through.
inline std::shared_ptr<BaseRenderable> clone_renderable(BaseRenderable& renderable) {
    return renderable.on_clone();
}

}  // namespace orv::render_system
