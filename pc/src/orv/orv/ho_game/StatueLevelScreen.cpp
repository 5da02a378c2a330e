/*
 * Builds the statue scene from its layer file and runs the dragging of its pieces. `build_scene`
 * pairs each bracketed picture with its loose and held pictures and puts those two into a dragging
 * carrier. The maps are keyed by the piece name, which the carrier also bears, so the drag
 * callbacks find their piece through it. A successful drop and a restore both end in
 * `place_piece`, which counts the piece in the items panel and schedules the completion. Beyond
 * the base state, only the ordered list of placed names is saved.
 */
#include "orv/ho_game/StatueLevelScreen.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/MiniGameScene.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>

#include <cmath>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "statue_level_0";
constexpr const char* k_layer_name = "statue_level";
constexpr const char* k_item_name = "piece";
constexpr float k_default_skip_time = 60.0f;
constexpr float k_snap_distance_squared = 900.0f;  // 30 pixels
constexpr float k_fade_distance = 100.0f;          // pixels carried until only the held picture shows
constexpr float k_completion_delay = 1.0f;         // seconds
const char* const k_particle_layers[] = {"statue_particles_0", "statue_particles_1"};

using Colour = user_interface::BaseControl::Colour;

// The translation part of the local transform, so the result is relative to the control's parent.
StatueLevelScreen::Position position_of(const user_interface::BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// Replaces the whole colour, so a tint the control had before turns white.
void set_alpha(user_interface::BaseControl& control, float alpha) {
    control.m_colour = Colour(1, 1, 1, alpha);
    control.update_world_colours();
}

}  // namespace

ORV_TYPE_ID_DEFINE(StatueLevelScreen)

StatueLevelScreen::StatueLevelScreen(user_interface::UserInterfaceContext* context,
                                     const std::string& level_id, GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, k_level_name, game_screen, k_default_skip_time) {
    set_up_without_hints(*this, "help_statue");
}

StatueLevelScreen::~StatueLevelScreen() = default;

void StatueLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    music_name = "paintings_0.ogg";
    SimpleGameLevelScreen::build_scene(state);

    plane = add_scene_plane(*background_plane);
    const auto layer = build_scene_layer(context(), *plane, k_layer_name, true);
    plane->set_position(width() - plane->width(), 0);
    lights = required_control(*layer, k_layer_name, "$lights");

    // Both tables serve only this build: prerequisites are written as ids, while everything kept
    // afterwards is keyed by name.
    std::map<std::string, StatuePieceName> names;      // by piece name
    std::map<std::string, StatuePiece*> pieces_by_id;  // the build's id table
    for (const auto& control : layer->controls) {
        const std::string& control_name = control->m_name;
        // Tested before the "[", so a name that holds both marks is decoration and is never parsed
        // as a piece.
        if (control_name.find('$') != std::string::npos) {
            control->disable();
            continue;
        }
        // The loose and held pictures carry no bracket; they are fetched by name when their placed
        // picture comes up.
        if (control_name.find('[') == std::string::npos)
            continue;
        control->m_visible = false;
        StatuePieceName parsed = parse_statue_piece_name(control_name);
        const std::string& name = parsed.name;
        if (pieces.count(name))
            throw Exception(
                MessageFormat("the layer file \"{0}\" places the piece \"{1}\" twice", k_layer_name, name));
        const auto picture = required_control(*layer, k_layer_name, name);
        const auto held = required_control(*layer, k_layer_name, "#" + name);

        // The carrier takes over the loose picture's position, and both pictures become relative
        // to it. With the loose picture at (300, 200) and the held one at (310, 190), the carrier
        // goes to (300, 200), the loose picture to (0, 0) and the held one to (10, -10). Both
        // positions have to be read before their picture is moved.
        const Position at = position_of(*picture);
        auto carrier = std::make_shared<base_game::DraggingControl>(context(), picture->m_name);
        carrier->set_position(at.x, at.y);
        carrier->set_size(picture->width(), picture->height());
        plane->add_child(carrier);
        const Position held_at = position_of(*held);
        held->set_position(held_at.x - at.x, held_at.y - at.y);
        picture->set_position(0, 0);
        picture->remove_from_parent();
        held->remove_from_parent();
        carrier->add_child(picture);
        carrier->add_child(held);
        held->m_visible = false;
        // The callbacks are stored in the carrier itself, so capturing the shared pointer would
        // make a cycle that keeps the carrier alive for good.
        base_game::DraggingControl* raw = carrier.get();
        carrier->m_drag_started = [this, raw] { on_piece_drag_start(raw); };
        carrier->m_drag_ended = [this, raw] { on_piece_drop(raw); };
        carrier->m_dragged = [this, raw] { on_piece_drag_move(raw); };

        // Asked only after the loose and held pictures have left the plane, so neither of them can
        // become the anchor. The carrier then goes between the anchor and the placed picture.
        const auto anchor = plane->previous_child(control.get());
        order_anchors[name] = anchor;
        plane->move_child_after(anchor.get(), carrier.get());
        drag_controls[name] = carrier;

        auto piece = std::make_shared<StatuePiece>();
        piece->placed_picture = control;
        piece->picture = picture;
        pieces[name] = piece;
        // The raw pointers here and in `prerequisites` stay valid as long as `pieces` holds the
        // objects.
        pieces_by_id[parsed.id] = piece.get();
        held_pictures[name] = held;
        names[name] = std::move(parsed);
    }

    // A second pass, because a piece may require one that stands later in the layer. Every piece
    // is counted under the same item name, which `place_piece` looks up again.
    for (const auto& [name, piece] : pieces) {
        count_hidden_entry(*this, k_item_name);
        for (const std::string& id : names[name].prerequisites) {
            const auto prerequisite = pieces_by_id.find(id);
            if (prerequisite != pieces_by_id.end())
                piece->prerequisites.push_back(prerequisite->second);
        }
    }

    for (const char* particles_name : k_particle_layers) {
        auto particles = std::make_shared<base_game::AnimatedControl>(context(), "particles");
        plane->add_child(particles);
        particles->disable();
        particles->set_size(plane->width(), plane->height());
        const auto particle_layer = build_scene_layer(context(), *particles, particles_name, false);
        const auto animation = base_game::get_animation(particles_name);
        if (!animation)
            throw Exception(
                MessageFormat(std::string("the animation \"") + particles_name + "\" is missing"));
        auto instance = std::make_shared<base_game::AnimationInstance>(animation);
        for (const auto& control : particle_layer->controls)
            instance->bind(control->m_name, control);
        instance->end_time = -1.0f;
        instance->playing = true;
        base_game::AnimationInstance* looping = instance.get();
        // The instance owns this callback, so it captures a raw pointer to itself for the same
        // reason as the carriers do.
        instance->on_finished = [looping] { looping->restart(); };
        particles->m_animation_instance = instance;
    }

    // Comes last: restoring looks up the pieces, reads their prerequisites and takes items off the
    // panel, all of which are set up above.
    if (state)
        load_state(state);
}

void StatueLevelScreen::on_piece_drag_start(base_game::DraggingControl* carrier) {
    // Serves twice: as the zero point of the fade while dragging, and as the place to return to
    // after a failed drop.
    drag_start = position_of(*carrier);
    // Puts the carrier in the last slot before the lights, past the other pieces in the child
    // order.
    plane->move_child_after(plane->previous_child(lights.get()).get(), carrier);
    const auto held = held_pictures.find(carrier->m_name);
    if (held != held_pictures.end()) {
        held->second->m_visible = true;
        // Made visible but fully transparent, so it does not pop up at once; the move callback
        // raises its alpha.
        set_alpha(*held->second, 0.0f);
    }
}

