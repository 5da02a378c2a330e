#include "orv/ho_game/BasePuzzleLevelScreen.h"

#include "orv/base_game/CallbackAction.h"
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

// A saved count, never more than the children actually present (nor below 0).
std::size_t saved_count(const Parameter& node) {
    const int count = std::atoi(node.value().c_str());
    return std::min(static_cast<std::size_t>(std::max(count, 0)), node.parameters().size());
}

float saved_float(const Parameter& node, const std::string& name) {
    const auto child = node.find_child(name);
    return child ? static_cast<float>(std::atof(child->value().c_str())) : 0.0f;
}

}  // namespace

BasePuzzleLevelScreen::BasePuzzleLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                             const std::string& level_name, GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, level_name, game_screen, 0.0f) {
    set_hint_enabled(false);
    set_hint_button_enabled(false);
}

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
    background_plane = std::make_shared<user_interface::BaseControl>("background plane", context());
    SimpleGameLevelScreen::background_plane->add_child(background_plane);
    add_table_layer(*background_plane, layer_file, level_name);
}

void BasePuzzleLevelScreen::build_pieces(const std::string& layer_file) {
    PieceSheet sheet = build_piece_sheet(*background_plane, layer_file, level_name);
    for (const auto& group : sheet.groups)
        bind_group_callbacks(*this, *group);
    photos[layer_file] = std::move(sheet.groups);
}

void BasePuzzleLevelScreen::scatter_groups(float spacing) {
    PhotoPiecesLayers all;
    for (const auto& [sheet, groups] : photos)
        all.insert(all.end(), groups.begin(), groups.end());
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
    const auto sheet = std::find_if(photos.begin(), photos.end(), [&](const auto& entry) {
        return std::any_of(entry.second.begin(), entry.second.end(),
                           [&](const auto& candidate) { return candidate.get() == &group; });
    });
    if (sheet == photos.end() || sheet->second.size() == 1)
        return;
    if (join_dropped_group(sheet->second, group) > 0)
        base_game::play_sound_effect(base_game::sound_effects_volume(), "paper_piece_0.ogg");
    check_completion();
}

void BasePuzzleLevelScreen::check_completion(bool after_show) {
    const bool whole =
        std::all_of(photos.begin(), photos.end(), [](const auto& entry) { return entry.second.size() <= 1; });
    if (!whole)
        return;
    auto complete = std::make_shared<base_game::CallbackAction>([this] { complete_level(); });
    if (after_show)
        add_action_after_show(complete, k_completion_delay);
    else
        add_action(complete, k_completion_delay);
}

std::shared_ptr<PhotoPiecesLayer> BasePuzzleLevelScreen::find_group_with_piece(const std::string& layer_file,
                                                                               const std::string& key) {
    const auto sheet = photos.find(layer_file);
    if (sheet == photos.end())
        return nullptr;
    for (const auto& group : sheet->second)
        if (find_piece_in_layer(key, group->pieces))
            return group;
    return nullptr;
}

std::shared_ptr<base_game::Parameter> BasePuzzleLevelScreen::save_state() const {
    std::shared_ptr<Parameter> root = SimpleGameLevelScreen::save_state();
    base_game::ParameterStack stack(root);
    stack.push_int("photos", static_cast<int32_t>(photos.size()));
    for (const auto& [sheet, groups] : photos) {
        stack.push_string("photo_name", sheet);
        stack.push_int("layers_count", static_cast<int32_t>(groups.size()));
        for (const auto& group : groups) {
            stack.push_string("layer_name", group->m_name);
            stack.add_float("x", group->local_transform().e41);
            stack.add_float("y", group->local_transform().e42);
            stack.push_int("pieces_count", static_cast<int32_t>(group->pieces.size()));
            for (const auto& piece : group->pieces)
                stack.add_string("piece_id", piece->name);
            stack.pop();
            stack.pop();
        }
        stack.pop();
        stack.pop();
    }
    stack.pop();
    return root;
}

void BasePuzzleLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    const std::shared_ptr<Parameter> sheets = state ? state->find_child("photos") : nullptr;
    if (sheets) {
        for (std::size_t i = 0; i < saved_count(*sheets); ++i) {
            const Parameter& sheet_node = *sheets->parameters()[i];
            const std::string& sheet = sheet_node.value();
            const auto known = photos.find(sheet);
            const std::shared_ptr<Parameter> group_nodes = sheet_node.find_child("layers_count");
            if (known == photos.end() || !group_nodes)
                continue;
            PhotoPiecesLayers& groups = known->second;
            for (std::size_t j = 0; j < saved_count(*group_nodes); ++j) {
                const Parameter& group_node = *group_nodes->parameters()[j];
                const auto target = std::find_if(groups.begin(), groups.end(), [&](const auto& group) {
                    return group->m_name == group_node.value();
                });
                if (target == groups.end())
                    continue;
                const std::shared_ptr<PhotoPiecesLayer> into = *target;
                into->set_position(saved_float(group_node, "x"), saved_float(group_node, "y"));
                const std::shared_ptr<Parameter> piece_nodes = group_node.find_child("pieces_count");
                if (!piece_nodes)
                    continue;
                for (std::size_t k = 0; k < saved_count(*piece_nodes); ++k) {
                    const std::string& key = piece_nodes->parameters()[k]->value();
                    const std::shared_ptr<PhotoPiecesLayer> from = find_group_with_piece(sheet, key);
                    if (!from || from == into)
                        continue;
                    const std::shared_ptr<PhotoPiece> piece = find_piece_in_layer(key, from->pieces);
                    from->pieces.erase(std::find(from->pieces.begin(), from->pieces.end(), piece));
                    piece->control->remove_from_parent();
                    into->add_piece(piece);
                    // A group that still holds pieces stays: only an emptied one leaves the table.
                    if (from->pieces.empty()) {
                        from->remove_from_parent();
                        groups.erase(std::find(groups.begin(), groups.end(), from));
                    }
                }
            }
        }
    }
    set_hint_button_enabled(false);
}

}  // namespace orv::ho_game
