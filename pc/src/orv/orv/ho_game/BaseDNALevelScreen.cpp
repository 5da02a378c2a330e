/*
 * Builds and runs a ten by ten board on which cells of numbered kinds appear, vanish and are
 * saved. The grid in `cells` holds 0 for a free position or the kind, and the path finder works on
 * the same grid; `cell_controls` holds the controls and has to be kept in step with it.
 * build_scene makes the layers and empty positions first, then reset_board fills the board at
 * random or load_state restores a saved one. Targets are listed in the items panel, and the number
 * of entries left there decides which background photos show.
 */
#include "orv/ho_game/BaseDNALevelScreen.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/RandomIndex.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/base_game/YesNoDialogScreen.h"
#include "orv/ho_game/CellsContainer.h"
#include "orv/ho_game/DNAItem.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(BaseDNALevelScreen)

namespace {

using base_game::AnimationInstance;
using base_game::MaskedControl;
using base_game::Parameter;

constexpr int32_t k_side = 10;  // positions per row and per column
constexpr int32_t k_first_cells = 30;
constexpr int32_t k_hint_draws = 30;
// Limits the loop in add_target when the count comes from a saved tree; an entry with a larger
// count is dropped, not cut down to 99.
constexpr uint32_t k_largest_saved_count = 99;
constexpr uint8_t k_centred = user_interface::BaseControl::align_centre_x | user_interface::BaseControl::align_centre_y;
constexpr float k_effect_offset_x = 190.0f;  // the effects are authored that far left of the board

// Row by row: (3, 2) gives 3 + 2 * 10 = 23. The saved list runs column by column instead, so its
// positions are not these indices.
int32_t index_of(DNAPathFinder::Point p) { return p.x + p.y * k_side; }

// Turns a missing animation into an exception, so callers can use the result without a test.
std::shared_ptr<base_game::Animation> required_animation(const std::string& name) {
    auto animation = base_game::get_animation(name);
    if (!animation)
        throw Exception(MessageFormat("the animation \"" + name + "\" is missing"));
    return animation;
}

// A decimal integer of a saved tree, or nothing when the text is not one or does not fit.
std::optional<int32_t> read_int(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil
    // a good number. The limits are tested as well because long can be wider than 32 bits.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// The cast is unchecked: the control passed in must itself be a MaskedControl, which the cell
// layers have to provide.
std::shared_ptr<MaskedControl> masked_clone(const user_interface::BaseControl& control) {
    return std::static_pointer_cast<MaskedControl>(control.clone());
}

}  // namespace

BaseDNALevelScreen::BaseDNALevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                       const std::string& level_name, GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, level_name, game_screen,
                            game_screen->m_is_freeplay_mode ? 0.0f : 60.0f) {
    cells = std::make_shared<CellsContainer>();
    // The path finder shares this grid, so a number written to `cells` counts in the next flood
    // fill without a further call.
    path_finder = std::make_shared<DNAPathFinder>(cells);
    std::fill(cells->values.begin(), cells->values.end(), 0);
    set_hint_enabled(true);
    set_hint_button_enabled(true);
    create_help_panel("help_dna", 3);
}

BaseDNALevelScreen::~BaseDNALevelScreen() {
    // A cell's callbacks may hold the cell itself; break those loops before the maps go.
    for (const auto& [index, cell] : cell_controls) {
        if (!cell)
            continue;
        cell->m_button_up_callback.clear();
        // vanish_cell stores a callback that refers to this screen; clearing it also keeps a
        // running vanish animation from calling back after the screen is gone.
        if (cell->m_animation_instance)
            cell->m_animation_instance->on_finished.clear();
    }
    links_root.reset();
    photos.clear();
    cell_controls.clear();
    empty_cells.clear();
    pathway.clear();
    selected_cell.reset();
    cells.reset();
    path_finder.reset();
    background.reset();
    cell_templates.reset();
    plane.reset();
}