void StatueLevelScreen::on_piece_drag_move(base_game::DraggingControl* carrier) {
    const Position at = position_of(*carrier);
    const float dx = at.x - drag_start.x;
    const float dy = at.y - drag_start.y;
    // The fade depends on the distance from the start, not on time, so carrying the piece back
    // undoes it. At 30 pixels across and 40 down the distance is 50, and both pictures get alpha
    // 0.5; from 100 pixels on the value stays at 1.
    const float a = std::min(std::sqrt(dx * dx + dy * dy) / k_fade_distance, 1.0f);
    const auto piece = pieces.find(carrier->m_name);
    const auto held = held_pictures.find(carrier->m_name);
    if (piece == pieces.end() || held == held_pictures.end())
        return;
    set_alpha(*piece->second->picture, 1.0f - a);
    set_alpha(*held->second, a);
}

void StatueLevelScreen::on_piece_drop(base_game::DraggingControl* carrier) {
    const std::string name = carrier->m_name;
    const auto found = pieces.find(name);
    const auto held = held_pictures.find(name);
    if (found != pieces.end() && held != held_pictures.end()) {
        StatuePiece& piece = *found->second;
        // The look and the child order are reset whether the piece locks or not, so that a
        // returned piece is ready for the next drag.
        held->second->m_visible = false;
        set_alpha(*piece.picture, 1.0f);
        plane->move_child_after(order_anchors[name].get(), carrier);

        const Position at = position_of(*carrier);
        const Position offset = position_of(*held->second);
        const Position place = position_of(*piece.placed_picture);
        // The held picture is what gets compared, so its offset in the carrier is added. With the
        // carrier at (100, 50), the offset (10, -10) and the place at (130, 60), both differences
        // are 20; the sum of squares is 800, below 900, so the piece is near enough. Exactly 30
        // pixels is not.
        const float dx = place.x - (at.x + offset.x);
        const float dy = place.y - (at.y + offset.y);
        // True for an empty list, so a piece without prerequisites can be placed at any time.
        const bool ready = std::all_of(piece.prerequisites.begin(), piece.prerequisites.end(),
                                       [](const StatuePiece* p) { return p->placed; });
        if (dx * dx + dy * dy < k_snap_distance_squared && ready) {
            piece.placed = true;
            placed_pieces.push_back(name);
            place_piece(name);
        } else {
            carrier->set_position(drag_start.x, drag_start.y);
        }
    }
    // Outside the branches, so a piece that goes back makes the same sound as one that locks.
    base_game::play_sound_effect(base_game::sound_effects_volume(), "statue_piece_4.wav");
}

// Leaves `placed` and `placed_pieces` alone; both callers update them before the call.
void StatueLevelScreen::place_piece(const std::string& name, bool after_show) {
    const auto carrier = drag_controls.find(name);
    const auto piece = pieces.find(name);
    if (carrier == drag_controls.end() || piece == pieces.end())
        return;
    carrier->second->m_visible = false;
    piece->second->placed_picture->m_visible = true;
    if (const auto item = items_panel->find_item(k_item_name))
        items_panel->item_found(nullptr, item);
    if (items_panel->all_found())
        complete_level_after(k_completion_delay, after_show);
}

std::shared_ptr<base_game::Parameter> StatueLevelScreen::save_state() const {
    auto state = SimpleGameLevelScreen::save_state();
    add_name_list(state, "placed_pieces", "piece", placed_pieces);
    return state;
}

void StatueLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    for (const std::string& name : read_name_list(state, "placed_pieces")) {
        const auto found = pieces.find(name);
        // A piece listed twice would be counted, and completed, twice.
        if (found == pieces.end() ||
            std::find(placed_pieces.begin(), placed_pieces.end(), name) != placed_pieces.end())
            continue;
        StatuePiece& piece = *found->second;
        placed_pieces.push_back(name);
        // The list is saved in placement order, so the prerequisites of a piece come ahead of it
        // and have been restored by the time they are tested here.
        piece.placed = std::all_of(piece.prerequisites.begin(), piece.prerequisites.end(),
                                   [](const StatuePiece* p) { return p->placed; });
        // A statue restored whole ends once it is shown, not while it still slides in.
        place_piece(name, true);
    }
    // The level is set up without hints, so the button is turned off whatever the base
    // `load_state` did to it.
    set_hint_button_enabled(false);
}

}  // namespace orv::ho_game
