/*
 * Plays the find-the-differences levels, where loose pieces are dragged from a tray onto the
 * picture. DifferencesWorld holds an entered level and drives it through the carriers' drag
 * callbacks, hints or cursor drags, and the tests read back the level's containers, the tray's
 * remaining count and the sounds the rig recorded. Saved states are either taken from a level or
 * assembled by saved_pieces, which allows lists that play would not produce. Delayed effects such
 * as a hint's arrival or the win are reached by running the rig forward, so the run times are
 * chosen to fall just before and just after them.
 */
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/ExcavationsDifferencesLevelScreen.h"
#include "orv/ho_game/FontainDifferencesLevelScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/LADifferencesLevelScreen.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/MiniGameScene.h"
#include "orv/ho_game/TutorialPromtDialogScreen.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LevelRig.h"
#include "MiniGameWorld.h"
#include "support/MiniGameMoves.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;
using Position = BaseDifferencesLevelScreen::Position;

// These are the keys of level.carriers and the names of the twins in the scene. The carriers' own
// names, drop_points and stacking_anchors use the same words with a "!" in front.
const std::vector<std::string> k_keys = {"bird", "clock", "cup 1", "cup 2"};

// A generated differences level entered from the chapter map: four differences ("cup 1",
// "cup 2", "clock", "bird") in the left picture, their pieces in a tray under "$tray edge".
template <class Level = FontainDifferencesLevelScreen>
struct DifferencesWorld : test::MiniGameWorld<Level> {
    explicit DifferencesWorld(const std::shared_ptr<base_game::Parameter>& state = nullptr)
        : test::MiniGameWorld<Level>("level_3", state) {}

    base_game::DraggingControl& carrier(const std::string& key) { return *this->level->carriers.at(key); }
    Position at(const std::string& key) {
        return {carrier(key).local_transform().e41, carrier(key).local_transform().e42};
    }
    const Position& place(const std::string& key) { return this->level->drop_points.at("!" + key); }
    // Picks the piece up and releases it (dx, dy) off its place.
    void drop_near_place(const std::string& key, float dx, float dy) {
        // Calls the drag callbacks directly, so no cursor message or hit test takes part. The
        // position has to be set between the two calls, because the level chooses between snapping
        // and returning from where the piece lies when the drag ends.
        base_game::DraggingControl& piece = carrier(key);
        piece.m_drag_started();
        piece.set_position(place(key).x + dx, place(key).y + dy);
        piece.m_drag_ended();
    }
    // Counts pieces, not tray entries. A piece gliding home on a hint still counts until it
    // arrives.
    uint32_t left() const { return this->level->items_panel->remaining_total(); }
    // Takes the tray's base name, such as "cup", and not a piece key like "cup 1". The entry has
    // to be in the list, as the result of find_item is used without a check.
    uint32_t count_of(const std::string& entry) const {
        return this->level->items_panel->find_item(entry)->count;
    }
    // A snap, a missed drop and a hint's arrival each add one, so this counts landings and not
    // successes.
    std::size_t knocks() const {
        return std::count(this->rig.sounds().begin(), this->rig.sounds().end(), "statue_piece_2.wav");
    }
    // Keeps the order in which the pieces were placed, which the restore tests compare, and gives
    // a vector that can be checked against a brace list.
    std::vector<std::string> placed() const {
        return {this->level->placed_pieces.begin(), this->level->placed_pieces.end()};
    }
};

// Builds a state with a "placed_pieces" list, whose value is the number of entries given, repeats
// included, and a "hinted_item" leaf. The keys carry no "!", while hinted is a carrier name such
// as "!cup 2", or empty when no hint was under way.
std::shared_ptr<base_game::Parameter> saved_pieces(const std::vector<std::string>& keys,
                                                   const std::string& hinted) {
    auto state = std::make_shared<base_game::Parameter>("differences_level_0");
    auto list = std::make_shared<base_game::Parameter>("placed_pieces", std::to_string(keys.size()));
    for (const std::string& key : keys)
        list->parameters().push_back(std::make_shared<base_game::Parameter>("piece", key));
    state->parameters().push_back(list);
    state->parameters().push_back(std::make_shared<base_game::Parameter>("hinted_item", hinted));
    return state;
}

