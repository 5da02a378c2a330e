// The two castle levels and the jungle clearing over their generated scenes: what each builds,
// how each chooses its items in a story and in free play, the castle's chain of tickets, the
// armoury's collage, the clearing's birds and flowers, and every level played to its end.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/Castle1HOLevelScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SoundSource.h"
#include "orv/ho_game/SoundSourcesContainer.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HOLevelClassRig.h"
#include "LevelRig.h"
#include "demo_data/AnimationTracks.h"

namespace orv::test {
namespace {

using ho_game::BaseHOLevelScreen;
using Strings = std::vector<std::string>;

// Compared as a whole with the level's own list, so the order and the leading spaces count. The
// space in " -s" and " -t" is part of the pattern.
const Strings k_castle_exclusions = {" -t",         " -s",      "$",   "@",       "#",
                                     "number",      "post_effect", "particle_", "key", "ticket -"};

// What one level class must show after a fresh story start. Both parameterized tests of
// LevelRowTest run from it, so a new row is checked for its scene and also played to its end.
struct Row {
    const char* class_name;
    const char* level_name;
    const char* music;
    Strings decoration;  // the layers that hold one take no clicks, unless asked for
    Strings exclusions;
    Strings inclusions;
    Strings stages;       // of a fresh story start
    std::size_t sources;  // the sound sources
    bool particles;
};

// googletest finds this by the type of its argument and prints the class name instead of the raw
// bytes of the row. It has to stay in the namespace of Row to be found.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.class_name;
}

// The first castle names what it leaves out and has no inclusions. The other two name only what
// they ask for and have no exclusions.
const Row k_rows[] = {
    {"Castle1HOLevelScreen", "ho_level_13", "castle_night_0.ogg", {"post_effect", "$", "@"}, k_castle_exclusions,
     {}, {"default", "numbers"}, 6, true},
    {"Castle2HOLevelScreen", "ho_level_14", "castle_night_0.ogg", {"post_effect", "$", "@"}, {},
     {"sword", "axe"}, {"default", "collage"}, 6, false},
    {"Colombia3HOLevelScreen", "ho_level_5", "forest_0.ogg", {"post_effect", "particle_", "$", "@"}, {},
     {"bird", "flower"}, {"default"}, 2, true},
};

// Sorted so that two lists can be compared whatever order the level chose its items in. Repeated
// names are kept, so a control that is listed twice shows up as a difference.
Strings item_names(const ho_game::Stage& stage) {
    Strings names;
    for (const auto& control : stage.items)
        names.push_back(control->m_name);
    std::sort(names.begin(), names.end());
    return names;
}

// The visible layers (or every layer) whose names hold one of `fragments`, shadows left out.
Strings layers_holding(const BaseHOLevelScreen& level, const Strings& fragments, bool visible_only) {
    // Gives the expected items straight from the layers, independently of the level's stages. With
    // `visible_only` false it also takes hidden layers, which some stages ask for.
    Strings names;
    for (const auto& control : level.layers->controls)
        if (holds_any(control->m_name, fragments) && control->m_name.find("-shadow") == std::string::npos &&
            (control->m_visible || !visible_only))
            names.push_back(control->m_name);
    std::sort(names.begin(), names.end());
    return names;
}

class LevelRowTest : public ::testing::TestWithParam<Row> {};

TEST_P(LevelRowTest, BuildsItsSceneFromItsRow) {
    const Row& row = GetParam();
    // Declared before the rig, so it is destroyed after the rig and is still there while the
    // levels with their sound sources are taken down.
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, row.class_name);
    ASSERT_TRUE(level);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));

    EXPECT_EQ(level->level_name, row.level_name);
    EXPECT_EQ(level->music_name, row.music);
    EXPECT_EQ(level->exclusion_patterns, row.exclusions);
    EXPECT_EQ(level->include_patterns, row.inclusions);
    EXPECT_EQ(stage_names(*level), row.stages);
    ASSERT_TRUE(level->sound_sources);
    EXPECT_EQ(level->sound_sources->sources.size(), row.sources);
    EXPECT_TRUE(level->scrollable_control->m_visible);

    // Scenery stays drawn and takes no clicks, but an item asked for takes its click whatever
    // its name says; the later stages wait, disabled.
    const auto& drawn = level->stages.front().items;
    // The items of every stage but the first, kept as plain pointers because they are only
    // compared by address while the level holds the controls.
    std::vector<const user_interface::BaseControl*> waiting;
    for (std::size_t i = 1; i < level->stages.size(); ++i)
        for (const auto& item : level->stages[i].items)
            waiting.push_back(item.get());
    for (const auto& control : level->layers->controls) {
        if (control->m_name.find("-shadow") != std::string::npos)
            continue;
        SCOPED_TRACE(control->m_name);
        // Compares addresses and not names, as names need not be unique. Writing `&*item` lets one
        // lambda take both the shared pointers of `drawn` and the plain pointers of `waiting`.
        const auto is = [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& item) { return &*item == control.get(); });
        };
        // Being asked for now outweighs everything else. In the clearing "$bird" is enabled
        // although "$" marks scenery, while "$butterfly$1" holds the same mark, is no item and
        // stays disabled.
        const bool enabled = is(drawn) || (!holds_any(control->m_name, row.decoration) && !is(waiting));
        EXPECT_EQ(control->m_enabled, enabled);
    }

    // The particles loop without a pause.
    const auto particles = level->find_animation("particles");
    ASSERT_EQ(static_cast<bool>(particles), row.particles);
    if (particles) {
        // Runs half a second past the animation's length. One that played once would have stopped
        // by then.
        rig.run(particles->animation->length() + 0.5f);
        EXPECT_TRUE(particles->playing);
    }
}

