/*
 * Ties several controls to one callback, so a click on whichever of them reports the same found
 * item.
 */
#include "orv/ho_game/PhotoItem.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/AnimationInstance.h"

namespace orv::ho_game {

PhotoItem::~PhotoItem() {
    // The callback goes first: it is bound to the level, which may already be going.
    on_click.clear();
    // The controls are shared and may outlive the item, while their callbacks hold a plain pointer
    // to it.
    for (const auto& control : controls)
        control->m_click_callback.clear();
}

void PhotoItem::add_control(const std::shared_ptr<base_game::AnimatedControl>& control) {
    controls.push_back(control);
    control->m_click_callback = [this] { on_control_clicked(); };
}

void PhotoItem::on_control_clicked() {
    if (on_click)
        on_click();
}

void PhotoItem::disable_controls() {
    for (const auto& control : controls)
        control->disable();
}

void play_to_end_and_disable(const std::vector<std::shared_ptr<base_game::AnimatedControl>>& controls) {
    for (const auto& control : controls) {
        base_game::AnimationInstance& instance = *control->m_animation_instance;
        // The negative end time stands for the animation's own end, replacing an earlier stopping
        // point.
        instance.end_time = -1.0f;
        instance.playing = true;
        control->disable();
    }
}

}  // namespace orv::ho_game
