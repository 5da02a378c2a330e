/*
 * Runs a sliding puzzle from layout to completion. build_scene wraps each stone in a draggable
 * carrier, then either restores the saved cells or shuffles by legal slides. A drag fixes its
 * direction at the start, is held to that line while moving and is committed on release, after
 * which check_complete compares the stones with their homes. Solving and skipping both lead to the
 * note animation, whose end completes the level. The stones' current cells and empty_cell must all
 * differ, and input_enabled, once false, keeps the note from being started again.
 */
#include "orv/ho_game/FifteensLevelScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/CallbackAction.h"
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

#include <algorithm>

#include <cstdlib>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "fifteens_level_0";
constexpr const char* k_layer_name = "level_village_mini_game";
constexpr const char* k_note = "note";
constexpr const char* k_move_sound = "statue_piece_0.wav";
constexpr float k_default_skip_time = 60.0f;
constexpr float k_cell = 88.0f;  // pixels between neighbouring cells
constexpr int32_t k_cells = 16;
constexpr int32_t k_most_at_home = 8;  // the shuffle goes on while more stones are home
// A board the shuffle cannot mix (stones missing around the empty cell) would keep it busy for
// ever; a real board needs a few hundred steps.
constexpr int32_t k_most_shuffle_steps = 1000000;
constexpr std::size_t k_name_prefix = 6;  // "stone_"

// Values of move_direction and direction_to_empty; shuffle_step numbers its four cases
// differently, from 0.
enum Direction : int32_t { none = 0, up = 1, right = 2, down = 3, left = 4 };

FifteensLevelScreen::Position position_of(const user_interface::BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// The cell a text names: its leading decimal digits, or -1 when there are none or they name no
// cell of the board.
int32_t cell_of(const std::string& text) {
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return -1;
    // "12" gives 12, "7b" gives 7, "16" gives -1. strtol returns the largest long for a number too
    // big to hold, which fails the range check too.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value >= 0 && value < k_cells ? static_cast<int32_t>(value) : -1;
}

// One cell from `from` in `direction`: up is -y.
FifteensLevelScreen::Position step(FifteensLevelScreen::Position from, int32_t direction) {
    switch (direction) {
    case up:
        return {from.x, from.y - k_cell};
    case right:
        return {from.x + k_cell, from.y};
    case down:
        return {from.x, from.y + k_cell};
    case left:
        return {from.x - k_cell, from.y};
    default:
        return from;
    }
}

}  // namespace

ORV_TYPE_ID_DEFINE(FifteensLevelScreen)

FifteensLevelScreen::FifteensLevelScreen(user_interface::UserInterfaceContext* context,
                                         const std::string& level_id, GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, k_level_name, game_screen, k_default_skip_time) {
    set_up_without_hints(*this, "help_fifteens");
}

FifteensLevelScreen::~FifteensLevelScreen() = default;

void FifteensLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    music_name = "rain_0.ogg";
    SimpleGameLevelScreen::build_scene(state);

    plane = add_scene_plane(*background_plane);
    const auto layer = build_scene_layer(context(), *plane, k_layer_name, true);
    plane->set_position(width() - plane->width(), 0);

    for (const auto& control : layer->controls) {
        const std::string& name = control->m_name;
        if (name.find("stone") == std::string::npos)
            continue;
        // "stone_7" has home 7. Cell 0 is refused along with unreadable names, because it starts
        // as the empty cell.
        const int32_t home = name.size() > k_name_prefix ? cell_of(name.substr(k_name_prefix)) : -1;
        if (home <= 0)
            throw Exception(
                MessageFormat("the stone \"{0}\" of \"{1}\" names no cell from 1 to 15", name, k_layer_name));
        const auto carrier = carry_in_plane(*plane, control, name).first;
        // The callbacks live in the carrier itself; capturing the shared pointer there would make
        // the carrier own itself and never be freed.
        base_game::DraggingControl* raw = carrier.get();
        carrier->m_drag_started = [this, raw] { on_stone_drag_start(raw); };
        carrier->m_drag_ended = [this, raw] { on_stone_drop(raw); };
        carrier->m_dragged = [this, raw] { on_stone_drag_move(raw); };
        // Drag handlers find the stone again by the carrier's m_name, so that name has to equal
        // this key.
        stone_controls[name] = carrier;
        stones[name] = Stone{carrier, home, home};
    }

    const auto animation = base_game::get_animation(k_layer_name);
    if (!animation)
        throw Exception(MessageFormat(std::string("the animation \"") + k_layer_name + "\" is missing"));
    auto note = std::make_shared<base_game::AnimationInstance>(animation);
    // The note is bound to the layer's own controls, stones among them, and not to the carriers
    // whose positions the puzzle moves.
    for (const auto& control : layer->controls)
        note->bind(control->m_name, control);
    note->apply_at(-1.0f);
    note->on_finished = [this] { complete_level(); };
    add_animation(k_note, note);

    // Restoring needs the stones in place, as load_state only moves those already in the map. It
    // also replaces the shuffle, which would disturb the saved layout.
    if (state) {
        load_state(state);
        return;
    }
    const auto at_home = [this] {
        return std::count_if(stones.begin(), stones.end(),
                             [](const auto& entry) { return entry.second.current == entry.second.original; });
    };
    // The shuffle starts from the solved board and makes only legal slides, so reversing them
    // solves it. A try that moves nothing still counts as a step.
    for (int32_t steps = 0; !stones.empty() && at_home() > k_most_at_home; ++steps) {
        if (steps == k_most_shuffle_steps)
            throw Exception(
                MessageFormat(std::string("the stones of \"") + k_layer_name + "\" cannot be shuffled"));
        shuffle_step();
    }
}

int32_t FifteensLevelScreen::direction_to_empty(const std::string& name) const {
    const auto stone = stones.find(name);
    if (stone == stones.end())
        return none;
    const int32_t s = stone->second.current;
    const int32_t e = empty_cell;
    // Rows count from the bottom, so four more is the cell above. The column tests keep row ends
    // apart: cells 3 and 4 differ by one but do not touch.
    if (e == s + 4)
        return up;
    if (e == s + 1 && s % 4 != 3)
        return right;
    if (e == s - 4)
        return down;
    if (e == s - 1 && s % 4 != 0)
        return left;
    return none;
}

void FifteensLevelScreen::shuffle_step() {
    const int32_t a = empty_cell;
    // d later picks the stone's offset from the table, so a changed neighbour needs a changed d.
    // With the empty cell at 4, d = 0 first gives b = 3, the end of the row below; b becomes 0 and
    // d 3, and the stone in cell 0 moves up.
    int32_t d = std::rand() % 4;
    int32_t b = 0;
    // C remainders: from cell 0 a step left stays at -1 and finds no stone.
    switch (d) {
    case 0:
        b = a - 1;
        if (b % 4 == 3) {
            b = a - 4;
            d = 3;
        }
        break;
    case 1:
        b = a + 1;
        if (b % 4 == 0) {
            b = a + 4;
            d = 2;
        }
        break;
    case 2:
        b = a + 4;
        break;
    default:
        b = a - 4;
        break;
    }
    for (auto& [name, stone] : stones) {
        if (stone.current != b)
            continue;
        stone.current = a;
        empty_cell = b;
        const Position at = position_of(*stone.control);
        const Position by[] = {{k_cell, 0}, {-k_cell, 0}, {0, k_cell}, {0, -k_cell}};
        stone.control->set_position(at.x + by[d].x, at.y + by[d].y);
        return;
    }
}

void FifteensLevelScreen::move_stone_to_cell(const std::string& name, int32_t cell) {
    const auto found = stones.find(name);
    if (found == stones.end())
        return;
    Stone& stone = found->second;
    const int32_t s = stone.current;
    const Position at = position_of(*stone.control);
    // The shift is relative, so current must match where the stone lies. From cell 5 to 10 it is
    // one column right and one row up: +88 in x, -88 in y. empty_cell is left to the caller.
    stone.control->set_position(at.x + static_cast<float>(cell % 4 - s % 4) * k_cell,
                                at.y + static_cast<float>(s / 4 - cell / 4) * k_cell);
    stone.current = cell;
}

void FifteensLevelScreen::on_stone_drag_start(base_game::DraggingControl* stone) {
    drag_start = position_of(*stone);
    // Decided once per drag; locked input gives none, which pins the stone and sends it back on
    // release.
    move_direction = input_enabled ? direction_to_empty(stone->m_name) : none;
}

