// The DNA board: the scene, dealing a board, the hint, a new attempt, and the saved state with
// the damaged trees a profile may hold.
#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseDNALevelScreen.h"
#include "orv/ho_game/CellsContainer.h"
#include "orv/ho_game/DNAItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelRig.h"

namespace orv::ho_game {
namespace {

using base_game::MaskedControl;
using base_game::Parameter;
using Point = BaseDNALevelScreen::Point;
using test::LevelRig;

// A level with a stage of its own: three targets and two photo stages.
class StageLevel : public BaseDNALevelScreen {
public:
    // The level name "dna_level_1" given to the base is also the root name of the saved tree,
    // which is why saved_tree() builds its root under the same name.
    StageLevel(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game)
        : BaseDNALevelScreen(context, level_id, "dna_level_1", game) {}

    // The base runs this once per built board, restored ones included, and once more on each
    // reset_board(). The tests read `stages` to tell these runs apart, and the targets appear in
    // the panel in the order they are added here.
    void setup_stage() override {
        ++stages;
        add_target("cell_a", 6, 1);
        add_target("cell_b", 6, 2);
        add_target("cell_c", 7, 1);
        // Each photo pairs a number of listed entries with a background control. With all three
        // targets still listed, reveal_photos() shows "stage1" (3) and leaves "stage2" (2) hidden.
        photos = {{3, "stage1"}, {2, "stage2"}};
    }

    // The player's selection, which the moves set.
    void select(Point p) {
        // Position and cell are set together, as they describe one selection. A free position that
        // has held no cell gives a null selected_cell.
        selected_position = p;
        selected_cell = cell_at(p);
    }

    // The board in memory lies row by row, so (4, 7) is read at 4 + 7 * 10 = 74. There is no
    // bounds check: both coordinates must be 0 to 9.
    int32_t kind_at(Point p) const { return cells->values[static_cast<size_t>(p.x + p.y * 10)]; }

    // Goes by the board values and not by the controls, because a vanishing cell keeps its control
    // for a while after its value has become 0.
    std::set<int32_t> occupied() const {
        std::set<int32_t> taken;
        for (size_t i = 0; i < cells->values.size(); ++i)
            if (cells->values[i] != 0)
                taken.insert(static_cast<int32_t>(i));
        return taken;
    }

    // "name/length/count" of every panel entry.
    std::vector<std::string> entries() const {
        // The order is that of the panel. The cast is to a reference, so an entry that is no
        // DNAItem throws std::bad_cast and fails the test instead of being skipped.
        std::vector<std::string> listed;
        for (const auto& entry : items_panel->entries) {
            const auto& target = dynamic_cast<const DNAItem&>(*entry);
            listed.push_back(target.item_name + "/" + std::to_string(target.chain_length) + "/" +
                             std::to_string(target.count));
        }
        return listed;
    }

    // Updates the level directly in steps of 0.05 seconds, without the rig's frames, so it also
    // works on a level that was built but not entered. One second is about twenty steps.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            update(0.05f);
    }

