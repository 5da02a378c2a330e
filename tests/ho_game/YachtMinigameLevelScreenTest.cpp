/*
 * Checks the torn-chart puzzle level: when a released piece locks, how layer order and saved slots
 * behave, and how a whole chart leads to the win. YachtWorld wraps the level and offers two ways
 * to move a piece: calling its drag-ended callback directly for exact distances, or sending
 * pointer input through the rig. Each test then reads the level's slots, targets, start positions
 * and plane, together with the rig's sound log. A full chart starts the "level_end" animation, and
 * the level counts as done four seconds later.
 */
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/YachtMinigameLevelScreen.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelRig.h"
#include "MiniGameWorld.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;

// The generated chart: four quarters, keys in name order.
const std::vector<std::string> k_keys = {"chart_ne", "chart_nw", "chart_se", "chart_sw"};

struct YachtWorld : test::MiniGameWorld<YachtMinigameLevelScreen> {
    explicit YachtWorld(const std::shared_ptr<base_game::Parameter>& state = nullptr)
        : MiniGameWorld("level_20", state) {}

    // Releases `key` at its outline moved by (dx, dy), as the drag would leave it.
    void drop_at_target(const std::string& key, float dx, float dy) {
        const auto& piece = level->pieces.at(key);
        const auto& target = level->targets.at(key);
        // Skips pointer input, so the distance to the outline is exactly (dx, dy). The position
        // must be set before the callback, which judges the piece where it stands.
        piece->set_position(target.x + dx, target.y + dy);
        piece->m_drag_ended();
    }
    bool placed(const std::string& key) const { return level->slots.at(key) != nullptr; }
    // Counts from the start of the rig's log, so callers compare running totals.
    std::size_t drop_sounds() const {
        return std::count(rig.sounds().begin(), rig.sounds().end(), "paper_piece_0.ogg");
    }
    // Returns the number of children when the control is not in the plane.
    std::size_t index_in_plane(const user_interface::BaseControl* control) const {
        const auto& children = level->plane->children();
        return std::find_if(children.begin(), children.end(),
                            [&](const auto& c) { return c.get() == control; }) -
               children.begin();
    }
    // Drags the piece `key` by its picture so that it ends at its start moved by `by`.
    void drag_piece(const std::string& key, user_interface::BaseControl::Point by) {
        // The grab point lies on the piece's own picture wherever the piece is now. A failed
        // assertion here leaves only this helper, and the calling test goes on.
        const auto from = LevelRig::point_on(*level->pieces.at(key)->children().front());
        ASSERT_TRUE(from);
        rig.drag(*from, {from->x + by.x, from->y + by.y});
    }
    // The offset is measured from the start position, so the piece must be lying there; from
    // anywhere else it would miss its outline.
    void drag_home(const std::string& key) {
        const auto& start = level->start_positions.at(key);
        const auto& target = level->targets.at(key);
        drag_piece(key, {target.x - start.x, target.y - start.y});
    }
};

TEST(YachtMinigameLevelScreenTest, APieceLocksOnlyNearerThanThirtyPixelsToItsOwnOutline) {
    YachtWorld world;
    const auto& targets = world.level->targets;
    struct Case {
        std::string key;
        float dx, dy;
        bool locks;
    };
    // Only x differs, so this reaches the other outline as long as both targets share the same y.
    const float to_other_x = targets.at("chart_sw").x - targets.at("chart_se").x;
    // The limit is strict: 29.9 locks and 30.0 does not. The slanted case gives 18² + 24² = 900,
    // again exactly 30, so x and y are not judged separately. "chart_nw" can be used twice because
    // a miss leaves it enabled and back at its start.
    const Case cases[] = {
        {"chart_ne", 29.9f, 0.0f, true},
        {"chart_nw", 30.0f, 0.0f, false},
        {"chart_nw", 18.0f, -24.0f, false},     // 30 pixels on a slant
        {"chart_se", to_other_x, 0.0f, false},  // onto another piece's outline
    };
    std::size_t drops = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " moved by " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const auto& piece = world.level->pieces.at(c.key);
        world.drop_at_target(c.key, c.dx, c.dy);
        // One sound for each release, whether it locks or misses, so the total goes 1, 2, 3, 4.
        EXPECT_EQ(world.drop_sounds(), ++drops);
        EXPECT_EQ(world.placed(c.key), c.locks);
        EXPECT_EQ(piece->m_enabled, !c.locks);
        // Exact comparison: a piece released 29.9 pixels off must snap onto the outline, and a
        // missed one must be back at its start without a frame being run.
        const auto& expected = c.locks ? targets.at(c.key) : world.level->start_positions.at(c.key);
        EXPECT_EQ(piece->local_transform().e41, expected.x);
        EXPECT_EQ(piece->local_transform().e42, expected.y);
    }
}

