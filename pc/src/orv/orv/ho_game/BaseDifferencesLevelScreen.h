#pragma once
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace orv::base_game {
class DraggingControl;
class LayeredControls;
class MoveControlModifier;
class Parameter;
}  // namespace orv::base_game

namespace orv::ho_game {

// Two copies of one picture side by side; the right one lacks a few objects, which lie loose as
// pieces. The player drags each piece onto its place in the right picture: released within 30
// pixels it snaps there, locks and is counted found. A hint glides a remaining piece to its place
// in two seconds. The level completes a second after the last piece is placed.
//
// Names in the scene's layer file: "!K" is the piece K, which belongs at the control named
// exactly K (its twin, in the left picture) moved right by the picture offset. Every other
// control is disabled. The panel lists the pieces by `item_base_name` of K, invisibly: the help
// panel covers the whole column.
class BaseDifferencesLevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    using Position = mathematics::Vector2<float>;

    // No skip; the help panel "help_differences" over all 8 rows; hints on.
    BaseDifferencesLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                               const std::string& level_name, GameScreen* game_screen);
    ~BaseDifferencesLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // The base, then the running hint's glide.
    void on_update(float dt) override;
    std::shared_ptr<base_game::Parameter> save_state() const override;
    // Runs after `build_pieces`. A key that names no piece, or one already placed, is skipped.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;
    // Glides a random remaining piece to its place; false when none is left.
    bool show_hint() override;

    // Turns the pieces of `scene` into carriers under `parent` and fills the items panel. Raises
    // Exception naming the piece when its twin is missing, or when "differences_hint" is.
    void build_pieces(user_interface::BaseControl& parent, float offset);

    void on_piece_drag_start(base_game::DraggingControl* carrier);
    // Places the piece when it lies within 30 pixels of its place, else sends it back; either
    // way it returns to its place in the stacking and "statue_piece_2.wav" plays.
    void on_piece_drop(base_game::DraggingControl* carrier);
    // Locks the piece `key` on its place and counts it; after the last piece hints go off and
    // `complete_level` follows 1.0 s later, counted from when the level is shown when
    // `after_show` (a restore). A key naming no piece, or a placed one, is skipped.
    void place_piece(const std::string& key, bool after_show = false);
    void on_hint_move_done(base_game::DraggingControl* carrier);

    std::shared_ptr<base_game::LayeredControls> scene;  // set by the level's `build_scene`
    std::map<std::string, Position> drop_points;        // by piece name ("!K")
    Position drag_start;
    // The pieces not placed yet, in build order: {piece, twin}.
    std::list<
        std::pair<std::shared_ptr<user_interface::BaseControl>, std::shared_ptr<user_interface::BaseControl>>>
        hint_candidates;
    std::shared_ptr<base_game::MoveControlModifier> hint_move;
    // The control each piece followed in the drawing order at the build; null when it came first.
    std::map<std::string, user_interface::BaseControl*> stacking_anchors;
    std::map<std::string, std::shared_ptr<base_game::DraggingControl>> carriers;  // by key ("K")
    std::list<std::string> placed_pieces;                                         // keys, in placing order
    std::string hinted_item;  // the carrier a hint is moving; empty otherwise

protected:
    // The build the three levels share: their music, the scene `layer_file` in a plane flush with
    // the screen's right edge, the pieces at `offset`, then the saved state when given.
    void build_differences_scene(const std::shared_ptr<base_game::Parameter>& state, const std::string& music,
                                 const std::string& layer_file, float offset);

private:
    // Moves `carrier` back directly after its piece's stacking anchor.
    void restack(base_game::DraggingControl& carrier);
    // The piece named `name` ("!K") is not placed yet.
    bool is_loose(const std::string& name) const;
};

}  // namespace orv::ho_game