TEST(DifferencesLevelScreenTest, TheBuildMakesACarrierPerPieceInItsPlaceAndListsThemByBaseName) {
    DifferencesWorld<> world;
    const auto& level = *world.level;
    EXPECT_EQ(level.carriers.size(), 4u);
    for (const std::string& key : k_keys) {
        SCOPED_TRACE(key);
        const auto twin = level.scene->find_control(key);
        ASSERT_TRUE(twin);
        EXPECT_FALSE(twin->m_enabled);
        const base_game::DraggingControl& carrier = world.carrier(key);
        EXPECT_EQ(carrier.m_name, "!" + key);
        EXPECT_EQ(carrier.children().size(), 1u);
        EXPECT_TRUE(carrier.m_pass_through);
        EXPECT_EQ(carrier.m_hit_margin, 5);
        EXPECT_EQ(carrier.children().front()->m_hit_margin, 5);
        // The anchor is the sibling directly before the carrier as built. It is recorded so that a
        // piece can be put back at the same depth after a drag.
        EXPECT_EQ(carrier.parent()->previous_child(&carrier).get(), level.stacking_anchors.at("!" + key));
        // The twin's x is measured in its scene layer and the drop point in the carriers' plane,
        // so they differ by the level's offset: a twin at 100 gives a drop point at 504. The y
        // needs no shift.
        EXPECT_EQ(world.place(key).x, twin->local_transform().e41 + 404.0f);
        EXPECT_EQ(world.place(key).y, twin->local_transform().e42);
    }
    // "cup 1" and "cup 2" share one entry.
    ASSERT_EQ(level.items_panel->entries.size(), 3u);
    EXPECT_EQ(world.count_of("cup"), 2u);
    EXPECT_EQ(world.left(), 4u);
    EXPECT_TRUE(level.hints_enabled);
    EXPECT_EQ(level.skip_button, nullptr);
    const auto& plane = *world.carrier("bird").parent();
    EXPECT_EQ(plane.local_transform().e41 + plane.width(), level.width()) << "flush right";
}

TEST(DifferencesLevelScreenTest, EachLevelBuildsItsSceneWithItsMusicAndOffset) {
    LevelRig rig;
    rig.world.game->m_need_help_promt = rig.world.game->m_need_help_screen = false;
    const auto check = [](BaseDifferencesLevelScreen& level, const char* music, float offset) {
        SCOPED_TRACE(level.level_name);
        level.build_scene(nullptr);
        EXPECT_EQ(level.music_name, music);
        // A failed ASSERT leaves only the lambda, so the levels after this one are still checked.
        ASSERT_EQ(level.drop_points.size(), 4u);
        for (const std::string& key : k_keys)
            EXPECT_EQ(level.drop_points.at("!" + key).x,
                      level.scene->find_control(key)->local_transform().e41 + offset);
    };
    check(*rig.make<FontainDifferencesLevelScreen>("level_18"), "london_0.ogg", 404.0f);
    check(*rig.make<ExcavationsDifferencesLevelScreen>("level_12"), "london_0.ogg", 406.0f);
    check(*rig.make<LADifferencesLevelScreen>("level_3"), "room_0.ogg", 413.0f);
}