TEST(YachtMinigameLevelScreenTest, ALockedPieceGoesBackInLayerOrderAndTakesNoFurtherDrag) {
    YachtWorld world;
    const auto& pieces = world.level->pieces;
    const auto& plane = *world.level->plane;
    // Taken before the first drag, because dragging moves the piece to the end of the children.
    const std::size_t layer_index = world.index_in_plane(pieces.at("chart_sw").get());

    // A miss leaves the piece on top, where its drag lifted it.
    world.drag_piece("chart_sw", {-40, -40});
    EXPECT_FALSE(world.placed("chart_sw"));
    EXPECT_EQ(plane.children().back(), pieces.at("chart_sw"));
    const auto& home = world.level->start_positions.at("chart_sw");
    EXPECT_EQ(pieces.at("chart_sw")->local_transform().e41, home.x);

    // Works after the miss because the piece has returned to its start position.
    world.drag_home("chart_sw");
    ASSERT_TRUE(world.placed("chart_sw"));
    EXPECT_EQ(world.index_in_plane(pieces.at("chart_sw").get()), layer_index);

    // The locked piece ignores a press on it: nothing moves, nothing sounds.
    const auto& target = world.level->targets.at("chart_sw");
    // Counts sounds of every kind, so a pick-up sound would fail the check as well as a drop.
    const std::size_t sounds = world.rig.sounds().size();
    world.drag_piece("chart_sw", {100, 100});
    EXPECT_EQ(pieces.at("chart_sw")->local_transform().e41, target.x);
    EXPECT_EQ(pieces.at("chart_sw")->local_transform().e42, target.y);
    EXPECT_EQ(world.rig.sounds().size(), sounds);
}

TEST(YachtMinigameLevelScreenTest, TheChartPutTogetherByHandSailsTheYachtAndWinsFourSecondsLater) {
    YachtWorld world;
    for (const std::string& key : k_keys)
        world.drag_home(key);
    for (const std::string& key : k_keys)
        EXPECT_TRUE(world.placed(key)) << key;
    EXPECT_EQ(world.drop_sounds(), k_keys.size());
    EXPECT_TRUE(world.level->find_animation("level_end")->playing);

    // 3.9 seconds falls just short of the four and 3.9 + 0.2 = 4.1 just past them, which leaves a
    // tenth of a second on either side for frame steps.
    world.rig.run(3.9f);
    EXPECT_FALSE(world.level->level_done);
    world.rig.run(0.2f);
    test::expect_won_and_back_on_the_map(world.rig, *world.level);
}

TEST(YachtMinigameLevelScreenTest, SavedSlotsComeBackInNameOrder) {
    YachtWorld world;
    // Dropped in reverse name order, so a list saved in order of placing would fail.
    world.drop_at_target("chart_sw", 0, 0);
    world.drop_at_target("chart_ne", 0, 0);
    const std::shared_ptr<base_game::Parameter> state = world.level->save_state();
    EXPECT_EQ(test::saved_names(*state, "slots", "slot"), (std::vector<std::string>{"chart_ne", "chart_sw"}));

    world.enter(state);
    for (const std::string& key : k_keys)
        EXPECT_EQ(world.placed(key), key == "chart_ne" || key == "chart_sw") << key;
    // Two of four quarters must not start the ending.
    EXPECT_FALSE(world.level->find_animation("level_end")->playing);
}

// Saved in the four seconds of the end, here with a damaged list (a stranger, a repeat, an empty
// name): continued, the chart is whole at once, but the yacht sails only once the level is shown,
// and the level ends four seconds after that, once.
TEST(YachtMinigameLevelScreenTest, AFullSavedBoardSailsAndCompletesOnceOnlyAfterItIsShown) {
    auto state = std::make_shared<base_game::Parameter>("yacht_minigame");
    // The value matches the seven entries added below, which hold the four chart keys once repeats
    // and strangers are dropped.
    auto slots = std::make_shared<base_game::Parameter>("slots", "7");
    for (const char* name : {"chart_se", "nowhere", "chart_ne", "chart_se", "chart_nw", "", "chart_sw"})
        slots->parameters().push_back(std::make_shared<base_game::Parameter>("slot", name));
    state->parameters().push_back(slots);

    YachtWorld world;
    // Without the wrapper, a fatal failure inside the helper would return only from the helper,
    // and the checks below would run on a half-entered level.
    ASSERT_NO_FATAL_FAILURE(world.enter_watched(state));
    for (const std::string& key : k_keys)
        EXPECT_TRUE(world.placed(key)) << key;
    // Fetched once and read on both sides of the showing: its time must be exactly zero before and
    // above zero after.
    const auto level_end = world.level->find_animation("level_end");
    EXPECT_EQ(level_end->time, 0.0f) << "the yacht sailed while the level slid in";
    world.expect_won_after_show(4.0f);
    EXPECT_GT(level_end->time, 0.0f) << "the yacht never sailed";
}

}  // namespace
}  // namespace orv::ho_game
