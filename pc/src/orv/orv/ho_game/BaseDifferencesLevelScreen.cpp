/*
 * Runs a puzzle in which marked pieces of a scene layer are dragged to points worked out from
 * their twin controls. Building the scene wraps each piece in a draggable carrier and records its
 * drop point, stacking anchor and hint pair; the saved state is applied after that. A drop, the
 * end of a hint's glide and a restore all settle a piece through `place_piece`, which counts down
 * the panel and may complete the level. The list of hint pairs doubles as the record of pieces not
 * yet placed, so each step checks it before counting a piece.
 */
#include "orv/ho_game/BaseDifferencesLevelScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MoveControlModifier.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterScope.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/MiniGameScene.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>

#include <cstdlib>

namespace orv::ho_game {

namespace {

constexpr float k_default_skip_time = 0.0f;        // no skip
constexpr int32_t k_help_rows = 8;                 // the whole items column
constexpr int32_t k_hit_margin = 5;                // pixels
constexpr float k_snap_distance_squared = 900.0f;  // 30 pixels
constexpr float k_completion_delay = 1.0f;         // seconds
constexpr float k_hint_glide = 2.0f;               // seconds
constexpr const char* k_hint_animation = "differences_hint";
constexpr const char* k_drop_sound = "statue_piece_2.wav";

// Reads the translation part of the control's local transform, so the result is relative to its
// parent.
BaseDifferencesLevelScreen::Position position_of(const user_interface::BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// The hint's colour pulse on `control`, not playing yet.
std::shared_ptr<base_game::AnimationInstance> hint_pulse(
    const std::shared_ptr<base_game::Animation>& animation,
    const std::shared_ptr<user_interface::BaseControl>& control) {
    auto pulse = std::make_shared<base_game::AnimationInstance>(animation);
    pulse->bind("control", control);
    // Limited to the colour channels, so the pulse leaves the position to the drag and the hint's
    // glide.
    pulse->channels = base_game::ch_colours;
    return pulse;
}

// Rewinds to the start, so a pulse that already ran plays again in full. A control that is not
// animated or has no instance is left alone.
void restart_pulse(user_interface::BaseControl& control) {
    auto* animated = dynamic_cast<base_game::AnimatedControl*>(&control);
    if (animated && animated->m_animation_instance) {
        animated->m_animation_instance->time = 0.0f;
        animated->m_animation_instance->playing = true;
    }
}

}  // namespace

ORV_TYPE_ID_DEFINE(BaseDifferencesLevelScreen)

BaseDifferencesLevelScreen::BaseDifferencesLevelScreen(user_interface::UserInterfaceContext* context,
                                                       const std::string& level_id,
                                                       const std::string& level_name, GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, level_name, game_screen, k_default_skip_time) {
    create_help_panel("help_differences", k_help_rows);
    set_hint_enabled(true);
    set_hint_button_enabled(true);
}

BaseDifferencesLevelScreen::~BaseDifferencesLevelScreen() = default;

void BaseDifferencesLevelScreen::build_differences_scene(const std::shared_ptr<base_game::Parameter>& state,
                                                         const std::string& music,
                                                         const std::string& layer_file, float offset) {
    music_name = music;
    SimpleGameLevelScreen::build_scene(state);
    // The level keeps the plane only as the scene's parent.
    const auto plane = add_scene_plane(*background_plane);
    scene = build_scene_layer(context(), *plane, layer_file, true);
    // Aligns the plane with the right edge: a screen 1024 wide and a plane 800 wide give x = 224.
    plane->set_position(width() - plane->width(), 0);
    build_pieces(*plane, offset);
    // Must come last: restoring places pieces through the carriers, drop points and hint pairs
    // that `build_pieces` fills.
    if (state)
        load_state(state);
}

void BaseDifferencesLevelScreen::build_pieces(user_interface::BaseControl& parent, float offset) {
    const auto hint_animation = base_game::get_animation(k_hint_animation);
    if (!hint_animation)
        throw Exception(MessageFormat(std::string("the animation \"") + k_hint_animation + "\" is missing"));

    for (const auto& control : scene->controls) {
        const std::string name = control->m_name;
        if (name.find('!') == std::string::npos) {
            control->disable();
            continue;
        }
        // The mark has to be the first character, since exactly one is cut off: "!cup_1" gives the
        // key "cup_1", which is also its twin's name. Carriers are keyed without the mark, drop
        // points and anchors with it.
        const std::string key = name.substr(1);
        const auto twin = scene->find_control(key);
        if (!twin)
            throw Exception(MessageFormat("the piece \"{0}\" has no twin \"{1}\" in its scene", name, key));

        const auto [carrier, anchor] = carry_in_plane(parent, control, name);
        stacking_anchors[name] = anchor;
        carrier->m_hit_margin = k_hit_margin;
        control->m_hit_margin = k_hit_margin;
        // Only a press on the piece's own picture starts a drag.
        carrier->m_pass_through = true;
        // A raw pointer, because the carrier owns these callbacks: a shared one would make it keep
        // itself alive.
        base_game::DraggingControl* raw = carrier.get();
        carrier->m_drag_started = [this, raw] { on_piece_drag_start(raw); };
        carrier->m_drag_ended = [this, raw] { on_piece_drop(raw); };
        // The target is the twin's place moved sideways: a twin at (120, 80) with an offset of 400
        // gives (520, 80).
        drop_points[name] = {position_of(*twin).x + offset, position_of(*twin).y};
        hint_candidates.emplace_back(control, twin);
        control->m_animation_instance = hint_pulse(hint_animation, control);
        twin->m_animation_instance = hint_pulse(hint_animation, twin);
        carriers[key] = carrier;
    }

    // `place_piece` looks the panel entry up by the same base name of the key, so both places must
    // derive it alike.
    for (const auto& [name, point] : drop_points)
        count_hidden_entry(*this, item_base_name(name.substr(1)));
}

void BaseDifferencesLevelScreen::on_piece_drag_start(base_game::DraggingControl* carrier) {
    // Kept so that a drop too far from the target can put the piece back.
    drag_start = position_of(*carrier);
    carrier->bring_to_front();
}

// Also called when a hint's glide ends. A near drop settles the piece, a far one returns it to
// where the drag began, and either way it goes back to its stacking place.
void BaseDifferencesLevelScreen::on_piece_drop(base_game::DraggingControl* carrier) {
    const std::string name = carrier->m_name;
    const auto point = drop_points.find(name);
    if (point != drop_points.end()) {
        const Position at = position_of(*carrier);
        const float dx = point->second.x - at.x;
        const float dy = point->second.y - at.y;
        // Squared distances avoid a root. An offset of (17, 24) gives 865 and snaps; (18, 24)
        // gives exactly 900 and does not.
        if (dx * dx + dy * dy < k_snap_distance_squared) {
            // Tested before placing, since `place_piece` takes the piece off the loose list; it
            // also keeps a key from being recorded twice.
            if (is_loose(name)) {
                placed_pieces.push_back(name.substr(1));
                place_piece(name.substr(1));
            }
        } else {
            carrier->set_position(drag_start.x, drag_start.y);
        }
    }
    restack(*carrier);
    base_game::play_sound_effect(base_game::sound_effects_volume(), k_drop_sound);
}

// Does not add the key to `placed_pieces`; the callers do that. An unknown key is ignored, and
// `after_show` is handed on to the delayed completion.
void BaseDifferencesLevelScreen::place_piece(const std::string& key, bool after_show) {
    const auto found = carriers.find(key);
    if (found == carriers.end())
        return;
    base_game::DraggingControl& carrier = *found->second;
    const std::string name = carrier.m_name;
    // A piece placed once must not be counted again: the panel would run out early.
    const auto candidate = std::find_if(hint_candidates.begin(), hint_candidates.end(),
                                        [&](const auto& pair) { return pair.first->m_name == name; });
    if (candidate == hint_candidates.end())
        return;
    hint_candidates.erase(candidate);
    const Position& to = drop_points.at(name);
    carrier.set_position(to.x, to.y);
    // A placed piece can no longer be picked up.
    carrier.disable();
    if (const auto item = items_panel->find_item(item_base_name(key)))
        items_panel->item_found(nullptr, item);
    if (items_panel->all_found()) {
        set_hint_enabled(false);
        set_hint_button_enabled(false);
        complete_level_after(k_completion_delay, after_show);
    }
}

bool BaseDifferencesLevelScreen::show_hint() {
    if (hint_candidates.empty())
        return false;
    auto pick = hint_candidates.begin();
    // The remainder stays in range because the empty list has returned already: with 3 pairs, a
    // draw of 7 picks index 1.
    std::advance(pick, std::rand() % static_cast<int>(hint_candidates.size()));
    const auto& [piece, twin] = *pick;
    restart_pulse(*piece);
    restart_pulse(*twin);

    const std::string name = piece->m_name;
    base_game::DraggingControl* carrier = carriers.at(name.substr(1)).get();
    // Keeps the player from grabbing the piece while it glides.
    carrier->disable();
    carrier->bring_to_front();
    // Lets a save made during the glide name this piece, so that a restore can finish the move.
    hinted_item = name;
    const Position& to = drop_points.at(name);
    hint_move = std::make_shared<base_game::MoveControlModifier>(
        carrier, to, k_hint_glide, [this, carrier] { on_hint_move_done(carrier); });
    // The map would leave while the last piece is still on its way.
    if (hint_candidates.size() == 1 && map_button)
        map_button->disable();
    // Off until the glide ends: there is one `hint_move`, and a second hint would replace it and
    // leave the first piece disabled halfway.
    set_hint_enabled(false);
    return true;
}

void BaseDifferencesLevelScreen::on_hint_move_done(base_game::DraggingControl* carrier) {
    hinted_item.clear();
    // Comes before the drop, because placing the last piece switches hints off; the other way
    // round they would be on again.
    set_hint_enabled(true);
    on_piece_drop(carrier);
    restack(*carrier);
}

void BaseDifferencesLevelScreen::on_update(float dt) {
    SimpleGameLevelScreen::on_update(dt);
    if (hint_move)
        hint_move->update(dt);
}

std::shared_ptr<base_game::Parameter> BaseDifferencesLevelScreen::save_state() const {
    auto state = SimpleGameLevelScreen::save_state();
    base_game::ParameterStack stack(state);
    // The node's value is the number of keys and its children are the keys in the order placed:
    // two pieces give 2 and two "piece" strings.
    stack.push_int("placed_pieces", static_cast<int32_t>(placed_pieces.size()));
    for (const std::string& key : placed_pieces)
        stack.add_string("piece", key);
    stack.pop();
    // Saved with its mark, unlike the placed keys; empty when no hint is gliding.
    stack.push_string("hinted_item", hinted_item);
    stack.pop();
    return state;
}

void BaseDifferencesLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    // Pieces restored all placed end the level once it is shown, not while it still slides in.
    for (const std::string& key : read_name_list(state, "placed_pieces")) {
        // A key saved twice would count its piece, and complete the level, twice.
        const auto carrier = carriers.find(key);
        // Skips keys that the scene does not have. The looseness test needs the marked name, hence
        // the carrier's own.
        if (carrier == carriers.end() || !is_loose(carrier->second->m_name))
            continue;
        placed_pieces.push_back(key);
        place_piece(key, true);
    }
    base_game::ParameterStack stack(state);
    hinted_item = stack.read_string("hinted_item");
    if (!hinted_item.empty()) {
        // The piece was on its way to its place: it arrives at once.
        set_hint_enabled(true);
        // Cuts the mark off to get the carrier's key; the name is known not to be empty here.
        const std::string key = hinted_item.substr(1);
        if (carriers.count(key) && is_loose(hinted_item)) {
            place_piece(key, true);
            placed_pieces.push_back(key);
        }
    }
    // No glide is running after a restore, so a later save must not name one.
    hinted_item.clear();
}

// Undoes `bring_to_front` by moving the carrier to just after its anchor among the parent's
// children. Without an anchor or a parent the order stays as it is.
void BaseDifferencesLevelScreen::restack(base_game::DraggingControl& carrier) {
    const auto anchor = stacking_anchors.find(carrier.m_name);
    if (anchor != stacking_anchors.end() && carrier.parent())
        carrier.parent()->move_child_after(anchor->second, &carrier);
}

// Expects the marked name; false for a placed piece as well as for an unknown one.
bool BaseDifferencesLevelScreen::is_loose(const std::string& name) const {
    return std::any_of(hint_candidates.begin(), hint_candidates.end(),
                       [&](const auto& pair) { return pair.first->m_name == name; });
}

}  // namespace orv::ho_game
