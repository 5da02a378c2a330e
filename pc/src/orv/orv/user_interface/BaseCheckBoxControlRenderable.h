#pragma once
#include "orv/user_interface/BaseButtonControlRenderable.h"

namespace orv::user_interface {

// The base of check-box renderables. They keep per-box art and cannot be copied: check boxes are
// never cloned.
class BaseCheckBoxControlRenderable : public BaseButtonControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override { return static_type_id(); }
    // Raises the unreachable-point Exception "BaseCheckBoxControlRenderable::on_clone".
    std::shared_ptr<render_system::BaseRenderable> on_clone() override;
    // The pieces all draw in the user-interface pass.
    render_system::RenderPassId render_pass_id() const override { return render_system::ui; }
};

}  // namespace orv::user_interface
