#include "orv/base_game/CircleControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/RoundLevelScreen.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LevelRig.h"
#include "MiniGameWorld.h"
#include "support/MiniGameMoves.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;

constexpr float k_step = RoundLevelScreen::k_step;
constexpr float k_pi = 3.1415927f;

struct RingsWorld : test::MiniGameWorld<RoundLevelScreen> {
    explicit RingsWorld(const std::shared_ptr<base_game::Parameter>& state = nullptr)
        : MiniGameWorld("level_2", state) {}
    base_game::CircleControl& ring(const std::string& name) { return *level->circles.at(name); }
    void set_angles(float a0, float a1, float a2) {
        ring("circle_0").set_angle(a0);
        ring("circle_1").set_angle(a1);
        ring("circle_2").set_angle(a2);
    }
    // A click half way across the ring, where no turn can take its picture away.
    void click_ring(const std::string& name) {
        const auto move = test::ring_click(*level, name);
        rig.click(move->from.x, move->from.y);
    }
};

// The difference of two angles as directions, in [0, pi].
float turn_between(float a, float b) {
    return std::fabs(std::remainder(a - b, 2 * k_pi));
}

TEST(RoundLevelScreenTest, RingsAlignWithinTheToleranceOfTheFirstRingByName) {
    RingsWorld world;
    // circle_1 comes first in the layer; circle_0 is the reference all the same.
    ASSERT_EQ(world.level->plane->children().back()->m_name, "circle_2");
    struct Case {
        float a0, a1, a2;
        bool solved;
    };
    const Case cases[] = {
        {0.0f, 0.03f, 0.0f, true},
        {0.0f, 0.031f, 0.0f, false},
        {0.03f, 0.0f, 0.05f, true},  // both within 0.03 of circle_0, though 0.05 apart
        {0.0f, 0.0f, 0.031f, false},
        // A half turn stored as +pi, and just above -pi after a different click history.
        {k_pi, -3.1415925f, k_pi, true},
        {2 * k_step, 2 * k_step, -2 * k_step, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a0) + " " + std::to_string(c.a1) + " " + std::to_string(c.a2));
        world.set_angles(c.a0, c.a1, c.a2);
        EXPECT_EQ(world.level->is_solved(), c.solved);
    }
}

TEST(RoundLevelScreenTest, EightClicksTurnARingOnceRound) {
    RingsWorld world;
    // circle_0 between two positions: no click can align the others with it.
    world.set_angles(0.4f, 3 * k_step, 0.0f);
    const float start = world.ring("circle_1").m_angle;
    for (int click = 1; click <= 8; ++click) {
        SCOPED_TRACE(click);
        world.click_ring("circle_1");
        EXPECT_NEAR(turn_between(world.ring("circle_1").m_angle, start + click * k_step), 0.0f, 1e-5f);
        EXPECT_LE(std::fabs(world.ring("circle_1").m_angle), k_pi);
    }
    EXPECT_NEAR(turn_between(world.ring("circle_1").m_angle, start), 0.0f, 1e-5f);
    EXPECT_EQ(world.ring("circle_0").m_angle, 0.4f);
    EXPECT_FALSE(world.level->level_done);
}

TEST(RoundLevelScreenTest, TheSolvingClickLocksTheRingsAndWinsOnceASecondLater) {
    RingsWorld world;
    // Aligned from the start: only a click tests, so the level waits.
    world.set_angles(0.0f, 0.0f, 0.0f);
    world.rig.run(2.0f);
    EXPECT_FALSE(world.level->level_done);
    world.click_ring("circle_1");
    EXPECT_FALSE(world.level->is_solved());

    const std::size_t sounds = world.rig.sounds().size();
    world.set_angles(0.0f, -k_step, 0.0f);
    world.click_ring("circle_1");
    for (const char* name : {"circle_0", "circle_1", "circle_2"})
        EXPECT_FALSE(world.ring(name).m_enabled) << name;
    world.click_ring("circle_2");  // locked: no turn
    EXPECT_EQ(world.ring("circle_2").m_angle, 0.0f);
    EXPECT_EQ(world.rig.sounds().size(), sounds);  // the rings make no sound

    world.rig.run(0.9f);
    EXPECT_FALSE(world.level->level_done);
    world.rig.run(0.2f);
    test::expect_won_and_back_on_the_map(world.rig, *world.level);
}

TEST(RoundLevelScreenTest, AnglesSurviveSaveAndLoadAndStrangersAreSkipped) {
    RingsWorld world;
    world.set_angles(2 * k_step, -k_step, k_pi);
    const std::shared_ptr<base_game::Parameter> state = world.level->save_state();
    const auto circles = state->find_child("circles");
    ASSERT_NE(circles, nullptr);
    EXPECT_EQ(circles->value(), "3");
    std::vector<std::string> names;
    for (const auto& circle : circles->parameters()) {
        EXPECT_EQ(circle->name(), "circle");
        ASSERT_EQ(circle->parameters().size(), 1u);
        EXPECT_EQ(circle->parameters()[0]->name(), "angle");
        names.push_back(circle->value());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"circle_0", "circle_1", "circle_2"}));

    // A ring this level does not have, and a count beyond the entries, change nothing more.
    auto damaged = std::make_shared<base_game::Parameter>("circles", "6");
    damaged->parameters().push_back(std::make_shared<base_game::Parameter>("circle", "circle_9"));
    damaged->parameters().back()->parameters().push_back(
        std::make_shared<base_game::Parameter>("angle", "1"));
    for (const auto& circle : circles->parameters())
        damaged->parameters().push_back(circle);
    std::replace(state->parameters().begin(), state->parameters().end(), circles, damaged);
    world.enter(state);
    EXPECT_NEAR(world.ring("circle_0").m_angle, 2 * k_step, 1e-5f);
    EXPECT_NEAR(world.ring("circle_1").m_angle, -k_step, 1e-5f);
    EXPECT_NEAR(turn_between(world.ring("circle_2").m_angle, k_pi), 0.0f, 1e-5f);
    EXPECT_EQ(world.level->circles.size(), 3u);
}

TEST(RoundLevelScreenTest, ClickingEachRingRoundToTheFirstWinsTheLevel) {
    RingsWorld world;
    // At most seven turns of each ring after the reference, or once round when aligned at start.
    for (int click = 0; click < 16; ++click) {
        const auto move = test::next_ring_click(*world.level);
        if (!move)
            break;
        world.rig.click(move->from.x, move->from.y);
    }
    ASSERT_TRUE(world.level->is_solved());
    world.rig.run(1.1f);
    test::expect_won_and_back_on_the_map(world.rig, *world.level);
}

// Saved in the second between the solving click and the end, then built again from the saved
// state: the rings lock at once and the level ends a second after it is shown, once.
TEST(RoundLevelScreenTest, RingsSavedAlignedLockAndWinASecondAfterTheLevelIsShown) {
    RingsWorld world;
    world.set_angles(k_step, k_step, k_step - 0.01f);
    ASSERT_NO_FATAL_FAILURE(world.enter_watched(world.level->save_state()));
    for (const char* name : {"circle_0", "circle_1", "circle_2"})
        EXPECT_FALSE(world.ring(name).m_enabled) << name;
    world.rig.run(0.9f);
    EXPECT_FALSE(world.level->level_done);
    world.rig.run(0.2f);
    test::expect_won_and_back_on_the_map(world.rig, *world.level);
}

}  // namespace
}  // namespace orv::ho_game
