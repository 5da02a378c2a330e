#pragma once
#include "orv/ho_game/BaseDifferencesLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

namespace orv::ho_game {

// The first chapter's differences, 413 pixels apart. Its own help pages are offered when the story
// (not free play) starts it afresh.
class LADifferencesLevelScreen : public BaseDifferencesLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    LADifferencesLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                             GameScreen* game_screen);
    ~LADifferencesLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The help pages of the differences, over the level once it is shown.
    void show_help() override;
};

}  // namespace orv::ho_game
