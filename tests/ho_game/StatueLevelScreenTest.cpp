/*
 * Plays the statue level with a torso, a head and an arm, and checks when a dropped piece locks,
 * how a carried piece looks, how the level is won and what a saved state restores. Each piece has
 * a carrier that is dragged, a loose picture and a held picture that move with it, and a placed
 * picture shown at its destination once it is in. Some tests call the carrier's drag handlers
 * directly for exact distances; others send cursor input through the rig. Progress is read from
 * the list of placed pieces, the panel's remaining count and the sound played at each drop.
 */
#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/StatueLevelScreen.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelRig.h"
#include "MiniGameWorld.h"
#include "support/MiniGameMoves.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;
using Point = user_interface::BaseControl::Point;

// The generated statue: the torso first, then the head and the arm, which both need the torso.
struct StatueWorld : test::MiniGameWorld<StatueLevelScreen> {
    StatueWorld() : MiniGameWorld("level_4", nullptr) {}

    base_game::DraggingControl& carrier(const std::string& name) { return *level->drag_controls.at(name); }
    // How far the carrier must move for its held picture to cover the placed picture.
    Point to_place(const std::string& name) {
        // The held picture's position is relative to the carrier, so both are added before
        // comparing with the placed picture. With the carrier at 100, the held picture at 10 and
        // the place at 250, the carrier must move 250 - 110 = 140.
        const auto& held = *level->held_pictures.at(name);
        const auto& placed = *level->pieces.at(name)->placed_picture;
        const auto& from = carrier(name).local_transform();
        return {placed.local_transform().e41 - (from.e41 + held.local_transform().e41),
                placed.local_transform().e42 - (from.e42 + held.local_transform().e42)};
    }
    // Picks the piece up and releases it where its held picture lies (dx, dy) off its place.
    void drop_near_place(const std::string& name, float dx, float dy) {
        base_game::DraggingControl& piece = carrier(name);
        // Calling the handlers directly allows fractions such as 29.9, which cursor messages in
        // whole pixels could not give. The distance is measured after the pick-up, so it starts
        // from wherever that left the piece.
        piece.m_drag_started();
        const Point by = to_place(name);
        piece.set_position(piece.local_transform().e41 + by.x + dx, piece.local_transform().e42 + by.y + dy);
        piece.m_drag_ended();
    }
    // Drags the piece by its loose picture with the cursor onto its place.
    void drag_home(const std::string& name) {
        const auto from = LevelRig::point_on(*level->pieces.at(name)->picture);
        // A failed assertion leaves only this helper, not the test that called it; the caller's
        // own checks then show that the piece did not move.
        ASSERT_TRUE(from);
        const Point by = to_place(name);
        rig.drag(*from, {from->x + by.x, from->y + by.y});
    }
    bool placed(const std::string& name) const {
        // Looks in the level's list and not at the piece's own placed flag. The two can differ
        // after loading, as the last test shows for the head.
        return std::find(level->placed_pieces.begin(), level->placed_pieces.end(), name) !=
               level->placed_pieces.end();
    }
    uint32_t left() const { return level->items_panel->remaining_total(); }
    std::size_t knocks() const {
        // The sound is played at every drop, whether or not the piece locks, so this counts drops
        // and not placed pieces.
        return std::count(rig.sounds().begin(), rig.sounds().end(), "statue_piece_4.wav");
    }
};

TEST(StatueLevelScreenTest, TheBuildReadsPiecesAndTheirPrerequisitesFromTheLayer) {
    StatueWorld world;
    const auto& pieces = world.level->pieces;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(pieces.at("torso")->prerequisites.empty());
    EXPECT_EQ(pieces.at("head")->prerequisites, std::vector<StatuePiece*>{pieces.at("torso").get()});
    EXPECT_EQ(pieces.at("arm")->prerequisites, std::vector<StatuePiece*>{pieces.at("torso").get()});
    for (const auto& [name, piece] : pieces) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(piece->placed_picture->m_visible);
        EXPECT_FALSE(world.level->held_pictures.at(name)->m_visible);
        // The loose picture is a child of the carrier, so moving the carrier moves the picture
        // with it.
        EXPECT_EQ(piece->picture->parent(), &world.carrier(name));
    }
    EXPECT_EQ(world.left(), 3u);
    // Flush with the screen's right edge.
    EXPECT_EQ(world.level->plane->local_transform().e41 + world.level->plane->width(), world.level->width());
}

