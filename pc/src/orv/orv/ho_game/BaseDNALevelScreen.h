#pragma once
#include "orv/ho_game/DNAPathFinder.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
class LayeredControls;
class MaskedControl;
class Parameter;
}  // namespace orv::base_game

namespace orv::ho_game {

class CellsContainer;

// The base of the DNA levels: a board of 10 x 10 positions on offset columns, each free or
// holding a bead of one of four kinds. The player moves beads along free routes; six or more
// connected beads of a kind vanish, and the items panel lists the chains (kind and exact size)
// the level asks for. Level classes name their targets and photos in `setup_stage`.
//
// The plane holds, in drawing order: the "leather_back" table, the "dna_background" picture with
// its hidden photos, one empty-position control per board position (each holding the cell on it,
// centred) and the four effects, which never take the cursor.
//
// Level state: after the base keys, "cells" with 100 children "c" (the kind on each position,
// 0 free; column by column), then "items" with one "index" per panel entry holding "name",
// "length" and "reference_count" (the chains still to form). Photos and the selection are not
// kept: a restore takes the photo stages from the stage script and the entries left.
//
// The constructor, `build_scene` and the first `reset_board` run on the loader thread; all else
// on the main thread.
class BaseDNALevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    using Point = DNAPathFinder::Point;

