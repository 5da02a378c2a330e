#pragma once
#include "orv/ho_game/BasePuzzleLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// A torn ticket: route, seat and barcode in five pieces, spread wide.
class TicketPuzzleLevelScreen : public BasePuzzleLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    TicketPuzzleLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen);
    ~TicketPuzzleLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
};

}  // namespace orv::ho_game