TEST(StatueLevelScreenTest, APieceLocksNearerThanThirtyPixelsOnceItsPrerequisitesAreIn) {
    StatueWorld world;
    struct Case {
        const char* name;
        float dx, dy;
        bool locks;
    };
    // The cases share one world and their order matters: the head is refused until the torso has
    // locked. The limit itself does not lock, and it is measured in a straight line: 18 and 24
    // pixels make the square root of 324 + 576, which is 30.
    const Case cases[] = {
        {"head", 0.0f, 0.0f, false},  // the torso is still loose
        {"torso", 30.0f, 0.0f, false},  {"torso", 29.9f, 0.0f, true},
        {"head", -18.0f, 24.0f, false},  // 30 pixels on a slant
        {"head", 0.0f, 0.0f, true},
    };
    std::size_t drops = 0;
    uint32_t left = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // Taken before the pick-up, because a refused piece must return to exactly this position.
        const auto start = world.carrier(c.name).local_transform();
        world.drop_near_place(c.name, c.dx, c.dy);
        EXPECT_EQ(world.knocks(), ++drops);
        EXPECT_EQ(world.placed(c.name), c.locks);
        EXPECT_EQ(world.level->pieces.at(c.name)->placed_picture->m_visible, c.locks);
        EXPECT_EQ(world.carrier(c.name).m_visible, !c.locks);
        if (!c.locks) {
            EXPECT_EQ(world.carrier(c.name).local_transform().e41, start.e41);
            EXPECT_EQ(world.carrier(c.name).local_transform().e42, start.e42);
        }
        // Only a piece that locks lowers the count, so over the five drops it goes 3, 3, 2, 2, 1.
        left -= c.locks ? 1 : 0;
        EXPECT_EQ(world.left(), left);
    }
}

TEST(StatueLevelScreenTest, ACarriedPieceFadesIntoItsHeldPictureBelowTheLights) {
    StatueWorld world;
    const auto& plane = *world.level->plane;
    const auto& picture = *world.level->pieces.at("arm")->picture;
    const auto& held = *world.level->held_pictures.at("arm");
    // The sibling just below the arm while it rests. Carrying lifts the arm to directly below the
    // lights, and the release must put it back directly above this sibling.
    const auto anchor = world.level->order_anchors.at("arm");
    const auto from = LevelRig::point_on(picture);
    ASSERT_TRUE(from);
    const auto at = [&](float dx, float dy) {
        test::send(world.rig.world, user_interface::mt_cursor_move, static_cast<int32_t>(from->x + dx),
                   static_cast<int32_t>(from->y + dy));
    };
    // Brings the cursor onto the piece before the button goes down there.
    at(0, 0);
    test::send(world.rig.world, user_interface::mt_left_button_down, static_cast<int32_t>(from->x),
               static_cast<int32_t>(from->y));
    EXPECT_TRUE(held.m_visible);
    EXPECT_EQ(plane.previous_child(world.level->lights.get()).get(), &world.carrier("arm"));

    struct Step {
        float dx, dy;
        float held_alpha;
    };
    // The held picture's alpha is the distance from the pick-up point divided by 100 and capped at
    // 1: (30, -40) is 50 pixels away and gives 0.5, while (-120, 40) is about 126 away and stays
    // at 1. Coming back lowers it again, so the present distance counts and not the path
    // travelled.
    const Step steps[] = {{30, -40, 0.5f}, {60, -80, 1.0f}, {-120, 40, 1.0f}, {0, 50, 0.5f}, {0, 0, 0.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.dx) + ", " + std::to_string(step.dy));
        at(step.dx, step.dy);
        EXPECT_FLOAT_EQ(held.m_colour.a, step.held_alpha);
        EXPECT_FLOAT_EQ(picture.m_colour.a, 1.0f - step.held_alpha);
    }

    // The torso is still loose, so this drop cannot lock the arm. The release must undo everything
    // that carrying changed: the held picture, the loose picture's alpha and the drawing order.
    at(10, 0);
    test::send(world.rig.world, user_interface::mt_left_button_up, static_cast<int32_t>(from->x + 10),
               static_cast<int32_t>(from->y));
    EXPECT_FALSE(held.m_visible);
    EXPECT_FLOAT_EQ(picture.m_colour.a, 1.0f);
    EXPECT_EQ(plane.previous_child(&world.carrier("arm")), anchor);
    EXPECT_EQ(world.knocks(), 1u);
}

