#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/render_system/BaseRenderable.h"

#include <memory>

namespace orv::render_system {
class MaterialInstance;
}

namespace orv::user_interface {

class BaseControl;

// What draws one control. The control attaches it with `set_renderable` and forwards its size,
// colour, hover and press changes to the hooks below (all empty here), so the renderable can
// rebuild its geometry and feed the control's colours into its material.
class BaseControlRenderable : public render_system::BaseRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    BaseControlRenderable() = default;
    BaseControlRenderable(const BaseControlRenderable&) = delete;
    BaseControlRenderable& operator=(const BaseControlRenderable&) = delete;

    int32_t type_id() const override { return static_type_id(); }
    // Renderables that keep state only a fresh build can give (text, edit field) cannot be
    // copied: raises the unreachable-point Exception "BaseControlRenderable::on_clone".
    std::shared_ptr<render_system::BaseRenderable> on_clone() override;
    // `undef`: this renderable has no material of its own. Renderables with one answer its pass
    // id; those built of several atlas pieces answer the user-interface pass.
    render_system::RenderPassId render_pass_id() const override { return render_system::undef; }

    virtual void on_attach();
    virtual void on_detach();
    // The owner's size changed, or the owner is a fresh clone: rebuild the geometry.
    virtual void on_size_changed();
    // The owner's combined colours changed.
    virtual void on_colour_changed();
    virtual void on_cursor_enter();
    virtual void on_cursor_leave();
    virtual void on_press();
    virtual void on_release();

    // The control this renderable is attached to; null while detached. Set by the control.
    BaseControl* owner() const { return m_owner; }
    void set_owner(BaseControl* owner) { m_owner = owner; }

protected:
    // Copies the owner's combined colour into the material context's `colour` (multiplied into
    // the texels) and its combined additive colour into `texture_factor` (added after). Nothing
    // while detached.
    void copy_owner_colours(render_system::MaterialInstance& material) const;

private:
    BaseControl* m_owner = nullptr;  // not owned
};

// A copy of `renderable` for a cloned control; empty for an empty pointer.
std::shared_ptr<BaseControlRenderable> clone_control_renderable(BaseControlRenderable* renderable);

}  // namespace orv::user_interface
