#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The airport terminal ("level_0"), the first level of the story: after its items, a stage of
// the pieces of a torn ticket, then the tickets. A fresh story start offers the help on
// scrolling and visibility. Free play asks for 40 items and hides the tickets.
class TerminalHOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    TerminalHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                          GameScreen* game_screen);
    ~TerminalHOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The help on the pages "scrolling" and "visibility", pushed once the level has been shown.
    void show_help() override;

    std::shared_ptr<user_interface::BaseControl> scene_plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