TEST(StatueLevelScreenTest, TheStatueRebuiltByHandWinsOnceASecondAfterTheLastPiece) {
    StatueWorld world;
    // One turn more than there are pieces; a turn for which no move is offered does nothing.
    for (int piece = 0; piece < 4; ++piece)
        if (const auto move = test::next_statue_drag(*world.level))
            world.rig.drag(move->from, move->to);
    EXPECT_EQ(world.level->placed_pieces, (std::vector<std::string>{"torso", "arm", "head"}));
    EXPECT_EQ(world.left(), 0u);
    // The two runs stop 0.1 seconds before and after the full second, so the delay is checked from
    // both sides.
    world.rig.run(0.9f);
    EXPECT_FALSE(world.level->level_done);
    world.rig.run(0.2f);
    test::expect_won_and_back_on_the_map(world.rig, *world.level);
}

TEST(StatueLevelScreenTest, PlacedPiecesSurviveSaveAndLoadInPlacementOrder) {
    StatueWorld world;
    // The torso has to go in first, or the arm would be refused and missing from the saved list.
    world.drop_near_place("torso", 0, 0);
    world.drop_near_place("arm", 0, 0);
    const std::shared_ptr<base_game::Parameter> state = world.level->save_state();
    const std::vector<std::string> saved = test::saved_names(*state, "placed_pieces", "piece");
    EXPECT_EQ(saved, (std::vector<std::string>{"torso", "arm"}));

    world.enter(state);
    EXPECT_EQ(world.level->placed_pieces, saved);
    EXPECT_TRUE(world.level->pieces.at("arm")->placed);
    EXPECT_FALSE(world.level->pieces.at("head")->placed_picture->m_visible);
    EXPECT_EQ(world.left(), 1u);
    // The head locks only if loading has also restored the torso as placed, and not just its name
    // in the list.
    world.drag_home("head");
    EXPECT_EQ(world.left(), 0u);
}

// Saved in the second before the end, here with a damaged list: continued, the level skips the
// stranger and the repeat and ends once, a second after it is shown, never while it slides in.
TEST(StatueLevelScreenTest, AFullSavedStatueCompletesOnceOnlyAfterItIsShownSkippingStrangersAndRepeats) {
    auto state = std::make_shared<base_game::Parameter>("statue_level_0");
    auto list = std::make_shared<base_game::Parameter>("placed_pieces", "6");
    // Read in order, the head, the torso and the arm are kept, while the unknown "wing" and the
    // second "torso" are dropped.
    for (const char* name : {"head", "torso", "wing", "torso", "arm"})
        list->parameters().push_back(std::make_shared<base_game::Parameter>("piece", name));
    state->parameters().push_back(list);

    StatueWorld world;
    // Assertions that fail inside the helper would end only the helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(world.enter_watched(state));
    EXPECT_EQ(world.level->placed_pieces, (std::vector<std::string>{"head", "torso", "arm"}));
    // The head came before the torso it needs: shown in place all the same, but not counted placed.
    EXPECT_FALSE(world.level->pieces.at("head")->placed);
    // The arm comes after the torso in the list, so its prerequisite is met when it is restored.
    EXPECT_TRUE(world.level->pieces.at("arm")->placed);
    // The head counts as done here although its placed flag is false, so the early entry does not
    // keep the level from ending.
    EXPECT_EQ(world.left(), 0u);
    world.expect_won_after_show(1.0f);
}

}  // namespace
}  // namespace orv::ho_game
