/*
 * Runs a puzzle in which named cards are dragged onto named places and a placed card's ink is
 * copied into the letter's blanks. build_scene sorts the layer's controls by the mark in their
 * names into maps that share their keys, checks that those maps match, and only then restores a
 * saved state. A drop frees the card's old place, then place_piece fills the new one, redraws its
 * ink and calls check_complete. load_state goes through place_piece too, so slots, card positions
 * and ink are kept in step on both paths.
 */
#include "orv/ho_game/LetterLevelScreen.h"

#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterScope.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/ho_game/MiniGameScene.h"
#include "orv/low_level_logic/Exception.h"

#include <set>

namespace orv::ho_game {

namespace {

constexpr const char* k_layer_file = "letter_level";
constexpr const char* k_level_name = "letter_level_0";
constexpr float k_default_skip_time = 0.0f;
constexpr float k_plane_x = 200.0f;
constexpr float k_plane_y = 0.0f;
constexpr float k_snap_distance_squared = 900.0f;  // 30 pixels
constexpr float k_ink_offset = 3.0f;               // the ink stands this far left of and above its blank
constexpr float k_completion_delay = 1.0f;

bool has(const std::string& name, char mark) {
    return name.find(mark) != std::string::npos;
}

// Reads the translation of the local transform, so the result is relative to the control's parent.
LetterLevelScreen::Position position_of(const user_interface::BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// The first name of `names` that `other` lacks, or empty.
template <class A, class B>
std::string first_missing(const std::map<std::string, A>& names, const std::map<std::string, B>& other) {
    for (const auto& [name, value] : names)
        if (!other.count(name))
            return name;
    return {};
}

}  // namespace

ORV_TYPE_ID_DEFINE(LetterLevelScreen)

LetterLevelScreen::LetterLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                     GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, k_level_name, game_screen, k_default_skip_time) {
    set_up_without_hints(*this, "help_letter");
}

LetterLevelScreen::~LetterLevelScreen() = default;

void LetterLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    music_name = "rain_0.ogg";
    SimpleGameLevelScreen::build_scene(state);

    plane = add_scene_plane(*background_plane);
    const auto layer = build_scene_layer(context(), *plane, k_layer_file, true);
    // Set before the loop, because each ink overlay copies the plane's position.
    plane->set_position_rounded(k_plane_x, k_plane_y);

    // The order of the tests matters: a name with both "$" and "!" is decoration, and the space is
    // tested before "-" and "#".
    for (const auto& control : layer->controls) {
        const std::string& name = control->m_name;
        if (has(name, '$')) {
            control->disable();
        } else if (has(name, '!')) {
            const std::string key = name.substr(1);
            // The ink of this card's place is drawn over the level menu and the help panel.
            auto overlay_layer = std::make_shared<user_interface::BaseControl>(name, context());
            // The overlay has the plane's position and size, so a blank's coordinates in the plane
            // serve for the ink copy unchanged.
            overlay_layer->set_position(plane->local_transform().e41, plane->local_transform().e42);
            overlay_layer->set_size(plane->width(), plane->height());
            overlay_layer->disable();
            add_child(overlay_layer);
            overlay_layers[key] = overlay_layer;
            start_positions[key] = position_of(*control);
            auto [piece, predecessor] = carry_in_plane(*plane, control, key);
            base_game::DraggingControl* carrier = piece.get();
            user_interface::BaseControl* anchor = predecessor;
            // The callbacks are stored in the piece itself, so they capture raw pointers; a shared
            // pointer to the piece would keep it alive for good.
            piece->m_drag_started = [this, carrier] { on_piece_drag_start(carrier); };
            piece->m_drag_ended = [this, carrier, anchor] { on_piece_drop(carrier, anchor); };
            pieces[key] = piece;
            // Every card gets a slot entry, empty at first; once the checks below pass, these keys
            // are also the names of all places.
            slots[key] = nullptr;
        } else if (const auto blank = name.find(' '); blank != std::string::npos) {
            control->disable();
            // "rain 2" has its space at index 4, so it becomes a blank of place "rain"; a place
            // may have several.
            decorations[name.substr(0, blank)].push_back(control);
        } else if (has(name, '-')) {
            control->m_visible = false;
            overlays[name.substr(1)] = control;
        } else if (has(name, '#')) {
            control->m_visible = false;
            slot_positions[name.substr(1)] = position_of(*control);
        }
    }

    // A card that can never lie right, or a place that no card fits, would leave the letter
    // unwinnable; a card without ink would have nothing to write into the blanks.
    auto refuse = [](const std::string& has_one, const std::string& lacks) {
        throw Exception(MessageFormat("the layer file \"{0}\" has \"{1}\" but no \"{2}\"", k_layer_file, has_one, lacks));
    };
    // Cards and marks are checked both ways, so afterwards their key sets are equal and the at()
    // lookups by card or place name find an entry. Cards "a" and "b" with a mark only for "a"
    // raise an exception naming "!b" and "#b".
    if (const std::string name = first_missing(pieces, slot_positions); !name.empty())
        refuse("!" + name, "#" + name);
    if (const std::string name = first_missing(slot_positions, pieces); !name.empty())
        refuse("#" + name, "!" + name);
    if (const std::string name = first_missing(pieces, overlays); !name.empty())
        refuse("!" + name, "-" + name);

