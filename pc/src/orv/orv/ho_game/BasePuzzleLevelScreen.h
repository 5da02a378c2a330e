#pragma once
#include "orv/ho_game/PhotoPiecesLayer.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"

#include <map>
#include <memory>
#include <string>

namespace orv::ho_game {

class HOLevelPanningControl;

// The torn-paper puzzles: the pieces of a sheet lie scattered over a leather backdrop, each in a
// group of its own; a group dropped within 20 pixels of where a neighbouring group belongs
// relative to it takes that group's pieces. A level completes one second after every sheet has
// become one group. No hints, no help, no skip, nothing in the items panel.
//
// A sheet is a layer file: "$" and "@" controls are decoration, "piece" controls are pieces
// (see `piece_id`), anything else stays as the layer file made it. A piece's key is the sheet's
// name followed by its id. Every group of a sheet has its origin at the sheet's centre, so two
// groups lie in their right relative place exactly when their positions are equal.
//
// Level state, below the base keys, children read back by position: "photos" (sheet count) >
// "photo_name" (sheet) > "layers_count" (group count) > "layer_name" (group) with "x", "y" and
// "pieces_count" > "piece_id" (piece key).
//
// The concrete levels build in this order: the backdrop (`build_backdrop`), `build_pieces`,
// `scatter_groups`, `create_panning_control`, `load_state` with a saved tree, and
// `check_completion`.
class BasePuzzleLevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    using Point = mathematics::Vector2<float>;

    // No skip; hints off and their button hidden for the level's life; no help panel.
    BasePuzzleLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                          const std::string& level_name, GameScreen* game_screen);
    // The play area's and the groups' callbacks are cleared first: they call this screen.
    ~BasePuzzleLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // Restores the groups the tree names onto a freshly built and scattered scene. Names that
    // the scene lacks are skipped; the counts in the tree never reach past the children present.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;
    std::shared_ptr<base_game::Parameter> save_state() const override;

    // The puzzle's own plane under the screen's scene, carrying the layer file `layer_file` as a
    // disabled backdrop and taking its authored size. Raises Exception when the file is missing.
    void build_backdrop(const std::string& layer_file);
    // Builds one sheet into the plane, a group for every piece, registered under the file name.
    // Raises Exception when the layer file is missing.
    void build_pieces(const std::string& layer_file);
    // Lays every group of every sheet out in rows over the plane, sheets in name order.
    void scatter_groups(float spacing);
    // The play area right of the items panel, which never scrolls by dragging; places the plane.
    void create_panning_control();
    // Moves the plane by `delta` within the play area's limits.
    void pan_scene(const Point& point, const Point& delta);
    // A dragged group's pieces keep their centre on the play area.
    void on_layer_drag_move(PhotoPiecesLayer& group);
    // The drop: neighbours lying in place join the group; the last join of the level queues
    // its completion.
    void on_layer_drag_end(PhotoPiecesLayer& group);
    // Queues `complete_level` one second from now (from the next show with `after_show`) when
    // every sheet is one group. The build ends with it too, so that a sheet restored whole still
    // completes.
    void check_completion(bool after_show = false);
    // The first group of the sheet that holds the piece `key`; empty when none.
    std::shared_ptr<PhotoPiecesLayer> find_group_with_piece(const std::string& layer_file, const std::string& key);

    std::shared_ptr<HOLevelPanningControl> panning_control;  // empty until `create_panning_control`
    // The puzzle's plane, a child of the screen's own background plane; holds the backdrop and
    // every group.
    std::shared_ptr<user_interface::BaseControl> background_plane;
    bool click_pending = true;   // written by the presses; nothing in the puzzles reads it
    Point press_origin{0, 0};
    std::map<std::string, PhotoPiecesLayers> photos;  // by sheet layer file, groups in build order

protected:
    // The build every puzzle level shares, with its music, sheet and scatter spacing.
    void build_puzzle(const std::shared_ptr<base_game::Parameter>& state, const std::string& music,
                      const std::string& sheet, float spacing);
};

}  // namespace orv::ho_game