TEST(DifferencesLevelScreenTest, ADropNearerThanThirtyPixelsSnapsAndAnyOtherGoesBackUnderTheTrayEdge) {
    DifferencesWorld<> world;
    auto& level = *world.level;
    struct Case {
        const char* key;
        float dx, dy;
        bool snaps;
    };
    // The cases share one level, so their order counts: the clock's two misses must come before
    // the drop that snaps it and disables its carrier. The limit itself is a miss, and (-18, 24)
    // lies exactly on it, since 324 + 576 = 900 = 30 * 30.
    const Case cases[] = {
        {"clock", 30.0f, 0.0f, false},
        {"clock", -18.0f, 24.0f, false},  // 30 pixels on a slant
        {"clock", 29.0f, 0.0f, true},
        {"cup 1", 0.0f, -29.9f, true},
    };
    std::size_t drops = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        base_game::DraggingControl& carrier = world.carrier(c.key);
        // Read before each drop, since a miss has to bring the piece back to exactly this spot in
        // the tray.
        const Position start = world.at(c.key);
        world.drop_near_place(c.key, c.dx, c.dy);
        EXPECT_EQ(world.knocks(), ++drops);
        const Position expected = c.snaps ? world.place(c.key) : start;
        EXPECT_EQ(world.at(c.key).x, expected.x);
        EXPECT_EQ(world.at(c.key).y, expected.y);
        EXPECT_EQ(carrier.m_enabled, !c.snaps);
        // Back in its place in the drawing order, below the tray's edge.
        EXPECT_EQ(carrier.parent()->previous_child(&carrier).get(),
                  level.stacking_anchors.at(carrier.m_name));
        const auto& siblings = carrier.parent()->children();
        const auto index_of = [&](const std::string& name) {
            return std::find_if(siblings.begin(), siblings.end(),
                                [&](const auto& s) { return s->m_name == name; }) -
                   siblings.begin();
        };
        EXPECT_LT(index_of(carrier.m_name), index_of("$tray edge"));
    }
    EXPECT_EQ(world.placed(), (std::vector<std::string>{"clock", "cup 1"}));
    EXPECT_EQ(world.count_of("cup"), 1u);
    EXPECT_EQ(world.left(), 2u);
}

TEST(DifferencesLevelScreenTest, AHintGlidesAPieceHomeAndTheLastOneLocksTheMapUntilTheLevelIsWon) {
    DifferencesWorld<> world;
    auto& level = *world.level;
    // Fixes the std::rand sequence so that runs repeat. The test still reads the chosen piece from
    // hinted_item instead of assuming which one it is.
    std::srand(3);
    ASSERT_TRUE(level.show_hint());
    const std::string hinted = level.hinted_item;
    ASSERT_FALSE(hinted.empty());
    const std::string hinted_key = hinted.substr(1);
    // Until it lands, the piece cannot be grabbed and hints stay off, so a second glide cannot
    // start beside this one.
    EXPECT_FALSE(world.carrier(hinted_key).m_enabled);
    EXPECT_FALSE(level.hints_enabled);
    EXPECT_TRUE(level.map_button->m_enabled) << "three pieces are still loose";
    EXPECT_TRUE(level.scene->find_control(hinted_key)->m_animation_instance->playing);
    world.rig.run(2.1f);
    EXPECT_TRUE(level.hinted_item.empty());
    EXPECT_TRUE(level.hints_enabled);
    EXPECT_EQ(world.placed(), std::vector<std::string>{hinted_key});
    EXPECT_EQ(world.knocks(), 1u);

    // Three pieces are loose after the first hint. Two drops bring left() from 3 to 1, and the
    // condition then skips the last one, which the next hint must choose.
    for (const std::string& key : k_keys)
        if (key != hinted_key && world.left() > 1)
            world.drop_near_place(key, 0, 0);
    ASSERT_EQ(world.left(), 1u);
    ASSERT_TRUE(level.show_hint());
    EXPECT_FALSE(level.map_button->m_enabled) << "the last piece is on its way";
    world.rig.run(1.9f);
    EXPECT_EQ(world.left(), 1u);
    world.rig.run(0.2f);
    EXPECT_EQ(world.left(), 0u);
    EXPECT_FALSE(level.hints_enabled);
    EXPECT_FALSE(level.show_hint()) << "nothing is left to hint";
    // The win follows one second after the landing, which fell inside the 0.2 second step above.
    // After 0.8 more at most a second has passed, and the final 0.2 crosses it.
    world.rig.run(0.8f);
    EXPECT_FALSE(level.level_done);
    world.rig.run(0.2f);
    test::expect_won_and_back_on_the_map(world.rig, level);
}