    if (state)
        load_state(state);
}

void LetterLevelScreen::on_piece_drag_start(base_game::DraggingControl* piece) {
    piece->bring_to_front();
}

void LetterLevelScreen::on_piece_drop(base_game::DraggingControl* piece, user_interface::BaseControl* predecessor) {
    base_game::play_sound_effect(base_game::sound_effects_volume(), "paper_piece_0.ogg");
    // The card leaves its old place before a new one is sought, or it would occupy two places at
    // once; the old place's ink goes with it.
    for (auto& [slot, occupant] : slots) {
        if (occupant.get() == piece) {
            occupant.reset();
            overlay_layers.at(slot)->remove_all_children();
        }
    }
    const Position at = position_of(*piece);
    for (const auto& [slot, mark] : slot_positions) {
        const float dx = mark.x - at.x;
        const float dy = mark.y - at.y;
        // Comparing squares saves the root. A card 18 and 24 pixels off gives 324 + 576 = 900,
        // which is not below the limit, so this mark does not take it.
        if (dx * dx + dy * dy < k_snap_distance_squared) {
            plane->move_child_after(predecessor, piece);
            place_piece(slot, piece->m_name);
            return;
        }
    }
    const Position& home = start_positions.at(piece->m_name);
    piece->set_position(home.x, home.y);
}

void LetterLevelScreen::place_piece(const std::string& slot, const std::string& piece_name, bool after_show) {
    const auto& piece = pieces.at(piece_name);
    const Position& mark = slot_positions.at(slot);
    piece->set_position(mark.x, mark.y);
    auto& occupant = slots[slot];
    // The test against `piece` keeps a card that is placed again where it lies from being sent
    // home.
    if (occupant && occupant != piece) {
        const Position& home = start_positions.at(occupant->m_name);
        occupant->set_position(home.x, home.y);
    }
    occupant = piece;

    const auto& ink_layer = overlay_layers.at(slot);
    ink_layer->remove_all_children();
    const auto& ink = overlays.at(piece_name);
    for (const auto& blank : decorations[slot]) {
        // The original ink stays hidden as the template and only its clones are made visible. A
        // blank at (120, 80) gets its ink at (117, 77).
        auto copy = ink->clone();
        copy->m_visible = true;
        const Position at = position_of(*blank);
        copy->set_position(at.x - k_ink_offset, at.y - k_ink_offset);
        ink_layer->add_child(copy);
    }
    check_complete(after_show);
}

void LetterLevelScreen::check_complete(bool after_show) {
    for (const auto& [slot, occupant] : slots)
        if (!occupant || occupant->m_name != slot)
            return;
    // The cards lock before the delay starts, so none can be moved out while the completion is
    // pending.
    for (const auto& [name, piece] : pieces)
        piece->disable();
    complete_level_after(k_completion_delay, after_show);
}

std::shared_ptr<base_game::Parameter> LetterLevelScreen::save_state() const {
    auto state = SimpleGameLevelScreen::save_state();
    base_game::ParameterStack stack(state);
    // The tree holds the count under "slots" and, for each place, its name with the card's name
    // below it; a free place is saved with an empty card name, which load_state skips.
    stack.push_int("slots", static_cast<int32_t>(slots.size()));
    for (const auto& [slot, occupant] : slots) {
        stack.push_string("slot", slot);
        stack.add_string("name", occupant ? occupant->m_name : std::string());
        stack.pop();
    }
    stack.pop();
    return state;
}

void LetterLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    base_game::ParameterStack stack(state);
    {
        const base_game::ParameterScope list(stack, "slots");
        const int32_t count = read_count(list.value());
        std::set<std::string> filled;
        std::set<std::string> placed;
        for (int32_t i = 0; i < count; ++i) {
            const base_game::ParameterScope entry(stack, static_cast<std::size_t>(i));
            const std::string& slot = entry.value();
            const std::string piece = stack.read_string("name");
            if (piece.empty() || !slot_positions.count(slot) || !pieces.count(piece))
                continue;
            // A damaged tree may list a place or a card twice: a card lies in one place only,
            // and a place is filled once, so the completion cannot run twice.
            if (filled.count(slot) || placed.count(piece))
                continue;
            filled.insert(slot);
            placed.insert(piece);
            // A letter restored right completes once it is shown, not while it still slides in.
            place_piece(slot, piece, true);
        }
    }
    set_hint_button_enabled(false);
}

}  // namespace orv::ho_game