    int stages = 0;
};

// A saved tree as a profile keeps it: `cells` children "c" (index -> value, "0" elsewhere;
// `cells_count` of them), then one "index" per entry with the given keys.
std::shared_ptr<Parameter> saved_tree(const std::map<int32_t, std::string>& cells, int32_t cells_count,
                                      const std::vector<std::vector<std::pair<std::string, std::string>>>& items,
                                      const std::string& items_value) {
    // A `cells_count` of 0 leaves out the "cells" child altogether, which is a different tree from
    // one with a hundred empty cells.
    auto root = std::make_shared<Parameter>("dna_level_1");
    if (cells_count > 0) {
        auto list = std::make_shared<Parameter>("cells", std::to_string(cells_count));
        // Only indexes below `cells_count` are written. The "short cells" case passes a value for
        // index 48 with a count of 48, so that value is not in the tree at all.
        for (int32_t i = 0; i < cells_count; ++i) {
            const auto value = cells.find(i);
            list->parameters().push_back(
                std::make_shared<Parameter>("c", value == cells.end() ? std::string("0") : value->second));
        }
        root->parameters().push_back(list);
    }
    // `items_value` is written as given and not derived from `items`, so a case can claim more or
    // fewer entries than the tree holds.
    auto list = std::make_shared<Parameter>("items", items_value);
    int32_t position = 0;
    for (const auto& keys : items) {
        auto entry = std::make_shared<Parameter>("index", std::to_string(position++));
        for (const auto& [key, value] : keys)
            entry->parameters().push_back(std::make_shared<Parameter>(key, value));
        list->parameters().push_back(entry);
    }
    root->parameters().push_back(list);
    return root;
}

// The three keys of a complete entry, in the order save_state() writes them. The values are
// strings so that a case can pass numbers the level has to refuse; a case that lacks a key lists
// its pairs by hand.
std::vector<std::pair<std::string, std::string>> entry(const std::string& name, const std::string& length,
                                                       const std::string& count) {
    return {{"name", name}, {"length", length}, {"reference_count", count}};
}

class BaseDNALevelScreenTest : public ::testing::Test {
protected:
    // Built on the test's thread from the random sequence the test seeds.
    std::shared_ptr<StageLevel> level(const std::shared_ptr<Parameter>& state = nullptr) {
        // The scene is built but the level is not entered, so no frame has run when a test gets
        // it. A null state deals a fresh board, which uses std::rand(), so a test that depends on
        // the deal must call std::srand() first.
        auto made = rig.make<StageLevel>("level_dna");
        made->build_scene(state);
        return made;
    }

    test::LevelRig rig;
    test::GameWorld& world = rig.world;
};

// Several seeds are tried because the rules must hold for whatever board is dealt, not for one
// lucky layout.
TEST_F(BaseDNALevelScreenTest, AFreshBoardHoldsAtMostThirtyCellsAndNoVanishingChain) {
    for (unsigned seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const auto dna = level();
        EXPECT_EQ(dna->skip_time, 60.0f);
        EXPECT_TRUE(dna->hints_enabled);
        EXPECT_EQ(dna->items_panel->reserved_rows, 3);
        EXPECT_EQ(dna->music_name, "room_0.ogg");

        const std::set<int32_t> taken = dna->occupied();
        EXPECT_GT(taken.size(), 20u);
        EXPECT_LE(taken.size(), 30u);
        for (int32_t index = 0; index < 100; ++index) {
            // Turns the index back into a position: 47 becomes (7, 4). The keys of empty_cells use
            // this same row by row numbering.
            const Point p{index % 10, index / 10};
            const auto cell = dna->cell_at(p);
            if (!taken.count(index)) {
                EXPECT_EQ(cell, nullptr) << index;
                continue;
            }
            // The fill gives the group of equal cells around `p`. Six is the shortest target
            // length, so a dealt group of six or more would be a chain before the player has made
            // a move.
            dna->path_finder->flood_fill(p);
            EXPECT_LT(dna->path_finder->result().size(), 6u) << index;
            ASSERT_NE(cell, nullptr) << index;
            // Kinds start at 1 because 0 means a free place, so kind 1 uses template 0 and kind 3
            // uses template 2.
            EXPECT_EQ(cell->m_name, dna->cell_templates->controls[static_cast<size_t>(dna->kind_at(p) - 1)]->m_name);
            EXPECT_EQ(cell->parent(), dna->empty_cells.at(index).get()) << "centred on its position";
            EXPECT_EQ(cell->m_alignment, 0x12);
            EXPECT_TRUE(cell->m_animation_instance->playing) << "fading in";
        }
        EXPECT_EQ(dna->stages, 1);
        EXPECT_EQ(dna->entries(), (std::vector<std::string>{"cell_a/6/1", "cell_b/6/2", "cell_c/7/1"}));
    }
}

// A new cell never joins a group into a chain that would vanish, not even one of exactly six.
TEST_F(BaseDNALevelScreenTest, ANewCellNeverCompletesAChainOfSix) {
    // Row by row. The one free place, (0, 0), touches five cells of kind 1 down column 0, five of
    // kind 2 along row 0 and five of kind 3 down column 1; no group anywhere has six.
    const char* const board[10] = {
        ".222223412", "1313341234", "1324123412", "1312341234", "1314123412",
        "1312341234", "3234123412", "3412341234", "1234123412", "3412341234",
    };
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        // A saved tree of a hundred zeros gives an empty board instead of a random deal, so that
        // the drawing above is the whole content of the board.
        const auto dna = level(saved_tree({}, 100, {entry("cell_a", "6", "1")}, "1"));
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 10; ++x)
                if (board[y][x] != '.')
                    dna->create_cell(board[y][x] - '0', {x, y});
        // Checks the drawing before relying on it. Kinds 1 to 3 at (0, 0) each join five cells
        // into six, while 4 stays alone. The column of 3s starts at (1, 1), which touches (0, 0)
        // only by its corner, so the fill has to cross diagonals for this to hold.
        for (int32_t kind = 1; kind <= 4; ++kind) {
            dna->cells->values[0] = kind;
            dna->path_finder->flood_fill({0, 0});
            ASSERT_EQ(dna->path_finder->result().size(), kind < 4 ? 6u : 1u) << "the board as drawn, kind " << kind;
        }
        // The trial value must go, or the board would be full and add_random_cell() would have no
        // free place to fill.
        dna->cells->values[0] = 0;

