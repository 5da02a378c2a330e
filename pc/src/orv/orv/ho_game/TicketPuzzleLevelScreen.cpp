/*
 * Passes fixed names for the level, the music and the ticket pieces to the puzzle base class,
 * whose `build_puzzle` does all the building.
 */
#include "orv/ho_game/TicketPuzzleLevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(TicketPuzzleLevelScreen)

TicketPuzzleLevelScreen::TicketPuzzleLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen)
    : BasePuzzleLevelScreen(context, level_id, "puzzle_level_0", game_screen) {}

TicketPuzzleLevelScreen::~TicketPuzzleLevelScreen() = default;

void TicketPuzzleLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    build_puzzle(state, "terminal_0.ogg", "ticket_pieces", 1.25f);
}

}  // namespace orv::ho_game
