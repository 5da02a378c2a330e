#pragma once
#include "orv/ho_game/BaseDNALevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

namespace orv::ho_game {

// The free-play DNA board: the resources and options of "dna_level_3", twelve targets up to a
// chain of sixteen, twenty-five chains, no photos.
class DNA4LevelScreen : public BaseDNALevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    DNA4LevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                    GameScreen* game_screen);
    ~DNA4LevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void setup_stage() override;
};

}  // namespace orv::ho_game
