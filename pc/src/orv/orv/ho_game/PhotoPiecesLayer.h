#pragma once
#include "orv/base_game/DraggingControl.h"
#include "orv/mathematics/Vector2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
class MaskedControl;
class Parameter;
class ParameterStack;
}  // namespace orv::base_game

namespace orv::user_interface {
class BaseControl;
class UserInterfaceContext;
}  // namespace orv::user_interface

namespace orv::ho_game {

class HOLevelPanningControl;

// One torn piece of a picture: a control of the picture's layer file, its key (the layer file's
// name followed by the piece's id, unique in a level) and the keys of the pieces it joins.
struct PhotoPiece {
    virtual ~PhotoPiece() = default;

    std::shared_ptr<user_interface::BaseControl> control;
    std::string name;
    std::vector<std::string> neighbours;
};

// A group of pieces the player drags as one. All pieces of a group share the group's frame: a
// piece keeps its local position when it moves into another group, so it takes its authored
// place relative to that group. The group's children are exactly its pieces' controls.
//
// It has no class type id of its own: it answers that of a dragging control. Main thread only.
class PhotoPiecesLayer : public base_game::DraggingControl {
public:
    using Point = mathematics::Vector2<float>;

    // The box the pieces' local rectangles cover in the group's frame. It starts inverted and
    // only grows; a group whose pieces all lie left of or above its origin still reaches to 0 on
    // that side.
    struct Bounds {
        float min_x = 10000.0f;
        float min_y = 10000.0f;
        float max_x = 0.0f;
        float max_y = 0.0f;
    };

    PhotoPiecesLayer(const std::string& name, user_interface::UserInterfaceContext* context);
    // Clears the drag callbacks first: they are bound to the level screen.
    ~PhotoPiecesLayer() override;

    // Appends the piece and its control as the last child; the control must already be detached
    // from its previous parent. The control's local position is kept.
    void add_piece(const std::shared_ptr<PhotoPiece>& piece);
    // True when a piece of this group lists a piece of `other` among its neighbours. Only this
    // group's lists count: levels ask the group lying still about the group just dropped.
    bool can_join(const PhotoPiecesLayer& other) const;
    // The centre of the screen box around all pieces' boxes; (0, 0) for a group without pieces.
    Point world_centre() const;

