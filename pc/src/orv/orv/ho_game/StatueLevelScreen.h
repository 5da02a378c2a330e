#pragma once
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/ho_game/StatuePieceName.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
class DraggingControl;
class Parameter;
}  // namespace orv::base_game

namespace orv::ho_game {

// One piece of the statue.
struct StatuePiece {
    std::vector<StatuePiece*> prerequisites;  // to be placed before this one
    bool placed = false;
    std::shared_ptr<user_interface::BaseControl> placed_picture;  // hidden until placed
    std::shared_ptr<user_interface::BaseControl> picture;         // the loose picture
};

// The statue rebuilt from loose pieces: a carried piece fades from its loose picture into its
// held picture as it leaves where it was picked up, locks when its held picture is dropped within
// 30 pixels of its place and its prerequisites are placed, and otherwise goes back. The items
// panel counts the pieces left; the level completes a second after the last.
//
// The layer file "statue_level": "$" marks decoration ("$lights" also the light the carried piece
// passes below), "[N]-I -P..." the placed picture of piece N, "N" its loose and "#N" its held
// picture.
class StatueLevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    StatueLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                      GameScreen* game_screen);
    ~StatueLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // Raises Exception when "$lights" or a piece's loose or held picture is missing, or when two
    // placed pictures name one piece. A prerequisite id that names no piece is left out.
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    std::shared_ptr<base_game::Parameter> save_state() const override;
    // Places the listed pieces again; a name that is no piece, or one already placed, is skipped.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;

    // The drag callbacks of a piece's carrier, which is named after the piece.
    void on_piece_drag_start(base_game::DraggingControl* carrier);
    void on_piece_drag_move(base_game::DraggingControl* carrier);
    void on_piece_drop(base_game::DraggingControl* carrier);
    // Shows the piece `name` in its place and counts it found; after the last, `complete_level`
    // follows 1.0 s later, counted from when the level is shown when `after_show` (a restore).
    void place_piece(const std::string& name, bool after_show = false);

    using Position = mathematics::Vector2<float>;

    std::shared_ptr<user_interface::BaseControl> plane;
    std::shared_ptr<user_interface::BaseControl> lights;
    std::map<std::string, std::shared_ptr<StatuePiece>> pieces;
    std::map<std::string, std::shared_ptr<user_interface::BaseControl>> held_pictures;
    std::vector<std::string> placed_pieces;  // in placement order
    std::map<std::string, std::shared_ptr<base_game::DraggingControl>> drag_controls;
    Position drag_start;  // where the carried piece was picked up
    // The control before each piece's placed picture at the build (empty when it came first): a
    // dropped carrier goes back after it.
    std::map<std::string, std::shared_ptr<user_interface::BaseControl>> order_anchors;
};

}  // namespace orv::ho_game
