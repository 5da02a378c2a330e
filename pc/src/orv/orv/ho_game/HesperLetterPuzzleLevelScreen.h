/*
 * Declares a puzzle level without fields or new operations: it supplies its type id and its own
 * build_scene, and takes the rest of its behaviour from BasePuzzleLevelScreen, so changes there
 * reach this level too.
 */
#pragma once
#include "orv/ho_game/BasePuzzleLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// A torn handwritten letter, its pieces scattered close together.
class HesperLetterPuzzleLevelScreen : public BasePuzzleLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    HesperLetterPuzzleLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen);
    ~HesperLetterPuzzleLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
};

}  // namespace orv::ho_game