    // No skip wait in free play, a minute in the story; hints on; the help panel "help_dna" over
    // the top three rows of the items panel.
    BaseDNALevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                       const std::string& level_name, GameScreen* game_screen);
    ~BaseDNALevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }

    // Builds the plane and the board, then restores `state` or deals a fresh board, then the
    // effects. Raises Exception naming a layer file or animation the data lacks, or when
    // "dna_cells" has fewer controls than kinds or "dna_empty_cell" none.
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // Reads what a damaged tree still holds: a missing cell or an unknown kind is a free
    // position; an entry lacking one of its keys, repeating an earlier one or with a count
    // outside 1 to 99 is not listed. Runs `setup_stage` for the photo stages alone (its targets
    // give way to the saved entries) and shows the stages keyed above the number of entries
    // listed, which the chains before the save have passed.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;
    std::shared_ptr<base_game::Parameter> save_state() const override;
    // Up to 30 random positions lose their cell, without counting any entry down. Always true:
    // the hint is used even on an empty board.
    bool show_hint() override;

    // The level's targets, added to the emptied panel, and its photo stages in `photos`; after
    // every reset, and on a restore, which then replaces the targets by the saved entries. Runs
    // on the loader thread the first time.
    virtual void setup_stage() = 0;

    // Empties the board, the panel, the selection and the photos, deals 30 random cells and runs
    // `setup_stage`. In free play the attempt's time starts again.
    void reset_board();
    // One new cell of a kind that makes no vanishing chain, on a random free position; with no
    // kind that fits the position stays free. False only when the board is full.
    bool add_random_cell();
    // A new cell of `kind` (1 to `kinds_count`) on `position`, fading in. Raises Exception for a
    // kind or position off the board.
    void create_cell(int32_t kind, Point position);
    // A panel entry for chains of `length` cells of the kind named `kind_name`, `count` of them.
    void add_target(const std::string& kind_name, int32_t length, uint32_t count);
    // Shows the photos keyed by the number of entries the panel lists now.
    void reveal_photos();
    // The cell on `position` plays back to nothing and is removed at the end (`on_cell_removed`);
    // the position is free at once and the cell takes no more cursor messages.
    void vanish_cell(const std::shared_ptr<base_game::MaskedControl>& cell, Point position);
    // The end of a vanishing cell: it leaves the board. Its `cell_controls` entry keeps it until
    // the position gets a new cell.
    void on_cell_removed(const std::shared_ptr<base_game::MaskedControl>& cell);

    // The cell on `position`, or empty (a vanishing one is still returned).
    std::shared_ptr<base_game::MaskedControl> cell_at(Point position) const;

    // The player's moves (BaseDNALevelScreenPlay.cpp). The cell callbacks hold their cell weakly:
    // the cell owns them, and a strong hold would keep every cell alive.
    //
    // The cursor over a cell: the previews go and the cell lights up.
    void on_cell_enter(const std::weak_ptr<base_game::MaskedControl>& cell);
    // The cursor leaves a cell: it goes back to rest unless it is the selected one.
    void on_cell_leave(const std::weak_ptr<base_game::MaskedControl>& cell);
    // A click on the cell on `position`: it becomes the selection (the previous one rests again).
    void on_cell_click(const std::weak_ptr<base_game::MaskedControl>& cell, Point position);
    // The cursor over a position: with a selection and a free route to it, ghosts of the cell on
    // the route, and the chain the move would make when it would vanish.
    void on_empty_cell_enter(Point position);
    // A click on a position outside any live cell (also on the rim around a cell, which is
    // smaller than its position): the selection jumps there when the position is free and a
    // route leads there; a move without a chain brings five new cells, or the board-full question.
    void on_empty_cell_click(Point position);
    // Removes the chain at `position` when it has `min_chain` cells or more, counting down the
    // first entry still open for that kind and exact length; true when it vanished.
    bool try_chain(Point position);
    // The preview of the chain that the last `flood_fill` found, which the selection would join
    // on `target`: links between its cells, a frame and a faint copy of the cell on the target,
    // and the number of cells.
    void show_chain_links(Point target);
    // Removes the route's ghosts and the chain preview.
    void clear_pathway();
    // The board is full: asks "try_or_skip" over the level.
    void ask_try_or_skip();
    // Yes: a new board once the level shows again; no: the level is skipped then.
    void on_try_or_skip_answer(bool yes);

    // One of a stage script's targets: `count` chains of exactly `length` cells of kind `kind`.
    struct Target {
        int32_t kind;  // 1 to `kinds_count`
        int32_t length;
        uint32_t count;
    };
    // The stage scripts' part: the targets in panel order, named by the kinds' templates, and the
    // photo stages.
    void set_up_stage(const std::vector<Target>& targets, std::map<int32_t, std::string> stage_photos);

    std::shared_ptr<user_interface::BaseControl> plane;
    // Entry k - 1 (file order) is the template of kind k; its name is the kind's name.
    std::shared_ptr<base_game::LayeredControls> cell_templates;
    std::shared_ptr<base_game::LayeredControls> background;  // with the photo controls
    std::shared_ptr<DNAPathFinder> path_finder;
    std::shared_ptr<CellsContainer> cells;  // alone tells whether a position is occupied
    int32_t kinds_count = 4;
    int32_t min_chain = 6;  // the smallest chain that vanishes
    std::shared_ptr<base_game::MaskedControl> selected_cell;  // empty when none
    Point selected_position;
    std::vector<std::shared_ptr<base_game::MaskedControl>> pathway;  // ghosts of a route preview
    // By position index x + 10 y.
    std::map<int32_t, std::shared_ptr<base_game::MaskedControl>> empty_cells;
    std::map<int32_t, std::shared_ptr<base_game::MaskedControl>> cell_controls;
    // The number of entries listed when an entry is finished, to the photo control it reveals.
    std::map<int32_t, std::string> photos;
    std::shared_ptr<user_interface::BaseControl> links_root;  // the chain preview, when shown

private:
    // The saved entries of `state`'s "items" into the panel (see `load_state`).
    void load_entries(const base_game::Parameter& state);
    // Builds the layer file `name` into `parent` (none: attached nowhere).
    std::shared_ptr<base_game::LayeredControls> build_layer(const std::string& name,
                                                            user_interface::BaseControl* parent) const;
    void build_empty_cells();
    void build_effects();
    // Sets the cursor and click callbacks of the cell on `position`.
    void wire_cell(const std::shared_ptr<base_game::MaskedControl>& cell, Point position);
    // Restarts the screen animation `name` from its start.
    void restart_effect(const std::string& name);
    // A "links" control centred over the board position `at`, sized to the layer file `layer`
    // built into it, appended to `links_root` (its last child).
    std::shared_ptr<base_game::LayeredControls> add_link_layer(const std::string& layer, Point at);
};

}  // namespace orv::ho_game