TEST_P(LevelRowTest, PlaysToItsEnd) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, row.class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    // The stages as the player meets them: what the panel asks for at each click.
    Strings met;
    // Tickets are no entry of `stages`, so the panel is asked for them first. A name is added only
    // when it differs from the last one, which leaves one entry for each change and not one for
    // each click.
    const auto note_stage = [&] {
        const std::string now = level->items_panel->find_item("ticket") ? "ticket"
                                : level->stages.empty()                ? ""
                                                                       : level->stages.front().name;
        if (!now.empty() && (met.empty() || met.back() != now))
            met.push_back(now);
    };
    // The limit turns a level that makes no progress into a failed check instead of an endless
    // loop.
    for (int step = 0; step < 300 && !level->level_done; ++step) {
        note_stage();
        if (click_next(rig, *level))
            continue;
        // click_next() also finds nothing to click once the level is done, and asking for a hint
        // then would fail the test for no reason.
        if (level->level_done)
            break;
        // The clearing's hidden bird is found through a hint: its picture takes the click.
        ASSERT_TRUE(level->show_hint()) << "left:" << left_over(*level);
        // Gives the hint time to bring up its picture, which is then clicked at its centre: its
        // corner in world coordinates plus half its size.
        rig.run(3.0f);
        const auto* back = LevelRig::find(*level->scene, "picture back");
        ASSERT_TRUE(back);
        rig.click(back->world_transform().e41 + back->width() / 2, back->world_transform().e42 + back->height() / 2);
        rig.frames(3);
    }
    rig.settle();
    EXPECT_TRUE(level->level_done) << "left:" << left_over(*level);
    EXPECT_TRUE(rig.top_as<ho_game::CompleteLevelScreen>());
    // The castle's tickets come after both of its stages, so the expected order is "default",
    // "numbers", "ticket". They are added here because `row.stages` describes the level at its
    // start only.
    Strings expected = row.stages;
    if (std::string(row.class_name) == "Castle1HOLevelScreen")
        expected.push_back("ticket");
    EXPECT_EQ(met, expected);
}

// The class name becomes the test's name, so it must be unique among the rows and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRowTest, ::testing::ValuesIn(k_rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.class_name); });

// One ambient source as a level adds it: `x` is an offset from the control's centre, or a scene x
// when there is no control.
struct SourceRow {
    const char* control;
    float x, y, z;
    float min_distance, max_distance;
    float min_delay, max_delay;
    std::size_t sounds;
    bool looped;
};

// Shared by both castle levels and compared by position, so the order counts. Sources cannot be
// looked up by control name, as "telephone" appears twice, the second time at a y of -100.
const std::vector<SourceRow> k_castle_sources = {
    {"", 145, 0, 400, 800, 1500, 0, 0, 1, true},  // the fireplace
    {"telephone", 0, 0, 600, 600, 1500, 10, 30, 1, false},
    {"ring-bell", 0, 0, 600, 600, 1500, 10, 30, 1, false},
    {"radio-station", 0, 0, 600, 400, 1500, 10, 30, 5, false},
    {"", 600, 0, -400, 400, 1500, 10, 20, 4, false},
    {"telephone", 0, -100, 600, 600, 1500, 10, 30, 1, false},
};