void FifteensLevelScreen::on_stone_drag_move(base_game::DraggingControl* stone) {
    const Position at = position_of(*stone);
    float dx = at.x - drag_start.x;
    float dy = at.y - drag_start.y;
    // The drag offset is cut to the line: moving up, a dy of -110 becomes -88 and a dy of 20
    // becomes 0, while dx is dropped.
    switch (move_direction) {
    case up:
        dx = 0;
        dy = std::clamp(dy, -k_cell, 0.0f);
        break;
    case right:
        dy = 0;
        dx = std::clamp(dx, 0.0f, k_cell);
        break;
    case down:
        dx = 0;
        dy = std::clamp(dy, 0.0f, k_cell);
        break;
    case left:
        dy = 0;
        dx = std::clamp(dx, -k_cell, 0.0f);
        break;
    default:
        dx = dy = 0;
        break;
    }
    stone->set_position_rounded(drag_start.x + dx, drag_start.y + dy);
}

void FifteensLevelScreen::on_stone_drop(base_game::DraggingControl* stone) {
    base_game::play_sound_effect(base_game::sound_effects_volume(), k_move_sound);
    if (move_direction == none) {
        stone->set_position(drag_start.x, drag_start.y);
        return;
    }
    // Counted from the drag's start and not from the rounded dragged position, so the rounding of
    // a drag does not carry into the final place.
    const Position to = step(drag_start, move_direction);
    stone->set_position(to.x, to.y);
    const auto found = stones.find(stone->m_name);
    // With the stone in cell 4 and cell 0 empty, the swap leaves the stone in 0 and 4 empty.
    if (found != stones.end())
        std::swap(found->second.current, empty_cell);
    check_complete();
}

void FifteensLevelScreen::check_complete(bool after_show) {
    for (const auto& [name, stone] : stones)
        if (stone.current != stone.original)
            return;
    if (!after_show) {
        play_note();
        return;
    }
    // The stones lock at once; the note would otherwise end, and the level with it, while the
    // level still slides in.
    if (!input_enabled)
        return;
    input_enabled = false;
    add_action_after_show(std::make_shared<base_game::CallbackAction>([this] { start_note(); }), 0.0f);
}

void FifteensLevelScreen::skip_level() {
    play_note();
}

void FifteensLevelScreen::play_note() {
    // Started once: a skip while it plays, or after it ended, must not complete the level again.
    if (!input_enabled)
        return;
    input_enabled = false;
    start_note();
}

// Kept apart from play_note because the after-show path has already cleared input_enabled, and
// play_note would then do nothing.
void FifteensLevelScreen::start_note() {
    if (const auto note = find_animation(k_note)) {
        note->end_time = -1.0f;
        note->playing = true;
    }
}

std::shared_ptr<base_game::Parameter> FifteensLevelScreen::save_state() const {
    auto state = SimpleGameLevelScreen::save_state();
    base_game::ParameterStack stack(state);
    stack.push_int("pieces", static_cast<int32_t>(stones.size()));
    for (const auto& [name, stone] : stones) {
        stack.push_string("name", name);
        stack.add_int("current", stone.current);
        stack.add_int("original", stone.original);
        stack.pop();
    }
    // Closes "pieces", so that "empty" is stored beside it, where load_state looks for it.
    stack.pop();
    stack.add_int("empty", empty_cell);
    return state;
}

void FifteensLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    base_game::ParameterStack stack(state);
    {
        const base_game::ParameterScope pieces(stack, "pieces");
        const int32_t count = read_count(pieces.value());
        for (int32_t i = 0; i < count; ++i) {
            // Entries are read by index but applied by their stored name, so their order does not
            // matter.
            const base_game::ParameterScope entry(stack, static_cast<std::size_t>(i));
            const int32_t cell = cell_of(stack.read_string("current"));
            if (cell >= 0)
                move_stone_to_cell(entry.value(), cell);
        }
    }
    if (const int32_t empty = cell_of(stack.read_string("empty")); empty >= 0)
        empty_cell = empty;
    set_hint_button_enabled(false);
    // Saved while the note played: no move is left to end the level.
    check_complete(true);
}

}  // namespace orv::ho_game