TEST(DifferencesLevelScreenTest, AStateSavedDuringAHintLoadsWithThePiecePlacedAndHintsOn) {
    DifferencesWorld<> world;
    world.drop_near_place("cup 2", 0, 0);
    std::srand(1);
    ASSERT_TRUE(world.level->show_hint());
    const std::string hinted = world.level->hinted_item;
    const auto state = world.level->save_state();
    // The gliding piece is not in the placed list yet. It is saved apart, with its "!" kept, so
    // that loading can finish what the hint began.
    EXPECT_EQ(test::saved_names(*state, "placed_pieces", "piece"), std::vector<std::string>{"cup 2"});
    const auto saved_hint = state->find_child("hinted_item");
    ASSERT_NE(saved_hint, nullptr);
    EXPECT_EQ(saved_hint->value(), hinted);
    EXPECT_TRUE(saved_hint->parameters().empty());

    // Loading does not resume the glide: the hinted piece is put straight in its place after the
    // listed ones, which leaves 4 - 2 = 2 pieces loose.
    world.enter(state);
    EXPECT_EQ(world.placed(), (std::vector<std::string>{"cup 2", hinted.substr(1)}));
    EXPECT_TRUE(world.level->hinted_item.empty());
    EXPECT_TRUE(world.level->hints_enabled);
    EXPECT_EQ(world.at(hinted.substr(1)).x, world.place(hinted.substr(1)).x);
    EXPECT_EQ(world.left(), 2u);
}