TEST(CastleLevelsTest, EachLevelsAmbientSourcesAreAsItsTableSays) {
    const struct {
        const char* class_name;
        std::vector<SourceRow> sources;
    } levels[] = {
        {"Castle1HOLevelScreen", k_castle_sources},
        {"Castle2HOLevelScreen", k_castle_sources},
        {"Colombia3HOLevelScreen",
         {{"", 150, -40, 400, 400, 1000, 10, 30, 1, false}, {"", 1100, 0, 600, 400, 1500, 0, 0, 1, true}}},
    };
    SourcesDevice sound;
    LevelRig rig;
    for (const auto& expected : levels) {
        SCOPED_TRACE(expected.class_name);
        auto level = make_level(rig, expected.class_name);
        // Building the scene is enough to create the sources, so the levels are not entered and
        // one rig serves all three.
        level->build_scene(nullptr);
        ASSERT_TRUE(level->sound_sources);
        const auto& sources = level->sound_sources->sources;
        // Has to stop here on a mismatch, since the loop below uses the same index for both lists.
        ASSERT_EQ(sources.size(), expected.sources.size());
        for (std::size_t i = 0; i < sources.size(); ++i) {
            SCOPED_TRACE(i);
            const ho_game::SoundSource& source = *sources[i];
            const SourceRow& row = expected.sources[i];
            EXPECT_EQ(source.control_name, row.control);
            float x = row.x;
            // An empty name means that `x` is already a scene coordinate. Otherwise the source
            // sits at the control's centre plus the offset: a control at 200 that is 60 wide, with
            // an offset of 0, gives 230.
            if (*row.control) {
                const auto control = level->layers->find_control(row.control);
                ASSERT_TRUE(control);
                x += control->local_transform().e41 + control->width() / 2;
            }
            EXPECT_FLOAT_EQ(source.position.x, x);
            EXPECT_EQ(source.position.y, row.y);
            EXPECT_EQ(source.position.z, row.z);
            EXPECT_EQ(source.min_distance, row.min_distance);
            EXPECT_EQ(source.max_distance, row.max_distance);
            EXPECT_EQ(source.min_delay, row.min_delay);
            EXPECT_EQ(source.max_delay, row.max_delay);
            EXPECT_EQ(source.sounds.size(), row.sounds) << "every named sound is generated";
            EXPECT_EQ(source.is_looped(), row.looped);
        }
    }
}

// How a visit chooses its items, by the level's rule, free play and the developer option.
enum Count { story, freeplay, all };
// Here `count` is the rule expected to win for the visit, while the two flags are the conditions
// it is made under. `full_levels` being set does not by itself mean that `all` applies.
struct ItemsCase {
    const char* class_name;
    bool freeplay;
    bool full_levels;
    Count count;
    Strings stages;
    std::size_t tickets;  // set up
};

void PrintTo(const ItemsCase& c, std::ostream* out) {
    *out << c.class_name << (c.freeplay ? " free play" : " story") << (c.full_levels ? " full" : "");
}

// The third row sets both flags and still expects the free play count: in the first castle free
// play outranks the option. Both castles lose their second stage in free play, and the first also
// loses its tickets.
const ItemsCase k_items_cases[] = {
    {"Castle1HOLevelScreen", false, false, story, {"default", "numbers"}, 3},
    {"Castle1HOLevelScreen", false, true, all, {"default", "numbers"}, 3},
    {"Castle1HOLevelScreen", true, true, freeplay, {"default"}, 0},
    // Every sword and axe, whatever the option; the collage only in the story.
    {"Castle2HOLevelScreen", false, false, all, {"default", "collage"}, 0},
    {"Castle2HOLevelScreen", true, false, all, {"default"}, 0},
    {"Colombia3HOLevelScreen", false, false, all, {"default"}, 0},
    {"Colombia3HOLevelScreen", true, false, all, {"default"}, 0},
};