        std::srand(seed);
        // With one free place the position is forced, so the seeds vary only the choice of kind. A
        // choice that ignored the neighbours could still hit 4 by luck, hence more than one seed.
        EXPECT_TRUE(dna->add_random_cell());
        EXPECT_EQ(dna->kind_at({0, 0}), 4) << "the only kind that makes no chain of six";
        ASSERT_TRUE(dna->cell_at({0, 0}));
    }
}

TEST_F(BaseDNALevelScreenTest, TheBoardLiesUnderTheEffectsWhichNeverTakeTheCursor) {
    const auto dna = rig.make<StageLevel>("level_dna");
    ASSERT_NO_FATAL_FAILURE(rig.enter(dna));
    ASSERT_EQ(dna->plane->parent(), dna->background_plane.get());
    const auto& layers = dna->plane->children();
    // The table and the background (at least one control each), 100 positions, 4 effects.
    ASSERT_GE(layers.size(), 106u);
    // Counted from the end, since the number of controls under the board is not fixed. With 106
    // layers the first position is layer 2 and the effects are layers 102 to 105.
    const size_t first_position = layers.size() - 104;
    EXPECT_EQ(layers[first_position], dna->empty_cells.at(0));
    EXPECT_EQ(layers[first_position + 1], dna->empty_cells.at(1)) << "row by row";
    EXPECT_EQ(layers[first_position + 10], dna->empty_cells.at(10));
    const auto& corner = *dna->empty_cells.at(47);  // (7, 4)
    EXPECT_EQ(corner.local_transform().e41, 628.0f);
    EXPECT_EQ(corner.local_transform().e42, 286.0f);
    EXPECT_EQ(corner.m_alignment, 0x12);
    EXPECT_FALSE(corner.m_clip_children);
    for (size_t i = layers.size() - 4; i < layers.size(); ++i) {
        EXPECT_EQ(layers[i]->m_name, "particles");
        EXPECT_EQ(layers[i]->width(), dna->plane->width());
    }

    // The effects cover the whole plane over the board, yet the cursor reaches the positions.
    rig.run(3.0f);
    // Stops inside the board because a fresh deal fills at most thirty of the hundred places.
    int32_t free_index = 0;
    while (dna->cells->values[static_cast<size_t>(free_index)] != 0)
        ++free_index;
    const auto& free_position = *dna->empty_cells.at(free_index);
    const auto point = LevelRig::point_on(free_position);
    ASSERT_TRUE(point);
    // The message goes through the world's normal input path, so the hover is decided by the real
    // hit test, with the effects lying on top.
    test::send(world, user_interface::mt_cursor_move, static_cast<int32_t>(point->x), static_cast<int32_t>(point->y));
    EXPECT_TRUE(free_position.hovered()) << free_index;
    for (size_t i = layers.size() - 4; i < layers.size(); ++i)
        EXPECT_FALSE(layers[i]->hovered());

    // The idle effects play from the start. "chain" and "click" are bound and placed but rest
    // until something sets them off.
    struct Effect {
        const char* name;
        bool playing;
    } effects[] = {{"idle_0", true}, {"idle_1", true}, {"chain", false}, {"click", false}};
    for (const Effect& effect : effects) {
        const auto instance = dna->find_animation(effect.name);
        ASSERT_NE(instance, nullptr) << effect.name;
        EXPECT_EQ(instance->playing, effect.playing) << effect.name;
        EXPECT_EQ(instance->offset_x, 190.0f) << effect.name;
        EXPECT_FALSE(instance->bindings.empty()) << effect.name;
    }
    // An idle effect runs again from its start after its pause.
    for (const auto& [name, pause] : {std::pair{"idle_0", 5.0f}, std::pair{"idle_1", 4.0f}}) {
        const auto idle = dna->find_animation(name);
        // Removes the pause and jumps to just before the end, so that one frame passes it. The
        // restart must set the time to exactly 0 and put back the full pause, with none of the
        // frame's remainder taken off.
        idle->delay = 0.0f;
        idle->time = idle->animation->length() - 0.01f;
        rig.frames(1);
        EXPECT_TRUE(idle->playing) << name;
        EXPECT_EQ(idle->time, 0.0f) << name;
        EXPECT_FLOAT_EQ(idle->delay, pause) << name;
    }
}

