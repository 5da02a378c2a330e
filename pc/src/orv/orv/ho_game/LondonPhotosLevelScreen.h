#pragma once
#include "orv/ho_game/BasePhotosLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The London photos: a clock tower, the river and a foggy street.
class LondonPhotosLevelScreen : public BasePhotosLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    LondonPhotosLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen);
    ~LondonPhotosLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
};

}  // namespace orv::ho_game