class LevelItemsRuleTest : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(LevelItemsRuleTest, ChoosesItsItems) {
    const ItemsCase& c = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    // Mode and option are set before the level is made, so the whole build sees them. Each case
    // sets both, true or false, and does not depend on what an earlier case left behind.
    rig.world.game->m_is_freeplay_mode = c.freeplay;
    set_full_levels(c.full_levels);
    auto level = make_level(rig, c.class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    EXPECT_EQ(stage_names(*level), c.stages);
    const Strings drawn = item_names(level->stages.front());
    // The two limited rules allow a range because items are taken in whole groups: a story aims at
    // 35 and a free play at 40, and the last group may add up to two more. `all` gives only a
    // lower bound, as a level may also ask for layers that are not visible.
    switch (c.count) {
    case story:
        EXPECT_GE(drawn.size(), 35u);
        EXPECT_LE(drawn.size(), 37u) << "a group may overshoot by two";
        break;
    case freeplay:
        EXPECT_GE(drawn.size(), 40u);
        EXPECT_LE(drawn.size(), 42u);
        break;
    case all:
        EXPECT_GE(drawn.size(), visible_candidates(*level));
        break;
    }
    EXPECT_EQ(level->tickets.size(), c.tickets);
    for (const std::string& name : drawn)
        EXPECT_EQ(name.find("-shadow"), std::string::npos) << name;

    const std::string class_name = c.class_name;
    if (class_name == "Castle1HOLevelScreen") {
        // The keys are never asked for; the plates only by their own stage.
        for (const std::string& name : drawn)
            EXPECT_FALSE(holds_any(name, {"key", "number"})) << name;
        // Only a story has the second stage. Its plates are looked up with hidden layers included,
        // since the stage must own all of them, drawn or not.
        if (level->stages.size() > 1) {
            EXPECT_EQ(item_names(level->stages[1]), layers_holding(*level, {"number"}, false));
        }
        // Set up or hidden, a ticket is not drawn before its tool is found.
        for (const auto& control : level->layers->controls)
            if (control->m_name.find("ticket -") != std::string::npos) {
                EXPECT_FALSE(control->m_visible) << control->m_name;
            }
    } else if (class_name == "Castle2HOLevelScreen") {
        // Only visible swords and axes count here, unlike the clearing below, where hidden layers
        // are items too.
        EXPECT_EQ(drawn, layers_holding(*level, {"sword", "axe"}, true));
        if (level->stages.size() > 1) {
            EXPECT_EQ(item_names(level->stages[1]), layers_holding(*level, {"collage"}, false));
        }
    } else {
        // Every bird and flower, scenery marks or not, the hidden bird beside the birds in sight.
        EXPECT_EQ(drawn, layers_holding(*level, {"bird", "flower"}, false));
        // The comparison above would also pass if the scene had lost its marked layers. These two
        // names make sure that a bird and a flower with marks are really among the items.
        EXPECT_TRUE(std::count(drawn.begin(), drawn.end(), "$bird"));
        EXPECT_TRUE(std::count(drawn.begin(), drawn.end(), "!flower"));
        // "bird 3" is hidden and still belongs to `drawn`, which is why the clearing cannot be
        // finished without a hint.
        EXPECT_FALSE(level->layers->find_control("bird 3")->m_visible);
    }
}

INSTANTIATE_TEST_SUITE_P(Visits, LevelItemsRuleTest, ::testing::ValuesIn(k_items_cases),
                         [](const ::testing::TestParamInfo<ItemsCase>& info) {
                             // The name must differ for every case. Class and mode alone would
                             // give the first castle's two story cases the same name, so the
                             // option is added to it.
                             const ItemsCase& c = info.param;
                             return std::string(c.class_name) + (c.freeplay ? "FreePlay" : "Story") +
                                    (c.full_levels ? "Full" : "");
                         });

// The factory returns the base type, but the tests below need members of the castle class such as
// on_golden_chain(). The cast gives null if the name should ever build another class.
std::shared_ptr<ho_game::Castle1HOLevelScreen> make_castle(LevelRig& rig, const std::string& level_id = "level_1") {
    return std::dynamic_pointer_cast<ho_game::Castle1HOLevelScreen>(make_level(rig, "Castle1HOLevelScreen", level_id));
}

// Bindings refer to their controls weakly. One whose control is gone counts as not driven, and
// lock() must succeed before the name is read.
bool drives(const base_game::AnimationInstance& instance, const std::string& control_name) {
    return std::any_of(instance.bindings.begin(), instance.bindings.end(), [&](const auto& binding) {
        const auto control = binding.first.lock();
        return control && control->m_name == control_name;
    });
}

TEST(CastleLevelsTest, TheGoldenChainFallsAtOnceAndTheLightsGoOutASecondLater) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_castle(rig);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    const auto chain = level->find_animation("chain");
    const auto lights_out = level->find_animation("lighter0");
    ASSERT_TRUE(chain && lights_out);
    // Long enough for an animation that started with the level to have moved visibly, so a time of
    // 0 means that it is really resting.
    rig.run(1.5f);
    EXPECT_FALSE(chain->playing) << "it rests until its ticket";
    EXPECT_EQ(chain->time, 0.0f);