// Saved in the second before the end, or while a hint carried the last piece home: continued,
// repeats and strangers are skipped and the level ends once, a second after it is shown, never
// while it slides in.
TEST(DifferencesLevelScreenTest, AFullSavedListCompletesOnceOnlyAfterItIsShownSkippingRepeatsAndStrangers) {
    struct Case {
        const char* what;
        std::vector<std::string> list;
        const char* hinted;
        std::vector<std::string> placed;
    };
    // In the first case "cup 1" is listed twice and hinted too but placed once, and "wing" matches
    // no carrier, so six entries give four pieces. In the second the hint supplies the fourth. The
    // expected order is that of the list, with a newly placed hinted piece last.
    const Case cases[] = {
        {"a repeat and a stranger listed, the hinted piece placed already",
         {"cup 1", "cup 1", "wing", "clock", "bird", "cup 2"},
         "!cup 1",
         {"cup 1", "clock", "bird", "cup 2"}},
        {"the last piece on its way with a hint",
         {"cup 1", "clock", "bird"},
         "!cup 2",
         {"cup 1", "clock", "bird", "cup 2"}},
        {"a hint naming no piece",
         {"bird", "clock", "cup 1", "cup 2"},
         "!wing",
         {"bird", "clock", "cup 1", "cup 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DifferencesWorld<> world;
        ASSERT_NO_FATAL_FAILURE(world.enter_watched(saved_pieces(c.list, c.hinted)));
        EXPECT_EQ(world.placed(), c.placed);
        EXPECT_EQ(world.left(), 0u);
        world.expect_won_after_show(1.0f);
    }
}

TEST(DifferencesLevelScreenTest, EachLevelPlaysToItsEndByHand) {
    const auto play = [](auto& world) {
        // Runs five times for four pieces, and a turn with no move to offer does nothing. The
        // spare turn allows for one failed drag, but the knock count below would then be five, so
        // each piece has to land at its first try.
        for (std::size_t piece = 0; piece <= k_keys.size(); ++piece)
            if (const auto move = test::next_difference_drag(*world.level))
                world.rig.drag(move->from, move->to);
        EXPECT_EQ(world.left(), 0u);
        EXPECT_EQ(world.knocks(), k_keys.size());
        world.rig.run(1.1f);
        test::expect_won_and_back_on_the_map(world.rig, *world.level);
    };
    {
        SCOPED_TRACE("fountain");
        DifferencesWorld<FontainDifferencesLevelScreen> world;
        play(world);
    }
    {
        SCOPED_TRACE("excavations");
        DifferencesWorld<ExcavationsDifferencesLevelScreen> world;
        play(world);
    }
    {
        SCOPED_TRACE("LA, restored with nothing placed (a fresh start would offer its help)");
        DifferencesWorld<LADifferencesLevelScreen> world(saved_pieces({}, ""));
        play(world);
    }
}

TEST(DifferencesLevelScreenTest, APieceWithoutATwinIsReportedByName) {
    LevelRig rig;
    const auto level = rig.make<FontainDifferencesLevelScreen>("level_3");
    // Repeats by hand the steps that come before build_pieces, so that the scene can be altered
    // between loading it and pairing the pieces with their twins.
    const auto plane = add_scene_plane(*level->background_plane);
    level->scene = build_scene_layer(&rig.world.context, *plane, "find_differences1", true);
    level->scene->find_control("clock")->m_name = "clock face";
    try {
        level->build_pieces(*plane, 404.0f);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.what().find("!clock"), std::string::npos) << e.what();
    }
}

// The LA level offers its help only on a fresh start in the story. Built as the loader builds it
// and pushed over the map; what is on top once it has settled: "level", "prompt", or "help"
// with the groups it queued.
std::string top_after_start(bool free_play, bool prompt, const std::shared_ptr<base_game::Parameter>& state) {
    LevelRig rig;
    rig.use_chapter_map();
    rig.world.game->m_is_freeplay_mode = free_play;
    rig.world.game->m_need_help_promt = prompt;
    // Stays true in each call, so the outcome depends only on the two flags passed in and on the
    // state.
    rig.world.game->m_need_help_screen = true;
    const auto level = rig.make<LADifferencesLevelScreen>("level_3");
    level->build_scene(state);
    rig.world.manager->push_screen(level, base_game::sat_fade, false);
    rig.settle();
    if (rig.top() == level)
        return "level";
    if (rig.top_as<TutorialPromtDialogScreen>())
        return "prompt";
    std::string top = "other";
    if (const auto help = rig.top_as<HelpScreen>()) {
        top = "help";
        // Appends the queued names in order, so a single "diff" entry gives "help diff" and one
        // string comparison covers both the screen and its queue.
        for (const HelpPageQueueEntry& entry : help->page_queue())
            top += " " + entry.name;
    }
    return top;
}

TEST(DifferencesLevelScreenTest, OnlyAFreshStoryStartOfTheLALevelOffersHelp) {
    // The arguments are free_play, prompt and state. A wanted prompt comes before the help, and
    // without it the help opens directly. Free play or a restored state suppresses both, although
    // the prompt flag is set in those two calls.
    EXPECT_EQ(top_after_start(false, true, nullptr), "prompt");
    EXPECT_EQ(top_after_start(false, false, nullptr), "help diff");
    EXPECT_EQ(top_after_start(true, true, nullptr), "level") << "free play";
    EXPECT_EQ(top_after_start(false, true, saved_pieces({"clock"}, "")), "level") << "restored";
}

TEST(DifferencesLevelScreenTest, TheFactoryBuildsTheDifferencesAndTheFifteenAsTheirRowsSay) {
    LevelRig rig;
    const LevelFactory factory = LevelFactory::game_levels();
    // The screen field is an index into the chapter row's screens: the fifteen puzzle is the
    // second screen of level_10, while each differences level is the first of its row.
    struct Case {
        const char* class_name;
        const char* level_id;
        std::size_t screen;
        bool hints;
    };
    for (const Case& c : {Case{"LADifferencesLevelScreen", "level_3", 0, true},
                          Case{"ExcavationsDifferencesLevelScreen", "level_12", 0, true},
                          Case{"FontainDifferencesLevelScreen", "level_18", 0, true},
                          Case{"FifteensLevelScreen", "level_10", 1, false}}) {
        SCOPED_TRACE(c.class_name);
        // Expected values come from the table itself, so the test checks that factory and table
        // agree. The iterators are taken from separate calls, which needs chapter_level_rows to
        // return the same container each time.
        const auto row = std::find_if(chapter_level_rows().begin(), chapter_level_rows().end(),
                                      [&](const ChapterLevelRow& r) { return r.level_id == c.level_id; });
        ASSERT_NE(row, chapter_level_rows().end());
        ASSERT_GT(row->screens.size(), c.screen);
        const LevelScreenRow& screen = row->screens[c.screen];
        EXPECT_EQ(screen.class_name, c.class_name);
        const auto level =
            factory.construct(c.class_name, &rig.world.context, c.level_id, rig.world.game.get());
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->m_name, c.level_id);
        EXPECT_EQ(level->level_name, screen.level_name);
        EXPECT_EQ(level->skip_time, screen.skip_time);
        // A skip button exists exactly when the row gives a skip time above zero.
        EXPECT_EQ(level->skip_button != nullptr, screen.skip_time > 0.0f);
        EXPECT_EQ(level->hints_enabled, c.hints);
    }
}

}  // namespace
}  // namespace orv::ho_game
