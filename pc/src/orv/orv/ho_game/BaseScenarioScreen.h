#pragma once
#include "orv/base_game/BaseScreenControl.h"

#include <string>

namespace orv::ho_game {

// The base of the cutscene screens: a screen of a given size, nothing more.
class BaseScenarioScreen : public base_game::BaseScreenControl {
public:
    BaseScenarioScreen(user_interface::UserInterfaceContext* context, std::string name, float width, float height);
    ~BaseScenarioScreen() override;
};

}  // namespace orv::ho_game
