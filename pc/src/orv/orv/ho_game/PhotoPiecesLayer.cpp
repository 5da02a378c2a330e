/*
 * Turns a picture's layer file into draggable groups of torn pieces, scatters them over a plane,
 * merges groups dropped close together, and saves or restores the arrangement. build_piece_sheet
 * comes first: it makes the groups whose pieces, positions and bounds the scatter, join and save
 * functions work on. The groups of one sheet share a frame size, so two of them fit exactly when
 * their positions are equal, and a piece can change groups without being shifted. A live group
 * stands both in its parent's children and in the sheet's list, so code that drops one must remove
 * it from both.
 */
#include "orv/ho_game/PhotoPiecesLayer.h"

#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/BaseControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orv::ho_game {

namespace {

using Point = PhotoPiecesLayer::Point;
using user_interface::BaseControl;

constexpr float k_join_distance_squared = 400.0f;  // 20 pixels
constexpr float k_row_start_x = 120.0f;
constexpr float k_first_row_top = 50.0f;
constexpr float k_overlap = 50.0f;  // between neighbours of a row, and between rows
const char* const k_piece_sound = "paper_piece_0.ogg";

// The matrices multiply row vectors, so the fourth row holds the translation. The result is in the
// parent's frame, not in screen coordinates; to_world gives those.
Point position_of(const BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

Point to_world(const BaseControl& control, Point local) {
    const auto row = BaseControl::Matrix::transform({local.x, local.y, 0.0f, 1.0f}, control.world_transform());
    return {row.x, row.y};
}

// One axis of a plane position kept so that the plane covers the area; the lower limit is
// tested first, so a plane smaller than the area sticks to the area's far side.
float clamp_to_area(float position, float area_start, float area_size, float plane_size) {
    // For an area starting at 100 and 800 wide under a plane 1000 wide, low is -100: the plane may
    // stand from -100, where both right edges meet at 900, up to 100, where both left edges meet.
    const float low = area_size - plane_size + area_start;
    if (position < low)
        return low;
    return position > area_start ? area_start : position;
}

std::shared_ptr<base_game::LayeredControls> build_layer_file(BaseControl& plane, const std::string& layer_file,
                                                             const std::string& level_name) {
    const std::shared_ptr<base_game::LevelDesc> desc = base_game::get_level_desc(layer_file);
    if (!desc)
        throw Exception(MessageFormat("the layer file \"{0}\" of the level \"{1}\" is missing", layer_file, level_name));
    return std::make_shared<base_game::LayeredControls>(plane.context(), &plane, desc);
}

void play_piece_sound() {
    base_game::play_sound_effect(base_game::sound_effects_volume(), k_piece_sound);
}

}  // namespace

PhotoPiecesLayer::PhotoPiecesLayer(const std::string& name, user_interface::UserInterfaceContext* context)
    : DraggingControl(context, name) {}

PhotoPiecesLayer::~PhotoPiecesLayer() {
    m_drag_started.clear();
    m_drag_ended.clear();
    m_dragged.clear();
}

void PhotoPiecesLayer::add_piece(const std::shared_ptr<PhotoPiece>& piece) {
    pieces.push_back(piece);
    BaseControl& control = *piece->control;
    add_child(piece->control);
    const Point at = position_of(control);
    // The box is widened from the control's position at this moment and is not recomputed later,
    // so make_piece_group shifts the control into the group's frame before it adds the piece.
    bounds.min_x = std::min(bounds.min_x, at.x);
    bounds.min_y = std::min(bounds.min_y, at.y);
    bounds.max_x = std::max(bounds.max_x, at.x + control.width());
    bounds.max_y = std::max(bounds.max_y, at.y + control.height());
}

bool PhotoPiecesLayer::can_join(const PhotoPiecesLayer& other) const {
    // Neighbours are compared by full key, layer file name included, so equal ids from two
    // different files do not match. If either group is empty the answer is false.
    for (const auto& piece : pieces)
        for (const std::string& neighbour : piece->neighbours)
            for (const auto& theirs : other.pieces)
                if (theirs->name == neighbour)
                    return true;
    return false;
}

Point PhotoPiecesLayer::world_centre() const {
    if (pieces.empty())
        return {0.0f, 0.0f};
    // The limits start inverted so that the first piece replaces them. They bound the result too:
    // pieces are expected within 10000 pixels of the screen's origin.
    Point low{10000.0f, 10000.0f};
    Point high{-10000.0f, -10000.0f};
    for (const auto& piece : pieces) {
        const BaseControl& control = *piece->control;
        const Point offset = control.alignment_offset();
        const Point first = to_world(control, offset);
        // Two opposite corners are enough only while the control is neither rotated nor mirrored.
        // Pieces spanning 100 to 200 and 180 to 600 give a centre of 350, the middle of the joint
        // box and not the mean of the pieces' centres.
        const Point second = to_world(control, {offset.x + control.width(), offset.y + control.height()});
        low = {std::min(low.x, first.x), std::min(low.y, first.y)};
        high = {std::max(high.x, second.x), std::max(high.y, second.y)};
    }
    return {(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f};
}

std::string piece_id(const std::string& control_name) {
    // "piece-3 -2 -4" is cut to "3 -2 -4" and then to "3". Without a blank, find returns npos and
    // substr keeps the whole rest.
    const std::size_t dash = control_name.find('-');
    const std::string rest = dash == std::string::npos ? control_name : control_name.substr(dash + 1);
    return rest.substr(0, rest.find(' '));
}

std::vector<std::string> piece_neighbour_ids(const std::string& control_name) {
    std::vector<std::string> ids;
    const std::size_t first = control_name.find('-');
    std::string rest = first == std::string::npos ? control_name : control_name.substr(first + 1);
    const std::size_t second = rest.find('-');
    if (second == std::string::npos)
        return ids;
    rest.erase(0, second);
    // For "piece-3 -2 -4" the loop starts with "-2 -4": it drops the dash, takes "2", drops it
    // with its blank, then takes "4" from "-4". Exactly one blank may separate two ids, because
    // the character after it is dropped unread.
    while (!rest.empty()) {
        rest.erase(0, 1);  // the "-" (or whatever character stands there)
        const std::size_t blank = rest.find(' ');
        ids.push_back(rest.substr(0, blank));
        rest.erase(0, blank == std::string::npos ? rest.size() : blank + 1);
    }
    return ids;
}

std::shared_ptr<PhotoPiecesLayer> make_piece_group(BaseControl& plane, const std::shared_ptr<PhotoPiece>& piece,
                                                   float sheet_width, float sheet_height) {
    BaseControl& control = *piece->control;
    const Point at = position_of(control);
    // A piece at (200, 150) on a 1000 x 600 sheet moves to (-300, -150); the group's position of
    // (500, 300) makes up for it. piece->control keeps the control alive once the plane has let go
    // of it.
    control.set_position(at.x - sheet_width / 2.0f, at.y - sheet_height / 2.0f);
    plane.remove_child(&control);

    auto group = std::make_shared<PhotoPiecesLayer>(control.m_name, plane.context());
    // Only a press on a piece's own pixels drags the group; elsewhere in its box the press goes
    // on to the groups below.
    group->m_pass_through = true;
    group->m_alignment = BaseControl::align_centre_x | BaseControl::align_centre_y;
    group->set_size(sheet_width, sheet_height);
    group->set_position(sheet_width / 2.0f, sheet_height / 2.0f);
    plane.add_child(group);
    group->add_piece(piece);
    return group;
}

PieceSheet build_piece_sheet(BaseControl& plane, const std::string& layer_file, const std::string& level_name) {
    const auto layers = build_layer_file(plane, layer_file, level_name);
    PieceSheet sheet;
    sheet.width = static_cast<float>(layers->original_width);
    sheet.height = static_cast<float>(layers->original_height);
    for (const auto& control : layers->controls) {
        // This test comes before the one for "piece", so a piece whose name also carries one of
        // these marks counts as decoration and gets no group.
        if (control->m_name.find_first_of("$@") != std::string::npos) {
            control->disable();
            continue;
        }
        if (control->m_name.find("piece") == std::string::npos) {
            sheet.others.push_back(control);
            continue;
        }
        auto piece = std::make_shared<PhotoPiece>();
        piece->name = layer_file + piece_id(control->m_name);
        piece->control = control;
        sheet.groups.push_back(make_piece_group(plane, piece, sheet.width, sheet.height));
        sheet.pieces[piece->name] = piece;
    }
    // The ids get the same file name prefix as the keys, since can_join compares whole strings: id
    // "2" in the file "pl_photo_0" becomes "pl_photo_02". An id that no piece has does no harm; it
    // just never matches.
    for (auto& [key, piece] : sheet.pieces)
        for (const std::string& id : piece_neighbour_ids(piece->control->m_name))
            piece->neighbours.push_back(layer_file + id);
    return sheet;
}

void add_table_layer(BaseControl& plane, const std::string& layer_file, const std::string& level_name) {
    const auto table = build_layer_file(plane, layer_file, level_name);
    // The size must be set before the notification goes out. pan_plane later reads it from the
    // plane as the limit for panning.
    plane.set_size(static_cast<float>(table->original_width), static_cast<float>(table->original_height));
    plane.notify_size_changed();
    for (const auto& control : table->controls)
        control->disable();
}

// The order comes from rand(), so the same seed and boxes give the same layout. Each pass of the
// outer loop places at least one box, because an empty row accepts whatever is picked; that is
// what ends the loop.
std::vector<Point> scatter_layout(const std::vector<ScatterBox>& boxes, float plane_width) {
    std::vector<Point> positions(boxes.size());
    std::vector<std::size_t> waiting(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        waiting[i] = i;

    float row_top = k_first_row_top;
    while (!waiting.empty()) {
        float x = k_row_start_x;
        float row_height = 0.0f;
        std::vector<std::size_t> row;
        while (!waiting.empty()) {
            const std::size_t pick = static_cast<std::size_t>(std::rand()) % waiting.size();
            const ScatterBox& box = boxes[waiting[pick]];
            row_height = std::max(row_height, box.height);  // also for a box that does not fit
            // On a plane 1000 wide the limit is 950. Boxes 400 wide end at 520 and 870 and fit; a
            // third would end at 1220, so it stays in waiting for a later row.
            const bool fits = !(plane_width - k_overlap < x + box.width);
            if (!fits && !row.empty())
                break;
            row.push_back(waiting[pick]);
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(pick));
            x += box.width - k_overlap;
            // A box too wide for any row would wait for ever: it takes a row of its own.
            if (!fits)
                break;
        }
        // In that example x has reached 820, so left is (1000 - 820 + 50) / 2 + 120 = 235. The two
        // boxes then cover 235 to 635 and 585 to 985.
        float left = (plane_width - x + k_overlap) * 0.5f + k_row_start_x;
        for (const std::size_t index : row) {
            const ScatterBox& box = boxes[index];
            // Lower boxes are centred on the row's height: with a row 300 high at 50, a box 200
            // high starts at 100.
            const float top = (row_height - box.height) * 0.5f + row_top;
            // The place is meant for the reference piece, while the caller moves the group, so the
            // piece's offset is taken off: left 235 with an offset of -300 puts the group at 535.
            // Truncation is towards zero.
            positions[index] = {std::trunc(left - box.reference.x), std::trunc(top - box.reference.y)};
            left += box.width - k_overlap;
        }
        row_top += row_height - k_overlap;
    }
    return positions;
}

void scatter_groups(const PhotoPiecesLayers& groups, float plane_width, float spacing) {
    std::vector<ScatterBox> boxes;
    boxes.reserve(groups.size());
    for (const auto& group : groups) {
        ScatterBox box;
        // A spacing below 1 makes the layout treat groups as smaller than they are, so they
        // overlap more: at 0.6 a group 400 wide counts as 240. The pieces themselves are not
        // scaled.
        box.width = spacing * (group->bounds.max_x - group->bounds.min_x);
        box.height = spacing * (group->bounds.max_y - group->bounds.min_y);
        if (!group->pieces.empty()) {
            // Subtracting the group's own world origin cancels its present position, so the groups
            // may stand anywhere before the scatter.
            const Point piece = to_world(*group->pieces.front()->control, {0.0f, 0.0f});
            const Point origin = to_world(*group, {0.0f, 0.0f});
            box.reference = {piece.x - origin.x, piece.y - origin.y};
        }
        boxes.push_back(box);
    }
    const std::vector<Point> positions = scatter_layout(boxes, plane_width);
    for (std::size_t i = 0; i < groups.size(); ++i)
        groups[i]->set_position(positions[i].x, positions[i].y);
}

int32_t join_dropped_group(PhotoPiecesLayers& sheet, PhotoPiecesLayer& dropped) {
    const Point at = position_of(dropped);
    int32_t joined = 0;
    for (std::size_t i = 0; i < sheet.size();) {
        PhotoPiecesLayer& resting = *sheet[i];
        const Point there = position_of(resting);
        const float dx = there.x - at.x;
        const float dy = there.y - at.y;
        // The dropped group is itself in the list and must be passed over. The distance limit is
        // exclusive: offsets of 12 and 16 give 144 + 256 = 400 and do not join, 12 and 15 give 369
        // and do. Pieces gained earlier in this walk count in can_join for the groups still to
        // come.
        if (&resting == &dropped || !resting.can_join(dropped) || dx * dx + dy * dy >= k_join_distance_squared) {
            ++i;
            continue;
        }
        // The copy keeps the pieces alive and can be walked after the resting group's own list is
        // emptied. Each control leaves its old parent before add_piece gives it the new one.
        const auto moving = resting.pieces;
        resting.pieces.clear();
        for (const auto& piece : moving) {
            piece->control->remove_from_parent();
            dropped.add_piece(piece);
        }
        // This must come before the erase, which may release the last owner of the group and leave
        // `resting` dangling.
        resting.remove_from_parent();
        sheet.erase(sheet.begin() + static_cast<std::ptrdiff_t>(i));  // the next group takes its place
        ++joined;
    }
    return joined;
}

void keep_centre_in(PhotoPiecesLayer& group, const BaseControl& area) {
    const Point top_left = to_world(area, {0.0f, 0.0f});
    const Point bottom_right = to_world(area, {area.width(), area.height()});
    // The centre is measured once, and the corrections below all start from it. A centre at 1050
    // with the area ending at 1000 moves the group by -50. Screen distances are added to a
    // position in the parent's frame, which is exact only while the parent is not scaled or
    // rotated.
    const Point centre = group.world_centre();
    Point p = position_of(group);
    if (top_left.x > centre.x)
        p.x += top_left.x - centre.x;
    if (top_left.y > centre.y)
        p.y += top_left.y - centre.y;
    if (centre.x > bottom_right.x)
        p.x += bottom_right.x - centre.x;
    if (centre.y > bottom_right.y)
        p.y += bottom_right.y - centre.y;
    group.set_position(p.x, p.y);
}

std::shared_ptr<HOLevelPanningControl> make_play_area(user_interface::UserInterfaceContext* context,
                                                      float screen_width, float screen_height, float plane_height,
                                                      float left, float right_margin) {
    // On a screen 768 high, a plane of 600 gives an area 600 high at y 84, while a plane of 900
    // gives the full 768 at y 0.
    const float shown = std::min(screen_height, plane_height);
    auto area = std::make_shared<HOLevelPanningControl>(context);
    area->set_position_rounded(left, (screen_height - shown) * 0.5f);
    area->set_size(screen_width - right_margin, shown);
    area->m_pass_through = true;
    return area;
}

void pan_plane(BaseControl& plane, const BaseControl& area, const Point& delta) {
    // Both positions are read in their parents' frames and compared directly, so the plane and the
    // area need parents with the same origin and scale.
    const Point from = position_of(plane);
    const Point view = position_of(area);
    plane.set_position(clamp_to_area(from.x + delta.x, view.x, area.width(), plane.width()),
                       clamp_to_area(from.y + delta.y, view.y, area.height(), plane.height()));
}

void on_layer_drag_start(HOLevelPanningControl* play_area, bool& click_pending, Point& press_origin,
                         PhotoPiecesLayer& group) {
    if (play_area)
        play_area->dragging = false;
    const BaseControl* parent = group.parent();
    // The last child counts as the top one. A group without a parent takes the other branch, so
    // its press stays a possible click and no sound plays.
    if (parent && parent->children().back().get() != &group) {
        play_piece_sound();
        click_pending = false;
        group.bring_to_front();
    } else {
        click_pending = true;
    }
    press_origin = position_of(group);
}

std::shared_ptr<PhotoPiece> find_piece_in_layer(const std::string& key,
                                                const std::vector<std::shared_ptr<PhotoPiece>>& pieces) {
    for (const auto& piece : pieces)
        if (piece->name == key)
            return piece;
    return nullptr;
}

std::shared_ptr<PhotoPiecesLayer> find_group_with_key(const PhotoPiecesLayers& groups, const std::string& key) {
    for (const auto& group : groups)
        if (find_piece_in_layer(key, group->pieces))
            return group;
    return nullptr;
}

void save_sheet_groups(base_game::ParameterStack& stack, const std::string& sheet, const PhotoPiecesLayers& groups) {
    stack.push_string("photo_name", sheet);
    stack.push_int("layers_count", static_cast<int32_t>(groups.size()));
    for (const auto& group : groups) {
        stack.push_string("layer_name", group->m_name);
        stack.add_float("x", group->local_transform().e41);
        stack.add_float("y", group->local_transform().e42);
        stack.push_int("pieces_count", static_cast<int32_t>(group->pieces.size()));
        for (const auto& piece : group->pieces)
            stack.add_string("piece_id", piece->name);
        // Each push opens a section that holds what follows until its pop. These two close
        // "pieces_count" and "layer_name"; the two after the loop close "layers_count" and
        // "photo_name". A missed pop would nest the next group inside this one.
        stack.pop();
        stack.pop();
    }
    stack.pop();
    stack.pop();
}

void restore_sheet_groups(const base_game::Parameter& sheet_node, PhotoPiecesLayers& groups) {
    const std::shared_ptr<base_game::Parameter> group_nodes = sheet_node.find_child("layers_count");
    if (!group_nodes)
        return;
    for (std::size_t j = 0; j < saved_count(*group_nodes); ++j) {
        const base_game::Parameter& group_node = *group_nodes->parameters()[j];
        // Groups are matched by name, which is the control name of the piece they were made for.
        // join_dropped_group empties a group completely or not at all, so a group that survived a
        // join still holds that piece and can be found here.
        const auto target = std::find_if(groups.begin(), groups.end(),
                                         [&](const auto& group) { return group->m_name == group_node.value(); });
        if (target == groups.end())
            continue;
        // The pointer is copied because erasing an emptied group below invalidates the iterator
        // `target`.
        const std::shared_ptr<PhotoPiecesLayer> into = *target;
        into->set_position(saved_float(group_node, "x"), saved_float(group_node, "y"));
        const std::shared_ptr<base_game::Parameter> piece_nodes = group_node.find_child("pieces_count");
        if (!piece_nodes)
            continue;
        for (std::size_t k = 0; k < saved_count(*piece_nodes); ++k) {
            const std::string& key = piece_nodes->parameters()[k]->value();
            const std::shared_ptr<PhotoPiecesLayer> from = find_group_with_key(groups, key);
            // Pieces already in place are skipped, which covers the group's own first piece and a
            // key saved twice. If A was saved with pieces a and b, only b moves; its old group is
            // then empty and goes.
            if (!from || from == into)
                continue;
            const std::shared_ptr<PhotoPiece> piece = find_piece_in_layer(key, from->pieces);
            from->pieces.erase(std::find(from->pieces.begin(), from->pieces.end(), piece));
            piece->control->remove_from_parent();
            into->add_piece(piece);
            // A group that still holds pieces stays: only an emptied one leaves the table.
            if (from->pieces.empty()) {
                // `from` is a copy of the pointer, so the group outlives its removal from both
                // places until this pass ends.
                from->remove_from_parent();
                groups.erase(std::find(groups.begin(), groups.end(), from));
            }
        }
    }
}

std::size_t saved_count(const base_game::Parameter& node) {
    // atoi gives 0 for text that is not a number. Negative values are raised to 0 before the cast,
    // as -3 would otherwise turn into a huge unsigned number and yield the full child count. A
    // saved 7 over 4 children gives 4.
    const int count = std::atoi(node.value().c_str());
    return std::min(static_cast<std::size_t>(std::max(count, 0)), node.parameters().size());
}

float saved_float(const base_game::Parameter& node, const std::string& name) {
    // Text that is not a number also reads as 0, so callers cannot tell it from a missing child or
    // a saved 0.
    const auto child = node.find_child(name);
    return child ? static_cast<float>(std::atof(child->value().c_str())) : 0.0f;
}

std::string saved_string(const base_game::Parameter& node, const std::string& name) {
    const auto child = node.find_child(name);
    return child ? child->value() : std::string();
}

}  // namespace orv::ho_game
