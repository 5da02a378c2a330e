#pragma once
#include "orv/ho_game/BaseDNALevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

namespace orv::ho_game {

// The first DNA board ("dna_level_1"): six targets, seven chains, three photos. Being the first,
// it brings the game's help page "dna" and offers it on a fresh story start.
class DNA1LevelScreen : public BaseDNALevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    DNA1LevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                    GameScreen* game_screen);
    ~DNA1LevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // The board, then on a fresh story start the help, as the game screen's flags ask.
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The help screen on its page "dna", pushed once the level shows.
    void show_help() override;
    void setup_stage() override;
};

}  // namespace orv::ho_game