    std::vector<std::shared_ptr<PhotoPiece>> pieces;  // in order of addition; the first is the reference
    Bounds bounds;
};

using PhotoPiecesLayers = std::vector<std::shared_ptr<PhotoPiecesLayer>>;

// Piece names: a prefix, "-", the id, then for each neighbour " -" and its id ("piece-3 -2 -4"
// is piece 3 joining 2 and 4). The id runs from after the first "-" to the first blank (the
// whole name up to its first blank when it has no "-"); the neighbour ids follow the second "-".
std::string piece_id(const std::string& control_name);
std::vector<std::string> piece_neighbour_ids(const std::string& control_name);

// Gives `piece` (control and key set) a group of its own named after its control: the control
// moves by (-sheet_width / 2, -sheet_height / 2) out of `plane` into a new group at
// (sheet_width / 2, sheet_height / 2), centred, covering the sheet's authored area and letting
// presses outside the pieces' own pixels through, so the piece shows where the layer file put
// it. The group is appended to `plane`; the caller binds its drag callbacks.
std::shared_ptr<PhotoPiecesLayer> make_piece_group(user_interface::BaseControl& plane,
                                                   const std::shared_ptr<PhotoPiece>& piece, float sheet_width,
                                                   float sheet_height);

// A picture's layer file built into a plane, every piece in a group of its own (see
// `make_piece_group`), its keys and neighbours read. Decoration ("$" or "@" in the name) is
// disabled and stays where the file put it; controls that are neither wait in `others`.
struct PieceSheet {
    PhotoPiecesLayers groups;                                   // one per piece, in file order
    std::map<std::string, std::shared_ptr<PhotoPiece>> pieces;  // by key; a repeated key keeps the last
    std::vector<std::shared_ptr<base_game::MaskedControl>> others;  // in file order, still on the plane
    float width = 0;  // the file's authored size
    float height = 0;
};

// Builds `layer_file` into `plane`; a piece's key is the file's name followed by its id. Raises
// Exception naming the file and `level_name` when the file is missing. The caller binds the
// groups' drag callbacks.
PieceSheet build_piece_sheet(user_interface::BaseControl& plane, const std::string& layer_file,
                             const std::string& level_name);

// The table under the pieces: builds `layer_file` into `plane`, which takes the file's authored
// size; none of its controls takes the cursor. Raises Exception as `build_piece_sheet` does.
void add_table_layer(user_interface::BaseControl& plane, const std::string& layer_file, const std::string& level_name);

// What the scatter needs of a group: its bounds scaled by the spacing, and the offset of its
// reference piece from the group's origin.
struct ScatterBox {
    float width = 0;
    float height = 0;
    PhotoPiecesLayer::Point reference{0, 0};
};

// Lays `boxes` out in rows over a plane `plane_width` wide, picking them with `rand()`: rows
// start 50 pixels from the top, neighbours in a row and rows overlap by 50 pixels, and each row
// is centred 120 pixels right of the plane's middle. A box too wide for any row gets a row of its
// own. Returns the position of each box's group, whole pixels, in the order of `boxes`.
std::vector<PhotoPiecesLayer::Point> scatter_layout(const std::vector<ScatterBox>& boxes, float plane_width);
// The scatter over real groups: their bounds times `spacing`, their first pieces as reference.
void scatter_groups(const PhotoPiecesLayers& groups, float plane_width, float spacing);

// The join of one drop: walks `sheet` once from the front, and each group N other than
// `dropped` that lists a piece of `dropped` and lies less than 20 pixels from it gives its pieces
// to `dropped` and leaves its parent and the list. Groups already passed wait for a later drop.
// Returns the number of groups that joined.
int32_t join_dropped_group(PhotoPiecesLayers& sheet, PhotoPiecesLayer& dropped);

// Moves `group` back so that the centre of its pieces lies on `area`'s screen rectangle.
void keep_centre_in(PhotoPiecesLayer& group, const user_interface::BaseControl& area);

// The play area over a plane `plane_height` high on a screen `screen_width` x `screen_height`:
// from x `left` to `right_margin` short of the screen's right edge, vertically centred and no
// higher than the plane; pass-through, so presses reach the groups below it. Hooks empty.
std::shared_ptr<HOLevelPanningControl> make_play_area(user_interface::UserInterfaceContext* context,
                                                      float screen_width, float screen_height, float plane_height,
                                                      float left, float right_margin);

// Moves `plane` by `delta`, kept so that it covers `area` wherever it can.
void pan_plane(user_interface::BaseControl& plane, const user_interface::BaseControl& area,
               const PhotoPiecesLayer::Point& delta);

// The drag start of every group: a running drag of the play area ends at once (without its end
// hook); a covered group rises with "paper_piece_0.ogg" and the press is no click, while a press
// on the top group may still be one. `press_origin` takes the group's position.
void on_layer_drag_start(HOLevelPanningControl* play_area, bool& click_pending, PhotoPiecesLayer::Point& press_origin,
                         PhotoPiecesLayer& group);

// Binds the drag callbacks of `group` to a level of pieces: its drag start to
// `on_layer_drag_start` over the level's `panning_control`, `click_pending` and `press_origin`,
// its drop and moves to the level's `on_layer_drag_end` and `on_layer_drag_move`. The level
// clears them before it goes.
template <class Level>
void bind_group_callbacks(Level& level, PhotoPiecesLayer& group) {
    Level* owner = &level;
    PhotoPiecesLayer* raw = &group;
    group.m_drag_started = [owner, raw] {
        on_layer_drag_start(owner->panning_control.get(), owner->click_pending, owner->press_origin, *raw);
    };
    group.m_drag_ended = [owner, raw] { owner->on_layer_drag_end(*raw); };
    group.m_dragged = [owner, raw] { owner->on_layer_drag_move(*raw); };
}

// The first piece of `pieces` whose key is `key`; empty when none.
std::shared_ptr<PhotoPiece> find_piece_in_layer(const std::string& key,
                                                const std::vector<std::shared_ptr<PhotoPiece>>& pieces);
// The first group of `groups` that holds the piece `key`; empty when none.
std::shared_ptr<PhotoPiecesLayer> find_group_with_key(const PhotoPiecesLayers& groups, const std::string& key);

// Saved arrangements of a sheet's groups, children read back by position: "photo_name" (the
// sheet) > "layers_count" (group count) > "layer_name" (group) with "x", "y" and "pieces_count"
// > "piece_id" (piece key).
void save_sheet_groups(base_game::ParameterStack& stack, const std::string& sheet, const PhotoPiecesLayers& groups);
// Rebuilds on a freshly scattered sheet, every piece in a group of its own, the groups that
// `sheet_node` (a "photo_name" section) names: each at its saved place, taking its saved pieces
// from the groups that hold them. A group emptied so leaves `groups` and its parent. Group names
// and piece keys the sheet lacks are skipped, missing sections read empty, and the counts never
// reach past the children present.
void restore_sheet_groups(const base_game::Parameter& sheet_node, PhotoPiecesLayers& groups);

// A saved count: the value of `node` as an integer, never more than the children it holds, nor
// below 0.
std::size_t saved_count(const base_game::Parameter& node);
// The child `name` of `node` as a float; 0 when missing.
float saved_float(const base_game::Parameter& node, const std::string& name);
// The value of the child `name` of `node`; empty when missing.
std::string saved_string(const base_game::Parameter& node, const std::string& name);

}  // namespace orv::ho_game
