/*
 * Exercises how a hidden-object level picks its objects, groups them into stages and reacts to
 * clicks on them. The selection tests build the scene directly and read the outcome through the
 * first stage's list, with std::srand called before each random draw so that a run repeats. The
 * play tests enter the level through the rig, then click through HOLevelPlay, which pans an object
 * into the view before pressing on it. Stages, panel entries and the list of found items must
 * change together, so most tests compare at least two of them after a step.
 */
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SoundSource.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/low_level_logic/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GenericHOLevel.h"
#include "HOLevelPlay.h"
#include "LevelRig.h"

namespace orv::test {
namespace {

using Strings = std::vector<std::string>;

TEST(HOLevelItemsTest, BaseNamesDropRoleMarksAndNumbers) {
    struct Case {
        const char* name;
        const char* base;
    };
    // A mark counts only after a space, and what follows it goes too: "ticket -3 -1 [key -t]"
    // leaves "ticket", while the hyphen in "a-b 2" stays. Trailing digits go even without a space,
    // as in "box2", and a name made of numbers alone becomes empty.
    const Case cases[] = {
        {"crow 1", "crow"},       {"chest -t", "chest"},  {"clock 1", "clock"},
        {"box2", "box"},          {"pocket watch", "pocket watch"},
        {"vase 12 -shadow", "vase"}, {"12 3", ""},     {"", ""},
        {"ticket -3 -1 [key -t]", "ticket"}, {"a-b 2", "a-b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ho_game::item_base_name(c.name), c.base) << c.name;
}

// Each name is judged twice on one level. "bird -t" turns from refused to accepted once the
// include list is set, "crow 1" goes the other way because the list does not name it, and "bird
// -shadow" is refused both times.
TEST(HOLevelItemsTest, CandidatesFollowTheIncludeListElseTheExclusionsAndNeverShadows) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->exclusion_patterns = ho_game::BaseHOLevelScreen::usual_exclusions({"coin"});
    struct Case {
        const char* name;
        bool excluding;  // with the exclusion list alone
        bool including;  // with the include list "bird", "flower"
    };
    const Case cases[] = {
        {"crow 1", true, false},         {"anchor -shadow", false, false}, {"bird -shadow", false, false},
        {"bird -t", false, true},        {"flower $x", false, true},        {"lamp -t", false, false},
        {"door -s", false, false},       {"$background", false, false},     {"#plate", false, false},
        {"coin 2", false, false},        {"ticket -1 [lamp -t]", false, false},
        {"particle_dust", false, false}, {"post_effect_glow", false, false}, {"@frame", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(level->is_item_candidate(c.name), c.excluding) << c.name;
    // The exclusions stay in place here, so the second pass shows that a filled include list takes
    // their place instead of adding to them.
    level->include_patterns = {"bird", "flower"};
    for (const Case& c : cases)
        EXPECT_EQ(level->is_item_candidate(c.name), c.including) << c.name << " (included)";
}

// The small scene: ten instances a draw can take ("ghost 1" is hidden, "moon" hidden and alone).
std::shared_ptr<GenericHOLevel> small_level(LevelRig& rig, int32_t count, Strings inclusions = {}) {
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.layer_file = "ho_items_small";
    level->setup.particles_animation.clear();
    level->setup.exclusions = ho_game::BaseHOLevelScreen::usual_exclusions();
    level->setup.inclusions = std::move(inclusions);
    // A count of -1 takes every candidate and 0 draws none.
    level->setup.story_count = count;
    // Without tickets the panel's totals count the chosen objects alone.
    level->setup.tickets = false;
    return level;
}

// Lists the first stage's objects still to be found, in the order they were chosen; empty when
// there is no stage.
Strings chosen(const GenericHOLevel& level) {
    Strings names;
    if (!level.stages.empty())
        for (const auto& control : level.stages.front().items)
            names.push_back(control->m_name);
    return names;
}

TEST(HOLevelItemsTest, ADrawTakesWholeGroupsSoTheLastMayOvershoot) {
    // The count is a threshold checked between groups, not a cap. With a count of 2, the bell
    // makes 1, which is still short, so the crow pair follows whole and the draw ends at 3.
    struct Case {
        Strings inclusions;
        int32_t count;
        std::vector<Strings> outcomes;  // every selection the draw may end with, in order
    };
    const Case cases[] = {
        // The pair counts 2: drawn first it ends the draw, drawn after the bell it overshoots.
        {{"crow", "bell"}, 2, {{"crow 1", "crow 2"}, {"crow 2", "crow 1"},
                               {"bell", "crow 1", "crow 2"}, {"bell", "crow 2", "crow 1"}}},
        // The hidden "ghost 1" is never drawn, only taken beside "ghost 2".
        {{"ghost"}, 1, {{"ghost 2", "ghost 1"}}},
        // Hidden and alone: nothing to draw, and the draw stops.
        {{"moon"}, 1, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inclusions.front());
        std::vector<bool> seen(c.outcomes.size(), false);
        LevelRig rig;
        auto level = small_level(rig, 0, c.inclusions);
        // Built with a count of 0, so the layers exist and the loop below can make each draw
        // itself.
        level->build_scene(nullptr);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            // Each draw adds its own stage, so without this the first stage would still be the
            // previous seed's and chosen() would read old names. The panel is emptied for the same
            // reason.
            level->stages.clear();
            level->items_panel->clear();
            std::srand(seed);
            level->select_items(c.count);
            const auto outcome = std::find(c.outcomes.begin(), c.outcomes.end(), chosen(*level));
            ASSERT_NE(outcome, c.outcomes.end()) << "seed " << seed;
            seen[static_cast<std::size_t>(outcome - c.outcomes.begin())] = true;
        }
        // Only the crow and bell case has several outcomes: 0 and 1 start with the pair, 2 and 3
        // with the bell. Twelve seeds have to produce both kinds, or the overshoot would go
        // untested.
        if (c.outcomes.size() > 1) {
            EXPECT_TRUE(seen[0] || seen[1]) << "the pair never came first";
            EXPECT_TRUE(seen[2] || seen[3]) << "the pair never came last";
        }
    }
}

TEST(HOLevelItemsTest, AskingMoreThanTheLayersOfferTakesEverythingThereIs) {
    LevelRig rig;
    auto level = small_level(rig, 40);
    std::srand(7);
    level->build_scene(nullptr);
    Strings names = chosen(*level);
    // The draw's order is random, so only the set of names is compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Strings{"bell", "box2", "crow 1", "crow 2", "cup", "drum", "egg", "ghost 1", "ghost 2", "kite"}));
    ASSERT_EQ(level->stages.size(), 1u);
    EXPECT_EQ(level->stages.front().name, "default");
    EXPECT_EQ(level->items_panel->remaining_total(), 10u);
    // Panel entries go by base name: "crow 1" and "crow 2" share one entry with a count of 2, and
    // "box2" is listed as "box".
    const auto crow = level->items_panel->find_item("crow");
    ASSERT_TRUE(crow);
    EXPECT_EQ(crow->count, 2u);
    EXPECT_TRUE(level->items_panel->find_item("box"));

    // A layer file without layers chooses nothing and draws no number.
    level->layers->controls.clear();
    // The new selection still adds a stage, though an empty one, so the old stage has to go for
    // the size check to mean anything.
    level->stages.clear();
    level->select_items(5);
    ASSERT_EQ(level->stages.size(), 1u);
    EXPECT_TRUE(level->stages.front().items.empty());
}

TEST(HOLevelItemsTest, TakingAllChoosesEveryCandidateOnceInLayerOrderAndWidensEveryLayer) {
    LevelRig rig;
    auto level = small_level(rig, -1);
    level->build_scene(nullptr);
    // The visible "ghost 2" comes before "ghost 1" because the hidden one is only brought in
    // beside it.
    EXPECT_EQ(chosen(*level),
              (Strings{"crow 1", "crow 2", "bell", "drum", "ghost 2", "ghost 1", "box2", "kite", "egg", "cup"}));
    for (const auto& control : level->layers->controls)
        EXPECT_EQ(control->m_hit_margin, 5) << control->m_name;
}

TEST(HOLevelItemsTest, TheDeveloperOptionTakesEveryCandidateOfAStoryPlayButNotOfFreePlay) {
    struct Case {
        bool full_levels;
        bool free_play;
        std::size_t chosen;
    };
    // The small scene has ten candidates. The option lifts the story count of 5 to all ten, but
    // free play keeps its own count of 3 even with the option on.
    const Case cases[] = {{true, false, 10}, {true, true, 3}, {false, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.full_levels << c.free_play);
        LevelRig rig;
        // The option must be set before the scene is built, since that is when the objects are
        // chosen. The last case leaves it off.
        base_game::get_options_file("developer").get_bool_parameter("developer.full_levels", false)->value =
            c.full_levels;
        rig.world.game->m_is_freeplay_mode = c.free_play;
        auto level = small_level(rig, 5, {"crow", "bell", "drum", "ghost", "box", "kite", "egg", "cup"});
        level->setup.freeplay_count = 3;
        level->setup.inclusions.clear();
        std::srand(3);
        level->build_scene(nullptr);
        EXPECT_GE(chosen(*level).size(), c.chosen);
        EXPECT_LE(chosen(*level).size(), c.chosen + 1);  // a pair may overshoot by one
        rig.world.game->m_is_freeplay_mode = false;
    }
}

TEST(HOLevelItemsTest, AnItemOfALaterStageWaitsDisabledAndATwinIsNeverClickable) {
    LevelRig rig;
    auto level = small_level(rig, -1);
    level->build_scene(nullptr);
    const auto kite = level->layers->find_control("kite");
    const auto shadow = level->layers->find_control("kite -shadow");
    EXPECT_TRUE(kite->m_enabled);
    EXPECT_FALSE(shadow->m_enabled);
    ASSERT_TRUE(kite->m_animation_instance);
    EXPECT_EQ(kite->m_animation_instance->channels, 0x10u);
    ASSERT_TRUE(shadow->m_animation_instance);

    // The usual exclusions refuse " -t" names, so the lamp is in no stage yet and can be
    // registered by hand.
    const auto lamp = level->layers->find_control("lamp -t");
    // Registering goes to the stage added last. "default" is still first, so the lamp belongs to a
    // stage that has not started.
    level->add_stage("later");
    level->register_scene_item(lamp);
    EXPECT_FALSE(lamp->m_enabled);
    EXPECT_FALSE(level->items_panel->find_item("lamp"));  // enters the panel with its stage

    // With no stage to hold the object, registering it is an error, not a silent no-op.
    level->stages.clear();
    EXPECT_THROW(level->register_scene_item(lamp), Exception);
}

TEST(HOLevelItemsTest, OnlyAClickOnAnObjectThePanelShowsFindsIt) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.extra_stage = "coins";
    level->setup.extra_stage_pattern = "coin";
    level->setup.story_count = -1;  // every candidate: 42 entries, eight of them shown
    // A failed ASSERT inside a helper only leaves that helper; this wrapper makes the test stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    HOLevelPlay play{rig, *level};

    const auto violin = level->items_panel->find_item("violin");
    ASSERT_TRUE(violin && !violin->shown);
    const Strings misses = {"violin", "coin 1", "door -s"};  // waiting below, a later stage, never an item
    for (const std::string& name : misses) {
        SCOPED_TRACE(name);
        const auto control = level->layers->find_control(name);
        const uint32_t left = level->items_panel->remaining_total();
        rig.world.sound.plays.clear();
        play.click(*control);
        rig.frames(1);
        EXPECT_EQ(level->items_panel->remaining_total(), left);
        EXPECT_TRUE(control->m_visible);
        EXPECT_EQ(rig.sounds(), Strings{"error_0.ogg"});
        // Each miss raises the level and with it the sound chosen, so without this reset the
        // second miss would play error_1.ogg.
        level->error_level = 0.0f;
    }
    EXPECT_TRUE(level->found_items.empty());
}

TEST(HOLevelItemsTest, AFindFadesTheObjectAndItsTwinInPlaceWhileTheTwinFindsNothing) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.inclusions = {"anchor", "teapot"};
    level->setup.tickets = false;
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    HOLevelPlay play{rig, *level};
    const auto anchor = level->layers->find_control("anchor");
    const auto shadow = level->layers->find_control("anchor -shadow");
    const auto entry = level->items_panel->find_item("anchor");
    ASSERT_TRUE(entry && entry->shown);

    rig.world.sound.plays.clear();
    play.click(*shadow);
    rig.frames(1);
    EXPECT_EQ(entry->count, 1u);
    EXPECT_EQ(rig.sounds(), Strings{"error_0.ogg"});

    rig.world.sound.plays.clear();
    // Set above zero so that the reset made by a find can be seen.
    level->error_level = 2.0f;
    const auto place = anchor->local_transform();
    play.click(*anchor);
    // The find is booked within the click itself: list, count and enabled flags are checked before
    // another frame runs, and only the fade takes time.
    EXPECT_EQ(level->found_items, Strings{"anchor"});
    EXPECT_EQ(level->error_level, 0.0f);
    EXPECT_EQ(entry->count, 0u);
    EXPECT_FALSE(anchor->m_enabled);
    EXPECT_FALSE(shadow->m_enabled);
    EXPECT_TRUE(level->stages.front().items.size() == 1u);  // the teapot is left
    rig.frames(12);                                           // a quarter of the fade
    EXPECT_TRUE(anchor->m_visible);
    EXPECT_LT(anchor->m_colour.a, 0.8f);
    EXPECT_GT(anchor->m_colour.a, 0.2f);
    EXPECT_LT(shadow->m_colour.a, 0.8f);
    rig.run(0.5f);
    EXPECT_FALSE(anchor->m_visible);
    EXPECT_FALSE(shadow->m_visible);
    EXPECT_EQ(anchor->local_transform(), place);
    // The press's wrong-click sound was dropped.
    EXPECT_EQ(std::count_if(rig.sounds().begin(), rig.sounds().end(),
                            [](const std::string& sound) { return sound.starts_with("error_"); }),
              0);
}

// The buffers of the recording device that play in a loop now.
Strings looping_voices(const platform::direct_sound::RecordingBackend& recording) {
    Strings looping;
    // Only the names buffer1 to buffer64 are looked up; a name without a voice is skipped.
    for (int i = 1; i <= 64; ++i) {
        const std::string name = "buffer" + std::to_string(i);
        const auto voice = recording.voice(name);
        if (voice && voice->playing && voice->looping)
            looping.push_back(name);
    }
    return looping;
}

// An object's looped ambient sound stops for good when the object is found; the others go on.
TEST(HOLevelItemsTest, AFindStopsTheObjectsLoopedSourceForGood) {
    // Declared before the rig, so it is destroyed after it and outlasts the level's sounds.
    SourcesDevice sound;
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1", true);
    level->setup.inclusions = {"clock", "teapot"};
    level->setup.tickets = false;
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    HOLevelPlay play{rig, *level};
    rig.run(1.0f);
    const auto& clock = *level->sound_sources->sources[0];
    ASSERT_EQ(clock.control_name, "clock 1");
    ASSERT_TRUE(clock.is_looped());
    ASSERT_TRUE(clock.current);
    // Taken before the click, as the number of loops to compare with afterwards.
    const Strings looping = looping_voices(sound.recording);
    ASSERT_FALSE(looping.empty());

    play.click(*level->layers->find_control("clock 1"));
    ASSERT_EQ(level->found_items, Strings{"clock 1"});
    rig.run(2.0f);
    EXPECT_FALSE(clock.enabled);
    EXPECT_FALSE(clock.current);
    EXPECT_EQ(looping_voices(sound.recording).size(), looping.size() - 1) << "the clock's loop alone stopped";
    EXPECT_TRUE(level->sound_sources->sources[1]->enabled) << "a source of no object plays on";
}

TEST(HOLevelItemsTest, ADragOverAnObjectFindsNothing) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.inclusions = {"teapot"};
    level->setup.tickets = false;
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    HOLevelPlay play{rig, *level};
    const auto teapot = level->layers->find_control("teapot");
    const auto from = play.bring_into_view(*teapot);
    // Pressed on the teapot, pulled 40 pixels and let go over it again: the teapot went along.
    const float plane_x = level->plane_position().x;
    // The scene's left end cannot pass x = 195, so a pull to the right has to leave room: from 100
    // it goes to 140, but from 170 it would be cut short, so the pull goes left to 130. Forty
    // pixels is well beyond the 15 that still count as a click.
    const float by = plane_x + 40 <= 195 ? 40.0f : -40.0f;
    rig.drag(from, {from.x + by, from.y}, 4);
    // An exact shift proves the scene followed the cursor, so the release is over the teapot again
    // and only the distance pulled keeps it from being a find.
    ASSERT_EQ(level->plane_position().x, plane_x + by);
    EXPECT_TRUE(level->found_items.empty());
    EXPECT_EQ(level->items_panel->remaining_total(), 1u);
}

TEST(HOLevelItemsTest, StagesFollowEachOtherAndTheLastFindEndsTheLevelAfterTheDelay) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.inclusions = {"bell"};
    level->setup.tickets = false;
    // An extra stage that no layer fills: it must not hold the level.
    level->setup.extra_stage = "empty";
    level->setup.extra_stage_pattern = "no such layer";
    Strings handled;
    // A raw pointer, because the handler is stored in the level itself: a captured shared_ptr
    // would make the level own itself and never be freed.
    GenericHOLevel* raw = level.get();
    // Runs when the first stage is done. Adding "coins" here puts it behind the waiting "empty"
    // stage, and the coins are registered straight after so that they land in it.
    level->setup.stage_handlers["default"] = [&handled, raw](bool restore) {
        handled.push_back(restore ? "default restored" : "default");
        raw->add_stage("coins");
        for (const char* name : {"coin 1", "coin 2", "coin 3"})
            raw->register_scene_item(raw->layers->find_control(name));
    };
    level->setup.stage_handlers["empty"] = [&handled](bool) { handled.push_back("empty"); };
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    HOLevelPlay play{rig, *level};
    const auto coin = level->layers->find_control("coin 1");

    EXPECT_FALSE(coin->m_animation_instance);  // not an item before its stage is added
    play.click(*level->layers->find_control("bell"));
    // "coins" came after "empty", which ended at once, and starts in the same call.
    EXPECT_EQ(handled, (Strings{"default", "empty"}));
    // Finished stages are removed from the front, so "coins" is now the first and only one.
    ASSERT_EQ(level->stages.size(), 1u);
    EXPECT_EQ(level->stages.front().name, "coins");
    EXPECT_TRUE(coin->m_enabled);
    const auto coins = level->items_panel->find_item("coin");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->count, 3u);
    // Hints stay on between stages; they go off only with the last find.
    EXPECT_TRUE(level->hints_enabled);

    for (const char* name : {"coin 1", "coin 2", "coin 3"})
        play.click(*level->layers->find_control(name));
    // The stages are gone at once, but the level itself ends about a second later. No frames may
    // be run before the next call, which counts them from the last find.
    EXPECT_TRUE(level->stages.empty());
    play.expect_completion();
}

}  // namespace
}  // namespace orv::test