TEST_F(BaseDNALevelScreenTest, TheHintDrawsRowThenColumnAndDropsTheSelectionItTakes) {
    // An empty board: the hint is used, nothing changes.
    {
        // With nothing to remove the hint still returns true, so it counts as used on an empty
        // board.
        const auto empty = level(saved_tree({}, 100, {}, "0"));
        EXPECT_TRUE(empty->show_hint());
        EXPECT_TRUE(empty->occupied().empty());
        EXPECT_TRUE(empty->cell_controls.empty());
    }

    std::map<int32_t, std::string> full;
    // A saved tree runs down the columns, so index 47 lies in column 4 and gets kind 1 + 4 % 4 =
    // 1. Each column holds ten cells of one kind.
    for (int32_t i = 0; i < 100; ++i)
        full[i] = std::to_string(1 + (i / 10) % 4);  // column by column: x = i / 10
    const auto dna = level(saved_tree(full, 100, {}, "0"));
    ASSERT_EQ(dna->occupied().size(), 100u);

    const unsigned seed = 99;
    // Repeats the hint's own draws in advance: thirty pairs, row before column. Drawing the column
    // first would mirror the positions. Pairs may repeat, so the set can hold fewer than thirty.
    std::srand(seed);
    std::set<int32_t> drawn;
    Point first{};
    for (int i = 0; i < 30; ++i) {
        const int32_t row = std::rand() % 10;
        const int32_t column = std::rand() % 10;
        if (i == 0)
            first = {column, row};
        drawn.insert(column + 10 * row);
    }
    // The first drawn position is sure to be taken by the hint, so selecting it makes the hint
    // meet the selected cell.
    dna->select(first);
    const auto selected = dna->selected_cell;
    ASSERT_NE(selected, nullptr);

    // Starts the sequence again so that show_hint() draws the same pairs as the loop above.
    // Nothing that calls std::rand() may come between this line and the hint.
    std::srand(seed);
    EXPECT_TRUE(dna->show_hint());
    EXPECT_EQ(dna->selected_cell, nullptr) << "a vanished cell cannot stay selected";
    std::set<int32_t> freed;
    for (int32_t i = 0; i < 100; ++i)
        if (dna->cells->values[static_cast<size_t>(i)] == 0)
            freed.insert(i);
    EXPECT_EQ(freed, drawn);
    EXPECT_TRUE(dna->entries().empty()) << "no entry is counted";

    // The board value is already 0 here, but cell_at() still returns the control, which now plays
    // its appearing animation backwards and takes no clicks.
    const auto vanishing = dna->cell_at(first);
    EXPECT_FALSE(vanishing->m_enabled);
    EXPECT_TRUE(vanishing->m_animation_instance->reverse);
    EXPECT_TRUE(vanishing->m_animation_instance->playing);
    dna->run(1.0f);
    for (const int32_t index : freed) {
        const auto cell = dna->cell_controls.at(index);
        ASSERT_NE(cell, nullptr) << "kept until the position gets a new cell";
        EXPECT_EQ(cell->parent(), nullptr) << index;
    }
    // Relies on seed 99 not drawing (0, 0). Another seed has to keep that place out of `drawn` for
    // this check to hold.
    EXPECT_NE(dna->cell_at({0, 0})->parent(), nullptr);
}

