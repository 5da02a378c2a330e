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

// One stone of the sliding puzzle.
struct Stone {
    std::shared_ptr<base_game::DraggingControl> control;
    int32_t original = 0;  // home cell, from the name
    int32_t current = 0;   // cell it lies on now
};

// A sliding puzzle of fifteen stones on a 4 x 4 board with one empty cell. A stone next to the
// empty cell slides along its line toward it, at most one cell; released, it moves fully into the
// empty cell (a click too). Once every stone is home the scene's "note" plays, and the level
// completes at its end; a skip plays it as well.
//
// Cell i lies in column i % 4 (0 left) and row i / 4 (0 bottom); neighbouring cells are 88
// pixels apart. In the layer file "level_village_mini_game" every control whose name holds
// "stone" is a stone, whose home cell is the number after the name's first six characters; the
// layer lays each stone on its home cell and leaves cell 0 empty.
class FifteensLevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    using Position = mathematics::Vector2<float>;

    FifteensLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                        GameScreen* game_screen);
    ~FifteensLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // Lays the stones out and shuffles them until at most 8 are home, unless `state` restores
    // them. Raises Exception when the layer file or the animation is missing.
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    std::shared_ptr<base_game::Parameter> save_state() const override;
    // Moves the saved stones to their cells. A name that is no stone, or a cell off the board, is
    // skipped; an empty cell off the board keeps cell 0. A board restored solved locks, and
    // "note" plays once the level is shown.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;
    // Plays "note" with the stones as they lie; the level completes at its end.
    void skip_level() override;

    void on_stone_drag_start(base_game::DraggingControl* stone);
    // Keeps the stone on its line to the empty cell, at most one cell from where it started.
    void on_stone_drag_move(base_game::DraggingControl* stone);
    void on_stone_drop(base_game::DraggingControl* stone);

    // 1 up, 2 right, 3 down, 4 left: the way from the stone `name` into the empty cell; 0 when it
    // does not border it (or is no stone).
    int32_t direction_to_empty(const std::string& name) const;
    // When every stone is home: input stops and "note" plays, at once or, when `after_show`, once
    // the level is shown.
    void check_complete(bool after_show = false);
    // One random move of a stone into the empty cell, as the shuffle makes it; a move off the
    // board, or from a cell without a stone, does nothing.
    void shuffle_step();
    void move_stone_to_cell(const std::string& name, int32_t cell);

    std::shared_ptr<user_interface::BaseControl> plane;
    Position drag_start;
    std::map<std::string, Stone> stones;
    int32_t empty_cell = 0;
    int32_t move_direction = 0;  // of the running drag
    bool input_enabled = true;   // false once solved or skipped
    std::map<std::string, std::shared_ptr<base_game::DraggingControl>> stone_controls;

private:
    // Starts "note" to its end; input stops. Nothing when input has stopped already.
    void play_note();
    void start_note();
};

}  // namespace orv::ho_game
