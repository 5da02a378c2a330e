#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/user_interface/BaseButtonControl.h"

#include <memory>

namespace orv::base_game {

class AnimationInstance;

// A button that owns one animation instance and advances it every frame. Screens, the screens
// manager and the masked, dragging and circle controls derive from it. Not the toolkit's
// keyed-track `user_interface::AnimatedControl`.
class AnimatedControl : public user_interface::BaseButtonControl {
    ORV_TYPE_ID_DECLARE()

public:
    // All button callbacks empty, no animation instance.
    AnimatedControl(user_interface::UserInterfaceContext* context, std::string name);
    ~AnimatedControl() override;

    int32_t type_id() const override { return static_type_id(); }
    // A copy whose instance (when this control has one) is its own copy of this control's: same
    // animation and settings, no bindings, no end callback.
    ControlPtr on_clone() const override;
    // Advances the instance by `dt` seconds. Overrides call the base to keep it playing.
    void on_update(float dt) override;

    // Set by whoever builds the control; may stay empty.
    std::shared_ptr<AnimationInstance> m_animation_instance;

protected:
    AnimatedControl(const AnimatedControl& other);
};

}  // namespace orv::base_game
