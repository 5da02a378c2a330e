#pragma once
#include "orv/base_game/BaseGameAction.h"
#include "orv/low_level_logic/TypeId.h"

#include <string>

namespace orv::base_game {

class BaseScreenControl;

// An action that plays a screen's named animation on from where it stands, up to a marker (to
// its end when the animation has no such marker). A name the screen does not hold does nothing.
class PlayScreenAnimationAction : public BaseGameAction {
    ORV_TYPE_ID_DECLARE()

public:
    PlayScreenAnimationAction(BaseScreenControl* screen, std::string animation_name, std::string marker_name);

    int32_t type_id() const override { return static_type_id(); }
    void execute() override;

    BaseScreenControl* m_screen;  // not owned; the screen the action is queued on
    std::string m_animation_name;
    std::string m_marker_name;
};

}  // namespace orv::base_game
