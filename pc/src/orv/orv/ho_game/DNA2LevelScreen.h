#pragma once
#include "orv/ho_game/BaseDNALevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

namespace orv::ho_game {

// The second DNA board ("dna_level_2"): seven targets, nine chains, three photos.
class DNA2LevelScreen : public BaseDNALevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    DNA2LevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                    GameScreen* game_screen);
    ~DNA2LevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void setup_stage() override;
};

}  // namespace orv::ho_game
