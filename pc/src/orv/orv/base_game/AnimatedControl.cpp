/*
 * Ties an animation's playback to a button: each update passes its time step to the instance if
 * there is one, and cloning copies the instance, so original and clone keep separate playback
 * times.
 */
#include "orv/base_game/AnimatedControl.h"

#include "orv/base_game/AnimationInstance.h"

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(AnimatedControl)

AnimatedControl::AnimatedControl(user_interface::UserInterfaceContext* context, std::string name)
    : BaseButtonControl(std::move(name), context) {}

// The copied instance keeps its time and playing state: cloned at 0.5 s, it goes on from 0.5.
AnimatedControl::AnimatedControl(const AnimatedControl& other)
    : BaseButtonControl(other),
      m_animation_instance(other.m_animation_instance
                               ? std::make_shared<AnimationInstance>(*other.m_animation_instance)
                               : nullptr) {}

AnimatedControl::~AnimatedControl() = default;

AnimatedControl::ControlPtr AnimatedControl::on_clone() const {
    return ControlPtr(new AnimatedControl(*this));
}

void AnimatedControl::on_update(float dt) {
    if (m_animation_instance)
        m_animation_instance->update(dt);
}

}  // namespace orv::base_game