TEST_F(BaseDNALevelScreenTest, ANewAttemptHidesThePhotosAndDropsVanishingCells) {
    std::srand(11);
    const auto dna = level();
    dna->reveal_photos();
    const auto stage1 = dna->background->find_control("stage1");
    const auto stage2 = dna->background->find_control("stage2");
    ASSERT_NE(stage1, nullptr);
    EXPECT_TRUE(stage1->m_visible) << "three entries listed";
    EXPECT_FALSE(stage2->m_visible);
    // An entry is reported found and the hint starts cells vanishing, with no frame run in
    // between, so the reset meets both a used panel and cells in the middle of their fade.
    dna->items_panel->item_found(nullptr, dna->items_panel->entries.front());
    dna->show_hint();

    std::srand(12);
    dna->reset_board();
    EXPECT_FALSE(stage1->m_visible);
    EXPECT_EQ(dna->stages, 2);
    EXPECT_EQ(dna->entries(), (std::vector<std::string>{"cell_a/6/1", "cell_b/6/2", "cell_c/7/1"}));
    EXPECT_LE(dna->occupied().size(), 30u);
    // A position may hold its current cell and nothing else. A vanishing control left behind by
    // the hint would show up as a second child, or as a child of a free place.
    for (const auto& [index, empty] : dna->empty_cells) {
        const auto cell = dna->cell_at({index % 10, index / 10});
        const size_t expected = dna->cells->values[static_cast<size_t>(index)] != 0 ? 1u : 0u;
        ASSERT_EQ(empty->children().size(), expected) << index;
        if (expected) {
            EXPECT_EQ(empty->children().front(), cell);
        }
    }
}

TEST_F(BaseDNALevelScreenTest, FreePlayHasNoSkipWaitAndTimesEachAttemptFromItsStart) {
    world.game->m_is_freeplay_mode = true;
    world.game->m_elapsed_time = 42.0f;
    std::srand(5);
    const auto dna = level();
    EXPECT_EQ(dna->skip_time, 0.0f);
    EXPECT_EQ(world.game->m_elapsed_time, 0.0f);
    world.game->m_elapsed_time = 17.0f;
    dna->reset_board();
    EXPECT_EQ(world.game->m_elapsed_time, 0.0f);

    // The same level object is used, so this also shows that reset_board() looks at the mode when
    // it is called and does not remember it from the build.
    world.game->m_is_freeplay_mode = false;
    world.game->m_elapsed_time = 17.0f;
    dna->reset_board();
    EXPECT_EQ(world.game->m_elapsed_time, 17.0f) << "the story's clock is not touched";
}