    level->on_golden_chain(false);
    // Time since the chain was set off is 0.8 seconds: the chain has moved, while the lights are
    // started but held by their delay of one second. The next 0.5 seconds bring it to 1.3, past
    // the delay, and the final 2.0 let the lights reach their end and stay there.
    rig.run(0.8f);
    EXPECT_GT(chain->time, 0.5f);
    EXPECT_TRUE(lights_out->playing);
    EXPECT_EQ(lights_out->time, 0.0f) << "still waiting for its second";
    rig.run(0.5f);
    EXPECT_GT(lights_out->time, 0.0f);
    rig.run(2.0f);
    EXPECT_NEAR(lights_out->time, lights_out->animation->length(), 1e-4f);
}

// A free play of the castle has no tickets to check: its chain never moves.
TEST(CastleLevelsTest, AFreePlayOfTheHallEndsWithItsChainAtRest) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    rig.world.game->m_is_freeplay_mode = true;
    auto level = make_castle(rig);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
    // All four belong to steps that tickets set off. Finishing the level must not start them by
    // another way, so both the playing flag and the time are checked after the last click.
    for (const char* key : {"chain", "lighter0", "lighter1", "shield"}) {
        const auto animation = level->find_animation(key);
        ASSERT_TRUE(animation) << key;
        EXPECT_FALSE(animation->playing) << key;
        EXPECT_EQ(animation->time, 0.0f) << key;
    }
}

// A saved hall with the chain's and the flashlight's tickets checked comes back with both steps
// at their end, and the flashlight's light no longer in the lamps' hands.
TEST(CastleLevelsTest, ARestoredFlashlightTakesItsLightFromTheLampsAndShowsItsEnd) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto played = make_castle(rig, "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(played));
    // Looks for a part of the name, because the checked tickets are kept under longer names than
    // the tool alone.
    const auto checked = [&](const std::string& fragment) {
        return std::any_of(played->checked_tickets.begin(), played->checked_tickets.end(),
                           [&](const std::string& name) { return name.find(fragment) != std::string::npos; });
    };
    // Plays by real clicks up to the flashlight, so the saved state holds what the game itself
    // produces. The loop stops there and leaves the shield's step undone for the restored level.
    for (int step = 0; step < 300 && !checked("flashlight"); ++step)
        ASSERT_TRUE(click_next(rig, *played)) << "left:" << left_over(*played);
    ASSERT_TRUE(checked("golden chain"));
    // Checks the live level first. Its lamp animation must already have let go of the light, so
    // the check after the restore compares against behaviour known to hold in play.
    EXPECT_FALSE(drives(*played->find_animation("lighter0"), "particle_light_off_second"));
    const auto state = played->save_state();

    // Built under another id, so it takes its progress from `state` and does not share an id with
    // the level just played in the same rig.
    auto level = make_castle(rig, "level_2");
    // A function and not a stored pointer, because the animation exists only once the level has
    // been entered on the next line.
    const auto lights_out = [&] { return level->find_animation("lighter0"); };
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, state));
    ASSERT_TRUE(lights_out());
    EXPECT_FALSE(drives(*lights_out(), "particle_light_off_second"));
    for (const char* key : {"chain", "lighter0", "lighter1"}) {
        SCOPED_TRACE(key);
        const auto animation = level->find_animation(key);
        EXPECT_FALSE(animation->playing);
        // The restored steps must stand at their end pose at once. They are compared with the
        // marker "default_end" and not with the length, which need not be the same moment.
        EXPECT_NEAR(animation->time, animation->animation->marker_time("default_end"), 1e-4f);
    }
    const auto shield = level->find_animation("shield");
    // Its ticket was not checked when the state was saved, so it must still rest. Playing the
    // remaining level then has to bring it to its full length, which shows that restored progress
    // can be continued.
    EXPECT_EQ(shield->time, 0.0f);
    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
    EXPECT_NEAR(shield->time, shield->animation->length(), 1e-3f);
}

