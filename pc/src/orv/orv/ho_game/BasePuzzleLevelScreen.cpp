/*
 * Runs a torn-paper puzzle from construction to completion. build_puzzle makes the backdrop, the
 * pieces, their scattered layout and the play area, then lays a saved state over them. From there
 * the groups' drag callbacks drive the level: a drop may join neighbours, which shortens that
 * sheet's list in photos, and check_completion looks at those lists. The same map is what saving
 * writes and loading rearranges, so its group lists must match what lies on the plane.
 */
#include "orv/ho_game/BasePuzzleLevelScreen.h"

#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/ho_game/HOLevelPanningControl.h"

#include <algorithm>
#include <cstdlib>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(BasePuzzleLevelScreen)

namespace {

using base_game::Parameter;

constexpr float k_play_area_x = 190.0f;
constexpr float k_completion_delay = 1.0f;  // seconds

}  // namespace

BasePuzzleLevelScreen::BasePuzzleLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                             const std::string& level_name, GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, level_name, game_screen, 0.0f) {
    set_hint_enabled(false);
    set_hint_button_enabled(false);
}

// The groups and the play area are held by shared pointers and may outlive this screen, while
// their callbacks hold a bare pointer to it. The play area is missing if the build never reached
// it.
BasePuzzleLevelScreen::~BasePuzzleLevelScreen() {
    if (panning_control) {
        panning_control->on_drag.clear();
        panning_control->on_drag_start.clear();
    }
    for (auto& [sheet, groups] : photos)
        for (const auto& group : groups) {
            group->m_drag_started.clear();
            group->m_drag_ended.clear();
            group->m_dragged.clear();
        }
}

// Each step uses the one before: pieces need the plane, scattering needs its width, and the play
// area needs its height. The saved state comes after scattering, or the layout would overwrite the
// restored places.
void BasePuzzleLevelScreen::build_puzzle(const std::shared_ptr<base_game::Parameter>& state, const std::string& music,
                                         const std::string& sheet, float spacing) {
    music_name = music;
    SimpleGameLevelScreen::build_scene(state);
    build_backdrop("leather_back");
    build_pieces(sheet);
    scatter_groups(spacing);
    create_panning_control();
    if (state)
        load_state(state);
    // A sheet restored whole (or made of one piece) has no drop left to complete it, and the
    // puzzle has no skip: the second counts from when the level is revealed.
    check_completion(true);
}

void BasePuzzleLevelScreen::build_backdrop(const std::string& layer_file) {
    // This member hides the base class's plane of the same name, so the parent has to be named
    // with its class on the next line.
    background_plane = std::make_shared<user_interface::BaseControl>("background plane", context());
    SimpleGameLevelScreen::background_plane->add_child(background_plane);
    add_table_layer(*background_plane, layer_file, level_name);
}

void BasePuzzleLevelScreen::build_pieces(const std::string& layer_file) {
    PieceSheet sheet = build_piece_sheet(*background_plane, layer_file, level_name);
    // Callbacks are bound before the list is moved into photos, since sheet.groups must not be
    // read after the move.
    for (const auto& group : sheet.groups)
        bind_group_callbacks(*this, *group);
    photos[layer_file] = std::move(sheet.groups);
}

void BasePuzzleLevelScreen::scatter_groups(float spacing) {
    PhotoPiecesLayers all;
    for (const auto& [sheet, groups] : photos)
        all.insert(all.end(), groups.begin(), groups.end());
    // The namespace is needed because the member function of the same name hides the free one.
    ho_game::scatter_groups(all, background_plane->width(), spacing);
}

void BasePuzzleLevelScreen::create_panning_control() {
    panning_control = make_play_area(context(), width(), height(), background_plane->height(), k_play_area_x,
                                     k_play_area_x);
    panning_control->on_drag = [this](const Point& point, const Point& delta) { pan_scene(point, delta); };
    // The scene never scrolls by dragging: the drag ends as soon as it starts.
    panning_control->on_drag_start = [this](const Point& point) {
        panning_control->dragging = false;
        press_origin = point;
        click_pending = true;
    };
    add_child(panning_control);
    pan_scene({0.0f, 0.0f}, {0.0f, 0.0f});
}

void BasePuzzleLevelScreen::pan_scene(const Point&, const Point& delta) {
    if (panning_control && background_plane)
        pan_plane(*background_plane, *panning_control, delta);
}

void BasePuzzleLevelScreen::on_layer_drag_move(PhotoPiecesLayer& group) {
    if (panning_control)
        keep_centre_in(group, *panning_control);
}

void BasePuzzleLevelScreen::on_layer_drag_end(PhotoPiecesLayer& group) {
    // The callback hands over only the group, so its sheet is found by comparing addresses.
    const auto sheet = std::find_if(photos.begin(), photos.end(), [&](const auto& entry) {
        return std::any_of(entry.second.begin(), entry.second.end(),
                           [&](const auto& candidate) { return candidate.get() == &group; });
    });
    // A sheet already whole has nothing to join, and returning here also keeps later drags of it
    // from queueing the completion again.
    if (sheet == photos.end() || sheet->second.size() == 1)
        return;
    if (join_dropped_group(sheet->second, group) > 0)
        base_game::play_sound_effect(base_game::sound_effects_volume(), "paper_piece_0.ogg");
    check_completion();
}

void BasePuzzleLevelScreen::check_completion(bool after_show) {
    // Sheets with 1 and 3 groups are not whole; 1 and 1 are. A sheet without groups counts as
    // whole too, so it cannot block the level.
    const bool whole =
        std::all_of(photos.begin(), photos.end(), [](const auto& entry) { return entry.second.size() <= 1; });
    if (!whole)
        return;
    complete_level_after(k_completion_delay, after_show);
}

std::shared_ptr<PhotoPiecesLayer> BasePuzzleLevelScreen::find_group_with_piece(const std::string& layer_file,
                                                                               const std::string& key) {
    const auto sheet = photos.find(layer_file);
    return sheet == photos.end() ? nullptr : find_group_with_key(sheet->second, key);
}

std::shared_ptr<base_game::Parameter> BasePuzzleLevelScreen::save_state() const {
    std::shared_ptr<Parameter> root = SimpleGameLevelScreen::save_state();
    base_game::ParameterStack stack(root);
    stack.push_int("photos", static_cast<int32_t>(photos.size()));
    for (const auto& [sheet, groups] : photos)
        save_sheet_groups(stack, sheet, groups);
    stack.pop();
    return root;
}

// A null state or one without "photos" leaves the scattered layout in place.
void BasePuzzleLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    const std::shared_ptr<Parameter> sheets = state ? state->find_child("photos") : nullptr;
    if (sheets) {
        for (std::size_t i = 0; i < saved_count(*sheets); ++i) {
            const Parameter& sheet_node = *sheets->parameters()[i];
            const auto known = photos.find(sheet_node.value());
            if (known != photos.end())
                restore_sheet_groups(sheet_node, known->second);
        }
    }
    // Repeated after the base class has loaded, so that the button stays hidden whatever the tree
    // held.
    set_hint_button_enabled(false);
}

}  // namespace orv::ho_game