TEST_F(BaseDNALevelScreenTest, TheStateKeepsTheBoardColumnByColumnAndTheEntriesWithTheirCounts) {
    // Index 47 in the tree counts down the columns: x = 47 / 10 = 4 and y = 47 % 10 = 7. In memory
    // the same cell is 4 + 7 * 10 = 74.
    const auto restored = level(saved_tree({{47, "3"}}, 100, {entry("cell_b", "6", "2")}, "1"));
    EXPECT_EQ(restored->stages, 1) << "run for its photos; the saved entries replace its targets";
    EXPECT_EQ(restored->photos.size(), 2u);
    EXPECT_EQ(restored->occupied(), (std::set<int32_t>{74})) << "(4, 7)";
    EXPECT_EQ(restored->kind_at({4, 7}), 3);
    EXPECT_EQ(restored->cell_at({4, 7})->m_name, "cell_c");
    EXPECT_EQ(restored->entries(), (std::vector<std::string>{"cell_b/6/2"}));
    const auto& shown = dynamic_cast<const DNAItem&>(*restored->items_panel->entries.front());
    EXPECT_EQ(shown.count_text->m_text, L"2");

    const auto state = restored->save_state();
    EXPECT_EQ(state->name(), "dna_level_1");
    const auto cells = state->find_child("cells");
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->value(), "100");
    ASSERT_EQ(cells->parameters().size(), 100u);
    for (size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(cells->parameters()[i]->name(), "c");
        EXPECT_EQ(cells->parameters()[i]->value(), i == 47 ? "3" : "0") << i;
    }
    const auto items = state->find_child("items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->value(), "1");
    ASSERT_EQ(items->parameters().size(), 1u);
    const auto& index = *items->parameters().front();
    EXPECT_EQ(index.name(), "index");
    EXPECT_EQ(index.value(), "0");
    std::vector<std::string> keys;
    for (const auto& key : index.parameters())
        keys.push_back(key->name() + "=" + key->value());
    // The order of the keys is part of the saved form and is compared along with the values.
    EXPECT_EQ(keys, (std::vector<std::string>{"name=cell_b", "length=6", "reference_count=2"}));

    // The base keys come first, and a fresh board comes back as it was.
    EXPECT_EQ(state->parameters().front()->name(), "base_hint");
    std::srand(8);
    const auto fresh = level();
    // Comparing the raw values of a random board would expose a swap of rows and columns on only
    // one side of saving and restoring, which a single cell might not make obvious.
    const auto again = level(fresh->save_state());
    EXPECT_EQ(again->cells->values, fresh->cells->values);
    EXPECT_EQ(again->entries(), fresh->entries());
}

TEST_F(BaseDNALevelScreenTest, ADamagedTreeGivesWhatItStillHolds) {
    struct Case {
        const char* what;
        std::shared_ptr<Parameter> tree;
        std::set<int32_t> occupied;
        std::vector<std::string> entries;
    };
    // Placed beside or after a damaged entry, this one shows that refusing an entry does not end
    // the reading of those that follow.
    const auto good = entry("cell_a", "6", "1");
    // In "unknown kinds" only index 2 holds a valid kind, and it lies at (0, 2), hence 20. Its
    // empty item list stays empty instead of falling back to the level's targets. In "twice" the
    // first entry of a name and length wins, while length 7 makes another target. The claimed
    // number of items limits the reading, but cannot carry it past the entries that are there.
    Case cases[] = {
        {"short cells", saved_tree({{47, "3"}, {48, "2"}}, 48, {good}, "1"), {74}, {"cell_a/6/1"}},
        {"unknown kinds", saved_tree({{47, "9"}, {0, "-1"}, {1, "x"}, {2, "4"}}, 100, {}, "0"), {20}, {}},
        {"no cells", saved_tree({}, 0, {good}, "1"), {}, {"cell_a/6/1"}},
        {"huge count", saved_tree({}, 100, {entry("cell_b", "6", "4294967295"), good}, "2"), {}, {"cell_a/6/1"}},
        {"count 0 and 100", saved_tree({}, 100, {entry("cell_b", "6", "0"), entry("cell_c", "6", "100"), good}, "3"),
         {}, {"cell_a/6/1"}},
        {"no length", saved_tree({}, 100, {{{"name", "cell_b"}, {"reference_count", "1"}}, good}, "2"), {}, {"cell_a/6/1"}},
        {"no name", saved_tree({}, 100, {{{"length", "6"}, {"reference_count", "1"}}}, "1"), {}, {}},
        {"twice", saved_tree({}, 100, {good, entry("cell_a", "6", "3"), entry("cell_a", "7", "2")}, "3"), {},
         {"cell_a/6/1", "cell_a/7/2"}},
        {"more listed than kept", saved_tree({}, 100, {good}, "1000000"), {}, {"cell_a/6/1"}},
        {"fewer listed than kept", saved_tree({}, 100, {good, entry("cell_b", "6", "2")}, "1"), {}, {"cell_a/6/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dna = level(c.tree);
        EXPECT_EQ(dna->occupied(), c.occupied);
        EXPECT_EQ(dna->entries(), c.entries);
        EXPECT_EQ(dna->stages, 1);
    }
}

}  // namespace
}  // namespace orv::ho_game