// With a null parent the layer belongs to no scene; it then serves as a source of templates to
// clone, or is built and dropped at once. A missing file throws, so the result is never null.
std::shared_ptr<base_game::LayeredControls> BaseDNALevelScreen::build_layer(const std::string& name,
                                                                           user_interface::BaseControl* parent) const {
    auto desc = base_game::get_level_desc(name);
    if (!desc)
        throw Exception(MessageFormat("the layer file \"" + name + "\" is missing"));
    return std::make_shared<base_game::LayeredControls>(context(), parent, desc);
}

// The order matters: the background must exist before photos are looked up in it, and the empty
// cells and templates before create_cell runs, which both load_state and reset_board lead to.
void BaseDNALevelScreen::build_scene(const std::shared_ptr<Parameter>& state) {
    music_name = "room_0.ogg";
    SimpleGameLevelScreen::build_scene(state);

    plane = std::make_shared<user_interface::BaseControl>("background plane", context());
    background_plane->add_child(plane);

    // Loaded with the level for the chain preview, which builds them again.
    build_layer("dna_help_links", nullptr);
    build_layer("dna_help_cell", nullptr);

    const auto table = build_layer("leather_back", plane.get());
    plane->set_size(static_cast<float>(table->original_width), static_cast<float>(table->original_height));
    for (const auto& control : table->controls)
        control->disable();

    background = build_layer("dna_background", plane.get());
    // Replaces the size taken from the table layer; build_effects later copies this one for its
    // particle controls.
    plane->set_size(static_cast<float>(background->original_width), static_cast<float>(background->original_height));

    build_empty_cells();

    cell_templates = build_layer("dna_cells", nullptr);
    // Kind k uses control k - 1, so a shorter layer would send create_cell past the end of the
    // list.
    if (cell_templates->controls.size() < static_cast<size_t>(kinds_count))
        throw Exception(MessageFormat("the layer file \"dna_cells\" has {0} controls, fewer than the {1} kinds",
                                      static_cast<int>(cell_templates->controls.size()), kinds_count));

    // load_state does not clear the board first; it relies on the zeroed grid and the empty maps
    // of a new screen.
    if (state)
        load_state(state);
    else
        reset_board();

    build_effects();

    // Only loads the question's pictures with the level.
    std::make_shared<base_game::YesNoDialogScreen>(context(), "try_or_skip", width(), height());
}

