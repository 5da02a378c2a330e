#pragma once
#include "orv/ho_game/BasePuzzleLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The second torn letter; it shares its level name with the first, its level id tells them apart.
class MaltaLetterPuzzleLevelScreen : public BasePuzzleLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    MaltaLetterPuzzleLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen);
    ~MaltaLetterPuzzleLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
};

}  // namespace orv::ho_game
