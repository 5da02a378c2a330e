/*
 * Looks the animation up by name when the action executes, not when it is built. The screen must
 * therefore still exist at that moment, while the animation may have come or gone in between.
 */
#include "orv/base_game/PlayScreenAnimationAction.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseScreenControl.h"

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(PlayScreenAnimationAction)

PlayScreenAnimationAction::PlayScreenAnimationAction(BaseScreenControl* screen, std::string animation_name,
                                                     std::string marker_name)
    : m_screen(screen), m_animation_name(std::move(animation_name)), m_marker_name(std::move(marker_name)) {}

void PlayScreenAnimationAction::execute() {
    if (const auto instance = m_screen->find_animation(m_animation_name))
        instance->play_until(m_marker_name);
}

}  // namespace orv::base_game
