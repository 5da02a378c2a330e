#pragma once
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"

#include <map>
#include <memory>
#include <string>

namespace orv::base_game {
class DraggingControl;
class Parameter;
}  // namespace orv::base_game

namespace orv::ho_game {

// The yacht's sea chart: the player drags the chart's pieces onto their outlines. A piece dropped
// within 30 pixels of its own outline locks there; once all lie in place the end animation plays
// and the level completes four seconds later.
//
// In the layer file "yacht_minigame" a name holding "$" is decoration, "!K" the piece K and "#K"
// its hidden outline (tested in that order).
class YachtMinigameLevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    YachtMinigameLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                             GameScreen* game_screen);
    ~YachtMinigameLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    std::shared_ptr<base_game::Parameter> save_state() const override;
    // A "slot" naming no piece, or a piece already listed, is skipped.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;

    // The drag callbacks of a piece: lifted above the others, then dropped onto its outline or
    // sent back to where it lay. `predecessor` is the control the piece follows in the drawing
    // order (null when it comes first).
    void on_piece_drag_start(base_game::DraggingControl* piece);
    void on_piece_drop(base_game::DraggingControl* piece, user_interface::BaseControl* predecessor);
    // Locks the piece `key` onto its outline, then tests for the end (`check_complete` with
    // `after_show`).
    void place_piece(const std::string& key, bool after_show = false);
    // When every piece lies in its slot: all disabled, "level_end" plays, the level completes
    // 4.0 s later; both from when the level is shown when `after_show` (a restore).
    void check_complete(bool after_show = false);

    using Position = mathematics::Vector2<float>;

    std::shared_ptr<user_interface::BaseControl> plane;
    std::map<std::string, std::shared_ptr<base_game::DraggingControl>> pieces;
    std::map<std::string, std::shared_ptr<base_game::DraggingControl>> slots;  // empty until placed
    std::map<std::string, Position> start_positions;
    std::map<std::string, Position> targets;  // (0, 0) for a piece without an outline
};

}  // namespace orv::ho_game