void BaseDNALevelScreen::build_empty_cells() {
    const auto layer = build_layer("dna_empty_cell", nullptr);
    if (layer->controls.empty())
        throw Exception(MessageFormat("the layer file \"dna_empty_cell\" has no control"));
    for (int32_t y = 0; y < k_side; ++y)
        for (int32_t x = 0; x < k_side; ++x) {
            // Each position gets its own clone of the layer's first control, which later becomes
            // the parent of the cell placed there.
            auto empty = masked_clone(*layer->controls.front());
            plane->add_child(empty);
            const auto centre = dna_cell_position(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            empty->set_position_rounded(centre.x, centre.y);
            empty->m_alignment = k_centred;
            // A cell may be larger than its position and must show whole.
            empty->m_clip_children = false;
            // x and y are captured by value, so each callback keeps its own position after the
            // loops have moved on.
            empty->m_enter_callback = [this, x, y] { on_empty_cell_enter({x, y}); };
            empty->m_button_up_callback = [this, x, y] { on_empty_cell_click({x, y}); };
            // After the loops all 100 indices have an entry, which lets create_cell use `at` for
            // any position on the board.
            empty_cells[index_of({x, y})] = empty;
        }
}

void BaseDNALevelScreen::build_effects() {
    struct Effect {
        const char* name;
        const char* registered_as;
        float pause;        // seconds between runs of an idle effect; 0: played on demand
        bool first_frame;   // shown at once
    };
    const Effect effects[] = {
        {"dna_effect_4", "idle_0", 5.0f, false},
        {"dna_effect_3", "idle_1", 4.0f, false},
        {"dna_effect_2", "chain", 0.0f, false},
        {"dna_effect_1", "click", 0.0f, true},
    };
    for (const Effect& effect : effects) {
        auto particles = std::make_shared<base_game::AnimatedControl>(context(), "particles");
        plane->add_child(particles);
        particles->disable();
        const auto layer = build_layer(effect.name, particles.get());
        particles->set_size(plane->width(), plane->height());

        auto instance = std::make_shared<AnimationInstance>(required_animation(effect.name));
        // The animation addresses controls by name, so the layer and the animation of the same
        // name must agree on the control names.
        for (const auto& control : layer->controls)
            instance->bind(control->m_name, control);
        instance->offset_x = k_effect_offset_x;
        instance->offset_y = 0.0f;
        if (effect.pause > 0.0f) {
            instance->end_time = -1.0f;
            instance->playing = true;
            // The callback is stored in the instance itself; capturing the shared pointer there
            // would make the instance keep itself alive.
            AnimationInstance* running = instance.get();
            const float pause = effect.pause;
            instance->on_finished = [this, running, pause] { restart_after_random_delay(running, pause, pause); };
        }
        if (effect.first_frame)
            instance->apply_at(-1.0f);
        add_animation(effect.registered_as, instance);
    }
}

// Starts a fresh attempt and can be called again on a used board, so everything left from the last
// attempt goes before new cells and targets are made.
void BaseDNALevelScreen::reset_board() {
    items_panel->clear();
    std::fill(cells->values.begin(), cells->values.end(), 0);
    selected_cell.reset();
    // Photos are hidden before the list is emptied, because the list holds the names needed to
    // find them.
    for (const auto& [count, name] : photos)
        if (const auto photo = background->find_control(name))
            photo->m_visible = false;
    photos.clear();
    for (const auto& [index, cell] : cell_controls) {
        if (!cell)
            continue;
        // A callback may hold its own cell, so dropping the map entry alone might not free it.
        cell->m_button_up_callback.clear();
        cell->remove_from_parent();
    }
    cell_controls.clear();
    // Also drops vanishing cells whose position has a new cell, and the ghosts of a route.
    for (const auto& [index, empty] : empty_cells)
        empty->remove_all_children();

    // The result is ignored, so the board can start with fewer than 30 cells when no kind fits a
    // drawn position.
    for (int32_t i = 0; i < k_first_cells; ++i)
        add_random_cell();
    setup_stage();
    if (game_screen->m_is_freeplay_mode)
        game_screen->m_elapsed_time = 0.0f;
}

// Picks a free position and tries the kinds in random order until one does not complete a chain
// there. False means the board is full; true means a free position was found, even if no kind
// fitted and it stayed empty.
bool BaseDNALevelScreen::add_random_cell() {
    const Point p = cells->random_free_cell();
    if (p.x < 0 || p.y < 0)
        return false;
    std::vector<int32_t> candidates;
    for (int32_t kind = 1; kind <= kinds_count; ++kind)
        candidates.push_back(kind);
    int32_t& value = cells->values[static_cast<size_t>(index_of(p))];
    while (!candidates.empty()) {
        const auto i = static_cast<size_t>(base_game::random_index(static_cast<uint32_t>(candidates.size())));
        // The kind goes into the grid before the flood fill, which has to see it there. With
        // min_chain 4, a kind whose fill returns 4 points is refused and one that returns 3 is
        // kept.
        value = candidates[i];
        path_finder->flood_fill(p);
        if (static_cast<int32_t>(path_finder->result().size()) < min_chain) {
            create_cell(candidates[i], p);
            return true;
        }
        // Frees the position again, both for the next try and for the case that no kind is left.
        value = 0;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
}

// Puts a kind into the grid and its control on the board, so the two stay in step. Bad arguments
// throw before anything is changed.
void BaseDNALevelScreen::create_cell(int32_t kind, Point position) {
    if (kind < 1 || kind > kinds_count || position.x < 0 || position.y < 0 || position.x >= k_side ||
        position.y >= k_side)
        throw Exception(MessageFormat("no cell of kind {0} can go to ({1}, {2})", kind, position.x, position.y));
    const int32_t index = index_of(position);
    cells->values[static_cast<size_t>(index)] = kind;

    // Kinds count from 1 and the templates from 0: kind 3 is cloned from control 2.
    auto cell = masked_clone(*cell_templates->controls[static_cast<size_t>(kind - 1)]);
    cell->m_alignment = k_centred;
    empty_cells.at(index)->add_child(cell);

    auto instance = std::make_shared<AnimationInstance>(required_animation("dna_cell"));
    instance->bind("control", cell);
    instance->apply_at(-1.0f);
    // Plays the appearing part only; vanish_cell later runs the same instance backwards to
    // \"start_appear\".
    instance->play_until("did_appear");
    cell->m_animation_instance = instance;
    wire_cell(cell, position);

    // This may replace the entry of a cell that is still vanishing. That one stays a child of the
    // empty cell until on_cell_removed or reset_board takes it away.
    cell_controls[index] = cell;
}

// Counts up one at a time because each unit also adds a scene control, here null, and refreshes
// the caption and the panel's total. The cost grows with the count, which is why load_entries
// limits it.
void BaseDNALevelScreen::add_target(const std::string& kind_name, int32_t length, uint32_t count) {
    auto entry = std::make_shared<DNAItem>(context(), kind_name, length);
    items_panel->add_item(entry);
    for (uint32_t i = 0; i < count; ++i) {
        ++entry->count;
        entry->add_scene_control(nullptr);
        entry->update_caption();
        items_panel->update_count();
    }
}

// Null when no cell was ever put there since the last reset. A vanished cell can still be
// returned, as its entry stays in the map, so callers should test m_enabled.
std::shared_ptr<MaskedControl> BaseDNALevelScreen::cell_at(Point position) const {
    const auto found = cell_controls.find(index_of(position));
    return found == cell_controls.end() ? nullptr : found->second;
}

// Makes 30 random draws and removes the cells they hit. Draws can repeat, and one that hits an
// empty position or a disabled cell is lost, so a hint removes 30 cells at most and possibly none;
// the result is true either way.
bool BaseDNALevelScreen::show_hint() {
    for (int32_t draw = 0; draw < k_hint_draws; ++draw) {
        const int32_t row = std::rand() % k_side;
        const int32_t column = std::rand() % k_side;
        const auto cell = cell_at({column, row});
        if (!cell || !cell->m_enabled)
            continue;
        vanish_cell(cell, {column, row});
        // Else the next click on a position would move the vanished cell's empty position.
        if (cell == selected_cell)
            selected_cell.reset();
    }
    return true;
}

// Frees the position in the grid at once while the control is still playing its animation, so a
// new cell can take the place before the old one is gone. Disabling the control keeps show_hint
// from choosing it twice.
void BaseDNALevelScreen::vanish_cell(const std::shared_ptr<MaskedControl>& cell, Point position) {
    AnimationInstance& instance = *cell->m_animation_instance;
    instance.reverse = true;
    instance.play_until("start_appear");
    // Weak: the instance belongs to the cell.
    instance.on_finished = [this, weak = std::weak_ptr<MaskedControl>(cell)] {
        if (const auto gone = weak.lock())
            on_cell_removed(gone);
    };
    cell->disable();
    cells->values[static_cast<size_t>(index_of(position))] = 0;
}

// Leaves cell_controls alone: the position may have a new cell by now, and erasing by index would
// drop that one.
void BaseDNALevelScreen::on_cell_removed(const std::shared_ptr<MaskedControl>& cell) {
    cell->m_button_up_callback.clear();
    cell->remove_from_parent();
}

// Compares for equality, so it has to run after each change in the number of entries: going from 4
// to 2 without a call at 3 would miss the photo keyed 3. Photos already shown stay visible.
void BaseDNALevelScreen::reveal_photos() {
    for (const auto& [listed, name] : photos)
        if (static_cast<size_t>(listed) == items_panel->entries.size())
            if (const auto photo = background->find_control(name))
                photo->m_visible = true;
}

std::shared_ptr<Parameter> BaseDNALevelScreen::save_state() const {
    auto root = SimpleGameLevelScreen::save_state();
    base_game::ParameterStack stack(root);
    stack.push_int("cells", static_cast<int32_t>(cells->values.size()));
    // Column by column, so (3, 2) is saved at place 3 * 10 + 2 = 32 although its grid index is 23.
    // load_state reads in the same order, and changing one alone would mirror old boards.
    for (int32_t x = 0; x < k_side; ++x)
        for (int32_t y = 0; y < k_side; ++y)
            stack.add_int("c", cells->values[static_cast<size_t>(index_of({x, y}))]);
    stack.pop();

    stack.push_int("items", static_cast<int32_t>(items_panel->entries.size()));
    int32_t position = 0;
    for (const auto& entry : items_panel->entries) {
        const auto* target = dynamic_cast<const DNAItem*>(entry.get());
        stack.push_int("index", position++);
        stack.add_string("name", entry->item_name);
        // An entry that is not a DNAItem has no chain length and is saved with 0.
        stack.add_int("length", target ? target->chain_length : 0);
        stack.add_int("reference_count", static_cast<int32_t>(entry->count));
        stack.pop();
    }
    stack.pop();
    return root;
}

void BaseDNALevelScreen::load_state(const std::shared_ptr<Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    if (!state)
        return;

    if (const auto saved_cells = state->find_child("cells")) {
        const auto& values = saved_cells->parameters();
        for (int32_t x = 0; x < k_side; ++x)
            for (int32_t y = 0; y < k_side; ++y) {
                // Undoes the order of save_state: place 32 is x 3, y 2. A list that is too short
                // leaves the remaining positions empty.
                const auto at = static_cast<size_t>(k_side * x + y);
                if (at >= values.size())
                    continue;
                const auto kind = read_int(values[at]->value());
                // Free positions are saved as 0 and end here. The range is tested first because
                // create_cell would throw on a bad kind and stop the whole load.
                if (kind && *kind >= 1 && *kind <= kinds_count)
                    create_cell(*kind, {x, y});
            }
    }

    // The photo stages are not kept: the level's script names them, with the targets of a fresh
    // attempt, which give way to the saved entries.
    setup_stage();
    items_panel->clear();
    // Must come before the photo loop, which compares each key with the number of entries restored
    // here.
    load_entries(*state);
    // Every stage keyed above the entries still open was reached by a chain before the save.
    for (const auto& [listed, name] : photos)
        if (static_cast<size_t>(listed) > items_panel->entries.size())
            if (const auto photo = background->find_control(name))
                photo->m_visible = true;
}

// Restores the saved targets one by one; an entry with a missing or unusable field is skipped and
// the others still load.
void BaseDNALevelScreen::load_entries(const Parameter& state) {
    const auto items = state.find_child("items");
    if (!items)
        return;
    const auto listed = read_int(items->value()).value_or(0);
    const auto& saved = items->parameters();
    // The smaller of the stated number and the children present counts: a value of 5 with 3
    // children reads 3, and a negative value reads none.
    const size_t count = std::min(saved.size(), static_cast<size_t>(std::max(listed, 0)));
    for (size_t u = 0; u < count; ++u) {
        const auto name = saved[u]->find_child("name");
        const auto length_text = saved[u]->find_child("length");
        const auto count_text = saved[u]->find_child("reference_count");
        if (!name || !length_text || !count_text)
            continue;
        const auto length = read_int(length_text->value());
        const auto chains = read_int(count_text->value());
        if (!length || !chains || *chains < 1 || static_cast<uint32_t>(*chains) > k_largest_saved_count)
            continue;
        // The panel refuses a second entry of one kind and length.
        const bool listed_before =
            std::any_of(items_panel->entries.begin(), items_panel->entries.end(), [&](const auto& entry) {
                // Both name and length must match, so the same kind with another length is a
                // separate target. Of two equal entries the first is kept, and the count of the
                // second is not added.
                const auto* target = dynamic_cast<const DNAItem*>(entry.get());
                return target && target->item_name == name->value() && target->chain_length == *length;
            });
        if (!listed_before)
            add_target(name->value(), *length, static_cast<uint32_t>(*chains));
    }
}

}  // namespace orv::ho_game