TEST(CastleLevelsTest, TheArmouryCollagePlaysInFreePlayTooAndTheLevelEnds) {
    // In free play the second castle has only its "default" stage, so the collage cannot be
    // reached through the list of stages and needs a check of its own.
    expect_collage_plays_in_free_play("Castle2HOLevelScreen", "collage");
}

TEST(CastleLevelsTest, AHintWhileTheArmouryCollagePlaysKeepsItsObjectInThePicture) {
    expect_a_hint_during_the_collage_keeps_its_object_in_the_picture("Castle2HOLevelScreen");
}

// A saved armoury in its collage stage shows the ring in front and the collage's end pose at once.
TEST(CastleLevelsTest, ARestoredArmouryInItsCollageStageShowsTheCollageDone) {
    expect_restored_collage_done("Castle2HOLevelScreen", "collage", "collage");
}

// The clearing opens at its far end and glides back to its start once shown.
TEST(ClearingLevelTest, OpensAtTheFarEndAndGlidesToTheStart) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, "Colombia3HOLevelScreen");
    // Built but not entered, so no frame has run and the scene still stands where the build put
    // it, before any gliding.
    level->build_scene(nullptr);
    const float view_x = level->panning_control->local_transform().e41;
    // Here the scene's right edge meets the view's right edge. With a view at 100 that is 800 wide
    // and a scene of 1400, this gives 100 + 800 - 1400 = -500.
    const float far_x = view_x + level->panning_control->width() - level->scene->width();
    // If the scene were no wider than the view, both ends would coincide or swap, and the two
    // position checks would say nothing about the glide.
    ASSERT_LT(far_x, view_x) << "the scene is wider than the view";
    EXPECT_FLOAT_EQ(level->scene->local_transform().e41, far_x);

    // A second level, this time entered, so that frames run and the glide can play. After six
    // seconds the scene's left edge must lie on the view's left edge.
    auto shown = make_level(rig, "Colombia3HOLevelScreen", "level_2");
    ASSERT_NO_FATAL_FAILURE(rig.enter(shown));
    rig.run(6.0f);
    EXPECT_FLOAT_EQ(shown->scene->local_transform().e41, view_x);
}

// A copy the particles make of a bird is a layer like any other, and so one more bird to find.
TEST(ClearingLevelTest, ABirdTheParticlesCopyIsAnItem) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    const auto particles = base_game::get_animation("colombia1");
    ASSERT_TRUE(particles);
    // The name "bird 1$1" marks the track as a copy of the layer "bird 1". The visibility key and
    // the constant fade keep it shown and opaque for the whole animation.
    auto copy = demo_data::track_at("bird 1$1", 40.0f, 40.0f, particles->length());
    copy->m_visibility.add_key(true, 0.0f);
    demo_data::add_fade(*copy, 0.0f, particles->length(), 1.0f, 1.0f);
    // Changes the animation the resources hand out, so it must happen before the level is built:
    // the copies are made from its tracks during the build.
    particles->m_tracks.push_back(copy);

    auto level = make_level(rig, "Colombia3HOLevelScreen");
    level->build_scene(nullptr);
    const Strings drawn = item_names(level->stages.front());
    // The copy's name holds "bird", which makes it an item, and the "$" in it does not take it out
    // again.
    EXPECT_TRUE(std::count(drawn.begin(), drawn.end(), "bird 1$1"));
    EXPECT_TRUE(level->layers->find_control("$butterfly$1")) << "the camp's butterfly is copied too";
}

TEST(CastleLevelsTest, TheFactoryBuildsEachClassAsItsTableRowsSay) {
    Strings classes;
    // Taken from k_rows, so a level added to that table is checked against the factory without a
    // second list to keep in step.
    for (const Row& row : k_rows)
        classes.push_back(row.class_name);
    expect_factory_builds_table_rows(classes);
}

}  // namespace
}  // namespace orv::test
