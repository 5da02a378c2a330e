#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The Dorvan painting ("painting2"), on the leather desk, searched whole: every item at once and
// a buzz for a click that finds none.
class DorvanPaintingLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    DorvanPaintingLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                              GameScreen* game_screen);
    ~DorvanPaintingLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;

    std::shared_ptr<user_interface::BaseControl> scene_plane;  // the "background plane" the painting lies in
};

}  // namespace orv::ho_game
