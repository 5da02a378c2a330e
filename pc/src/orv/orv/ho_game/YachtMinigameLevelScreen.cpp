/*
 * Runs a drag puzzle from a layer file and saves which pieces are placed. build_scene wraps each
 * piece's picture in a draggable carrier and notes where it started and where it belongs. A drop
 * ends in on_piece_drop, which either sends the carrier home or calls place_piece; that fills the
 * piece's slot and asks check_complete whether the rest are filled too. load_state goes through
 * the same place_piece, with the ending put off until the level is shown.
 */
#include "orv/ho_game/YachtMinigameLevelScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/MiniGameScene.h"
#include "orv/low_level_logic/Exception.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "yacht_minigame";
constexpr float k_default_skip_time = 60.0f;
constexpr float k_snap_distance_squared = 900.0f;  // 30 pixels
constexpr float k_completion_delay = 4.0f;         // seconds, the end animation plays meanwhile

}  // namespace

ORV_TYPE_ID_DEFINE(YachtMinigameLevelScreen)

YachtMinigameLevelScreen::YachtMinigameLevelScreen(user_interface::UserInterfaceContext* context,
                                                   const std::string& level_id, GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, k_level_name, game_screen, k_default_skip_time) {
    set_up_without_hints(*this, "help_map");
}

YachtMinigameLevelScreen::~YachtMinigameLevelScreen() = default;

void YachtMinigameLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    music_name = "rain_0.ogg";
    SimpleGameLevelScreen::build_scene(state);

    plane = add_plane_on_leather(*this);
    const auto layer = build_scene_layer(context(), *plane, k_level_name, true);

    for (const auto& control : layer->controls) {
        const std::string& name = control->m_name;
        if (name.find('$') != std::string::npos) {
            control->disable();
        } else if (name.find('!') != std::string::npos) {
            // The key is the name less its first character, so the mark has to lead: "!sail" and
            // "#sail" both give "sail", which is how a piece finds its outline.
            const std::string key = name.substr(1);
            const Position at{control->local_transform().e41, control->local_transform().e42};
            start_positions[key] = at;
            auto piece = std::make_shared<base_game::DraggingControl>(context(), key);
            piece->set_position(at.x, at.y);
            piece->set_size(control->width(), control->height());
            // Read while the control still stands in the plane, since its neighbour cannot be
            // found once it is removed. The drop callback keeps this raw pointer, so the neighbour
            // must live as long as the piece can be dragged.
            user_interface::BaseControl* predecessor = plane->previous_child(control.get()).get();
            // The picture, with its mask, is what the player grabs; the carrier moves it.
            control->remove_from_parent();
            // The carrier has taken over the picture's position, so the picture goes to the
            // carrier's origin; a picture at (200, 150) would otherwise show at (400, 300).
            control->set_position(0, 0);
            piece->add_child(control);
            // The callbacks live in the piece itself: a shared pointer captured there would keep
            // the piece alive for good.
            base_game::DraggingControl* carrier = piece.get();
            piece->m_drag_started = [this, carrier] { on_piece_drag_start(carrier); };
            piece->m_drag_ended = [this, carrier, predecessor] { on_piece_drop(carrier, predecessor); };
            plane->add_child(piece);
            plane->move_child_after(predecessor, piece.get());
            pieces[key] = piece;
            // An empty slot marks a piece still to be placed; check_complete walks the slots, so a
            // piece without an entry would not be waited for.
            slots[key] = nullptr;
        } else if (name.find('#') != std::string::npos) {
            control->m_visible = false;
            targets[name.substr(1)] = {control->local_transform().e41, control->local_transform().e42};
        }
    }

    const auto animation = base_game::get_animation(k_level_name);
    if (!animation)
        throw Exception(MessageFormat(std::string("the animation \"") + k_level_name + "\" is missing"));
    auto level_end = std::make_shared<base_game::AnimationInstance>(animation);
    for (const auto& control : layer->controls)
        level_end->bind(control->m_name, control);
    level_end->apply_at(-1.0f);
    add_animation("level_end", level_end);

    // Last, because restoring places pieces at once and needs the carriers, slots and targets
    // complete.
    if (state)
        load_state(state);
}

void YachtMinigameLevelScreen::on_piece_drag_start(base_game::DraggingControl* piece) {
    piece->bring_to_front();
}

void YachtMinigameLevelScreen::on_piece_drop(base_game::DraggingControl* piece,
                                             user_interface::BaseControl* predecessor) {
    base_game::play_sound_effect(base_game::sound_effects_volume(), "paper_piece_0.ogg");
    const std::string key = piece->m_name;
    const auto target = targets.find(key);
    const Position to = target != targets.end() ? target->second : Position{0, 0};
    const float dx = to.x - piece->local_transform().e41;
    const float dy = to.y - piece->local_transform().e42;
    // Squared distances spare a square root. A drop 20 pixels off both ways gives 400 + 400 = 800
    // and snaps; 25 both ways gives 1250 and goes home, as does one exactly 30 away, the test
    // being strict.
    if (dx * dx + dy * dy < k_snap_distance_squared) {
        // Undoes the lift of on_piece_drag_start, so the locked piece returns to its own depth.
        plane->move_child_after(predecessor, piece);
        place_piece(key);
    } else {
        const Position& home = start_positions[key];
        piece->set_position(home.x, home.y);
    }
}

void YachtMinigameLevelScreen::place_piece(const std::string& key, bool after_show) {
    const auto found = pieces.find(key);
    if (found == pieces.end())
        return;
    const auto target = targets.find(key);
    const Position to = target != targets.end() ? target->second : Position{0, 0};
    found->second->set_position(to.x, to.y);
    found->second->disable();
    // Filled before the test for the end, which would otherwise miss the piece that finishes the
    // chart.
    slots[key] = found->second;
    check_complete(after_show);
}

void YachtMinigameLevelScreen::check_complete(bool after_show) {
    for (const auto& [key, slot] : slots)
        if (!slot || slot->m_name != key)
            return;
    for (const auto& [key, piece] : pieces)
        piece->disable();
    const auto sail = [this] {
        if (const auto level_end = find_animation("level_end")) {
            level_end->end_time = -1.0f;
            level_end->playing = true;
        }
    };
    // The yacht sails through the whole delay: restored, it waits for the show with the end.
    if (after_show)
        add_action_after_show(std::make_shared<base_game::CallbackAction>(sail), 0.0f);
    else
        sail();
    complete_level_after(k_completion_delay, after_show);
}

std::shared_ptr<base_game::Parameter> YachtMinigameLevelScreen::save_state() const {
    auto state = SimpleGameLevelScreen::save_state();
    // Only placed pieces are listed; a loose one comes back at its place from the layer file.
    std::vector<std::string> filled;
    for (const auto& [key, slot] : slots)
        if (slot)
            filled.push_back(slot->m_name);
    add_name_list(state, "slots", "slot", filled);
    return state;
}

void YachtMinigameLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    for (const std::string& key : read_name_list(state, "slots")) {
        // A piece listed twice would run the completion twice.
        const auto slot = slots.find(key);
        if (slot != slots.end() && !slot->second)
            place_piece(key, true);
    }
    set_hint_button_enabled(false);
}

}  // namespace orv::ho_game
