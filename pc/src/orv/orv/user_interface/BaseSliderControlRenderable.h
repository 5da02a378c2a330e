#pragma once
#include "orv/user_interface/BaseButtonControlRenderable.h"

namespace orv::user_interface {

// The base of slider renderables; like the check box's, they cannot be copied.
class BaseSliderControlRenderable : public BaseButtonControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override { return static_type_id(); }
    // Raises the unreachable-point Exception "BaseSliderControlRenderable::on_clone".
    std::shared_ptr<render_system::BaseRenderable> on_clone() override;
    // The pieces all draw in the user-interface pass.
    render_system::RenderPassId render_pass_id() const override { return render_system::ui; }
};

}  // namespace orv::user_interface
