#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The jungle camp ("ho_colombia"), under the butterflies it shares with the other jungle level:
// after its items, a stage of the manuscript's pages. Free play asks for 40 items and has no
// tickets.
class Colombia2HOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    Colombia2HOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                           GameScreen* game_screen);
    ~Colombia2HOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    std::shared_ptr<user_interface::BaseControl> scene_plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
