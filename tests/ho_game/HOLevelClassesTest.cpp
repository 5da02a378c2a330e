// The hidden-object levels that build their scenes with the common sequence, each over its
// generated scene: what each row builds, how the items are chosen in a story and in free play,
// the underwater chain, the office collage, the terminal's help, and every level played out.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/LA1HOLevelScreen.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/SoundSource.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/ho_game/TerminalHOLevelScreen.h"
#include "orv/ho_game/TutorialPromtDialogScreen.h"
#include "orv/ho_game/UnderwaterHOLevelScreen.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"

#include "platform/direct_sound/Backends.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GenericHOLevel.h"
#include "HOLevelClassRig.h"
#include "LevelRig.h"

namespace orv::test {
namespace {

using ho_game::BaseHOLevelScreen;
using Strings = std::vector<std::string>;

// The values one level class is expected to show after a fresh story start. The tests compare
// names, exclusions and stage names for exact equality, so the order inside each list counts as
// much as its content.
struct Row {
    const char* class_name;
    const char* level_name;
    const char* music;
    Strings decoration;  // the layers that hold one take no clicks
    Strings exclusions;
    Strings stages;       // of a fresh story start
    std::size_t sources;  // the sound sources
    const char* copy;     // a layer copy its particles make, or ""
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Row. It makes a failing case print its class name and not the raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.class_name;
}

// Must stay above k_rows, which copies it during static initialization: within one source file
// such objects are initialized in the order they are defined.
const Strings k_usual_decoration = {"post_effect", "particle_", "$", "@"};

// Takes the shared part of the list from the level code itself, so these rows check that a level
// adds its own words to that part, not what the part contains. The Colombia2 and Terminal rows
// write their lists out in full and so pin each entry.
Strings usual(const Strings& own = {}) {
    return BaseHOLevelScreen::usual_exclusions(own);
}

// One row per level class. A new row is picked up by both HOLevelRowTest tests and by the factory
// test at the end, which uses just the class name.
const Row k_rows[] = {
    {"UnderwaterHOLevelScreen",
     "ho_level_underwater",
     "underwater_0.ogg",
     k_usual_decoration,
     usual(),
     {"default"},
     5,
     "$bubble$1"},
    {"YachtHOLevelScreen",
     "yacht_ho_level",
     "yacht_0.ogg",
     k_usual_decoration,
     usual({"number"}),
     {"default", "number"},
     4,
     ""},
    {"LA1HOLevelScreen",
     "la_1_ho_level",
     "room_0.ogg",
     {"post_effect", "$", "@"},
     usual({"brush", "paper_round"}),
     {"default", "collage"},
     4,
     ""},
    {"LondonHOLevelScreen",
     "ho_level_london",
     "london_0.ogg",
     k_usual_decoration,
     usual({"paper scroll"}),
     {"default", "paper scroll"},
     4,
     ""},
    {"Colombia2HOLevelScreen",
     "ho_level_5",
     "forest_0.ogg",
     k_usual_decoration,
     {" -t", " -s", "$", "@", "#", "!", "post_effect", "manuscript", "particle_", "ticket -"},
     {"default", "manuscript"},
     6,
     "$butterfly$1"},
    {"TerminalHOLevelScreen",
     "ho_level_0",
     "terminal_0.ogg",
     {"post_effect", "particle", "$", "@"},
     {" -t", " -s", "$", "@", "#", "piece of ticket", "post_effect", "particle_", "ticket -", "fan", "brush"},
     {"default", "ticket"},
     5,
     ""},
};

class HOLevelRowTest : public ::testing::TestWithParam<Row> {};

// Enters a fresh level and compares it with its row before any object is clicked, as finds would
// change the stages and the enabled flags.
TEST_P(HOLevelRowTest, BuildsItsSceneFromItsRow) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    // A help screen over a fresh level would fail the rig's check on entering that the level is on
    // top.
    without_help(rig);
    auto level = make_level(rig, row.class_name);
    ASSERT_TRUE(level);
    // A fatal assertion inside a helper returns only from that helper. The wrapper ends the test
    // as well, so nothing below runs on a level that was not entered.
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));

    EXPECT_EQ(level->level_name, row.level_name);
    EXPECT_EQ(level->music_name, row.music);
    EXPECT_EQ(level->exclusion_patterns, row.exclusions);
    EXPECT_EQ(stage_names(*level), row.stages);
    ASSERT_TRUE(level->sound_sources);
    EXPECT_EQ(level->sound_sources->sources.size(), row.sources);

    // Scenery stays drawn and takes no clicks; the later stages wait, disabled; the rest is live.
    std::vector<const user_interface::BaseControl*> waiting;
    // Starts at 1 because stage 0 is the one being played and its items must be live. The raw
    // pointers collected here stay good since nothing runs the level before they are compared.
    for (std::size_t i = 1; i < level->stages.size(); ++i) {
        for (const auto& item : level->stages[i].items) {
            EXPECT_EQ(item->m_name.find("-shadow"), std::string::npos);
            waiting.push_back(item.get());
        }
        EXPECT_GE(level->stages[i].items.size(), 4u) << level->stages[i].name;
    }
    for (const auto& control : level->layers->controls) {
        if (control->m_name.find("-shadow") != std::string::npos)
            continue;  // a drawn item's shadow takes no clicks either
        SCOPED_TRACE(control->m_name);
        // Compares addresses, not names, so a layer counts as waiting only if it is the very
        // control that a later stage holds.
        const bool is_waiting = std::find(waiting.begin(), waiting.end(), control.get()) != waiting.end();
        // The equality checks both directions. In the Yacht level a layer with "$" in its name and
        // an item of the "number" stage must both be disabled, while a layer that is neither must
        // be enabled.
        EXPECT_EQ(control->m_enabled, !holds_any(control->m_name, row.decoration) && !is_waiting);
    }
    // This layer shows why the Terminal row has "particle" without the underscore: "particle glow
    // -s" holds "particle" but not "particle_", so the usual list would leave it clickable.
    if (std::string(row.class_name) == "TerminalHOLevelScreen") {
        EXPECT_FALSE(level->layers->find_control("particle glow -s")->m_enabled);
    }
    if (std::string(row.class_name) == "LA1HOLevelScreen") {
        EXPECT_TRUE(level->layers->find_control("particle_dust")->m_enabled)
            << "only \"$\", \"@\", post effects";
    }

    // The particles loop without a pause.
    const auto particles = level->find_animation("particles");
    ASSERT_TRUE(particles);
    EXPECT_TRUE(particles->playing);
    // Running half a second past the full length tells a loop from a single play, which would have
    // stopped by then.
    rig.run(particles->animation->length() + 0.5f);
    EXPECT_TRUE(particles->playing);
    if (*row.copy) {
        EXPECT_TRUE(level->layers->find_control(row.copy)) << "the particles' copy of a layer";
    }
}

// The generator turns the class name into the test's suffix. GoogleTest needs these names to be
// unique and free of spaces, so a class can have only one row in k_rows.
INSTANTIATE_TEST_SUITE_P(Levels, HOLevelRowTest, ::testing::ValuesIn(k_rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.class_name);
                         });

// Also runs once per row: an instantiation covers each TEST_P of its fixture, including those
// defined after it.
TEST_P(HOLevelRowTest, PlaysToItsEnd) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, row.class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
    EXPECT_TRUE(rig.top_as<ho_game::CompleteLevelScreen>());
}

// How a visit chooses its items, by the level's rule, free play and the developer option.
enum Count { story, freeplay, all };
// One visit to a level: the two switches that steer the choice of items, and what should come out
// of it. The stages and tickets are checked too because free play can drop them.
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

// The rows with both switches on show which one wins. For the underwater level the developer
// option does, and all candidates are drawn; for LA1 and Terminal free play does, and the count
// stays at 40 to 42.
const ItemsCase k_items_cases[] = {
    // Free play plays like the story.
    {"UnderwaterHOLevelScreen", false, false, story, {"default"}, 4},
    {"UnderwaterHOLevelScreen", true, false, story, {"default"}, 4},
    {"UnderwaterHOLevelScreen", true, true, all, {"default"}, 4},
    {"YachtHOLevelScreen", true, false, story, {"default", "number"}, 0},
    // Free play asks 40 and nothing more.
    {"LA1HOLevelScreen", false, true, all, {"default", "collage"}, 0},
    {"LA1HOLevelScreen", true, false, freeplay, {"default"}, 0},
    {"LA1HOLevelScreen", true, true, freeplay, {"default"}, 0},
    // Free play asks 40 and hides the tickets.
    {"TerminalHOLevelScreen", false, false, story, {"default", "ticket"}, 1},
    {"TerminalHOLevelScreen", false, true, all, {"default", "ticket"}, 1},
    {"TerminalHOLevelScreen", true, true, freeplay, {"default"}, 0},
};

class HOLevelItemsRuleTest : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(HOLevelItemsRuleTest, ChoosesItsItems) {
    const ItemsCase& c = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    // Both switches have to be set before the level is entered, because the items are chosen while
    // the scene is built. The option is written in the off cases too, so a case does not depend on
    // the one that ran before it.
    rig.world.game->m_is_freeplay_mode = c.freeplay;
    set_full_levels(c.full_levels);
    auto level = make_level(rig, c.class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    EXPECT_EQ(stage_names(*level), c.stages);
    // Only the first stage is counted; the items of a later stage such as "collage" or "ticket"
    // are not part of the draw.
    const std::size_t drawn = level->stages.front().items.size();
    switch (c.count) {
    case story:
        // The target is 35. With 34 items drawn, a group of three taken whole gives 37, which is
        // the upper bound.
        EXPECT_GE(drawn, 35u);
        EXPECT_LE(drawn, 37u) << "a group may overshoot by two";
        break;
    case freeplay:
        EXPECT_GE(drawn, 40u);
        EXPECT_LE(drawn, 42u);
        break;
    case all:
        // The expected number is counted from the level's own layers, so a change to the scene
        // needs no new figure here.
        EXPECT_EQ(drawn, visible_candidates(*level));
        break;
    }
    EXPECT_EQ(level->tickets.size(), c.tickets);
    // Set up or hidden, a ticket is not drawn before its object is found.
    for (const auto& control : level->layers->controls)
        if (control->m_name.find("ticket -") != std::string::npos) {
            EXPECT_FALSE(control->m_visible) << control->m_name;
        }
}

INSTANTIATE_TEST_SUITE_P(Visits, HOLevelItemsRuleTest, ::testing::ValuesIn(k_items_cases),
                         [](const ::testing::TestParamInfo<ItemsCase>& info) {
                             // Joins the class with both switches, giving for example
                             // LA1HOLevelScreenFreePlayFull. The text from PrintTo has spaces and
                             // could not serve as a test name.
                             const ItemsCase& c = info.param;
                             return std::string(c.class_name) + (c.freeplay ? "FreePlay" : "Story") +
                                    (c.full_levels ? "Full" : "");
                         });

TEST(HOLevelClassesTest, TheUnderwaterChainRestsStepsToEachMarkerAndJumpsThereOnRestore) {
    SourcesDevice sound;
    LevelRig rig;
    // The ticket handlers called below belong to the concrete class, so the pointer to the general
    // level is not enough.
    auto level = std::dynamic_pointer_cast<ho_game::UnderwaterHOLevelScreen>(
        make_level(rig, "UnderwaterHOLevelScreen"));
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    const auto chain = level->find_animation("chain");
    ASSERT_TRUE(chain);
    const base_game::Animation& animation = *chain->animation;
    const auto rope = level->layers->find_control("$rope layer -c");
    const auto chest = level->layers->find_control("chest -t");
    // e42 is the vertical offset of the transform, and it grows downwards: a layer that came down
    // has a larger value, one that was pulled up a smaller one.
    const float rope_y = rope->local_transform().e42;
    const float chest_y = chest->local_transform().e42;

    rig.run(1.0f);
    EXPECT_FALSE(chain->playing) << "it rests until a ticket";
    EXPECT_EQ(chain->time, 0.0f);

    level->on_walkie_ticket(false);
    // The run is longer than the whole animation, so a stop at "rope_0" is due to the marker and
    // not to the time running out.
    rig.run(animation.length() + 0.5f);
    EXPECT_FALSE(chain->playing);
    EXPECT_NEAR(chain->time, animation.marker_time("rope_0"), 1e-4f);
    EXPECT_GT(rope->local_transform().e42, rope_y) << "the rope came down";
    EXPECT_EQ(chest->local_transform().e42, chest_y) << "the chest waits for its own step";

    // A restore replays the handlers in their saved order, jumping without playing.
    for (const auto& [step, marker] :
         std::vector<std::pair<void (ho_game::UnderwaterHOLevelScreen::*)(bool), std::string>>{
             {&ho_game::UnderwaterHOLevelScreen::on_hook_ticket, "hook"},
             {&ho_game::UnderwaterHOLevelScreen::on_rope_ticket, "rope_1"},
             {&ho_game::UnderwaterHOLevelScreen::on_chest_ticket, "default_end"}}) {
        SCOPED_TRACE(marker);
        ((*level).*step)(true);
        // No frame runs between the handler and these checks, so the handler itself must have
        // moved the time to the marker.
        EXPECT_FALSE(chain->playing);
        EXPECT_NEAR(chain->time, animation.marker_time(marker), 1e-4f);
    }
    EXPECT_LT(chest->local_transform().e42, chest_y) << "the chest is up at once";
}

// A saved wreck comes back with its chain where the checked tickets left it, without playing.
TEST(HOLevelClassesTest, ARestoredWreckJumpsItsChainToTheLastCheckedStep) {
    SourcesDevice sound;
    LevelRig rig;
    auto played = make_level(rig, "UnderwaterHOLevelScreen", "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(played));
    // ASSERT_TRUE needs a function that returns void, and here it leaves only the lambda. It also
    // ends the loop when no click is possible, and the callers' wrapper then stops the test.
    const auto play_until_checked = [&](std::size_t checked) {
        while (played->checked_tickets.size() < checked)
            ASSERT_TRUE(click_next(rig, *played)) << "left:" << left_over(*played);
    };
    ASSERT_NO_FATAL_FAILURE(play_until_checked(2));
    // This state is restored only after the same level has been played on to four tickets, so it
    // must stay as it was at two and not follow the level.
    const auto halfway = played->save_state();
    ASSERT_NO_FATAL_FAILURE(play_until_checked(4));
    const auto finished = played->save_state();

    struct Case {
        std::shared_ptr<base_game::Parameter> state;
        const char* marker;
        std::size_t checked;
    };
    // Starts at 2 because the played level is "level_1" in the same rig; each restored level gets
    // a name of its own.
    int id = 2;
    for (const Case& c : {Case{halfway, "hook", 2}, Case{finished, "default_end", 4}}) {
        SCOPED_TRACE(c.marker);
        auto level = make_level(rig, "UnderwaterHOLevelScreen", "level_" + std::to_string(id++));
        // With every ticket checked the restored level ends at once: built, not entered.
        if (c.checked == 2) {
            ASSERT_NO_FATAL_FAILURE(rig.enter(level, c.state));
        } else {
            level->build_scene(c.state);
        }
        const auto chain = level->find_animation("chain");
        ASSERT_TRUE(chain);
        EXPECT_FALSE(chain->playing);
        EXPECT_NEAR(chain->time, chain->animation->marker_time(c.marker), 1e-4f);
        EXPECT_EQ(level->checked_tickets.size(), c.checked);
        for (const auto& [dependency, ticket] : level->tickets)
            EXPECT_EQ(ticket->control->m_visible, true)
                << "restored, not hidden: " << ticket->control->m_name;
        if (c.checked == 2) {
            // The two left are clickable and finish the level.
            EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
            // The two remaining tickets have carried the chain on from "hook" to its very end, so
            // a restored chain can still play and not just jump.
            EXPECT_NEAR(chain->time, chain->animation->length(), 1e-3f);
        }
    }
}

struct RestoreCase {
    const char* class_name;
    const char* extra_stage;
};

void PrintTo(const RestoreCase& c, std::ostream* out) {
    *out << c.class_name;
}

class HOLevelRestoreTest : public ::testing::TestWithParam<RestoreCase> {};

// Saved one find into its second stage, a level comes back in that stage with the same finds: the
// found objects gone and their sources silent, the panel counting what is left, and no help
// offered over a restored level whatever the game's flags say; then it plays to its end.
TEST_P(HOLevelRestoreTest, ComesBackInItsSecondStageAndPlaysToItsEnd) {
    const RestoreCase& c = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto played = make_level(rig, c.class_name, "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(played));
    // A finished stage leaves the front of the list, so the loop ends when the extra stage has
    // moved up. The check for an empty list guards front() in case the level runs out of stages.
    while (!played->stages.empty() && played->stages.front().name == "default")
        ASSERT_TRUE(click_next(rig, *played)) << "left:" << left_over(*played);
    ASSERT_EQ(stage_names(*played), Strings{c.extra_stage});
    // One more find puts an object of the second stage into the saved state, so the restore has to
    // handle a stage that is partly done.
    ASSERT_TRUE(click_next(rig, *played));
    const auto state = played->save_state();

    // The flags are raised only now, after the first level was entered without help. With both
    // set, nothing but the restore can keep the help away from the second level.
    rig.world.game->m_need_help_promt = true;
    rig.world.game->m_need_help_screen = true;
    auto level = make_level(rig, c.class_name, "level_2");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, state));
    rig.settle();
    EXPECT_EQ(rig.top(), level) << "no help over a restored level";
    EXPECT_EQ(stage_names(*level), Strings{c.extra_stage});
    EXPECT_EQ(level->stages.front().items.size(), played->stages.front().items.size());
    EXPECT_EQ(level->found_items, played->found_items);
    EXPECT_EQ(level->items_panel->remaining_total(), played->items_panel->remaining_total());
    for (const std::string& name : level->found_items) {
        const auto control = level->layers->find_control(name);
        ASSERT_TRUE(control) << name;
        EXPECT_FALSE(control->m_visible) << name;
    }
    for (const auto& source : level->sound_sources->sources) {
        // A source is tied to its object by the control name. Comparing for equality also catches
        // a source that went silent although its object is still to be found.
        const bool found = std::count(level->found_items.begin(), level->found_items.end(), source->control_name) > 0;
        EXPECT_EQ(source->enabled, !found) << source->control_name;
    }
    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
}

// The underwater level has no second stage and LA1's second stage is the collage, so both have
// restore tests of their own.
INSTANTIATE_TEST_SUITE_P(Levels, HOLevelRestoreTest,
                         ::testing::Values(RestoreCase{"YachtHOLevelScreen", "number"},
                                           RestoreCase{"LondonHOLevelScreen", "paper scroll"},
                                           RestoreCase{"Colombia2HOLevelScreen", "manuscript"},
                                           RestoreCase{"TerminalHOLevelScreen", "ticket"}),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) {
                             return std::string(info.param.class_name);
                         });

TEST(HOLevelClassesTest, AHintWhileTheOfficeCollagePlaysKeepsItsObjectInThePicture) {
    expect_a_hint_during_the_collage_keeps_its_object_in_the_picture("LA1HOLevelScreen");
}

// A saved office in its collage stage shows the ring in front and the collage's end pose at once.
TEST(HOLevelClassesTest, ARestoredOfficeInItsCollageStageShowsTheCollageDone) {
    expect_restored_collage_done("LA1HOLevelScreen", "paper_round", "collage");
}

// Free play leaves LA1 with the "default" stage alone, as the items cases show, so here the
// collage has to play without a stage of its own.
TEST(HOLevelClassesTest, TheOfficeCollagePlaysInFreePlayTooAndTheLevelEnds) {
    expect_collage_plays_in_free_play("LA1HOLevelScreen", "paper_round");
}

struct HelpCase {
    const char* name;
    bool prompt;
    bool help;
    bool freeplay;
    const char* on_top;  // "prompt", "help" or "level"
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

// In the first row both flags are set and the prompt wins over the help pages. The last row sets
// the same flags in free play, where neither may appear.
const HelpCase k_help_cases[] = {
    {"Prompt", true, true, false, "prompt"},
    {"Help", false, true, false, "help"},
    {"Neither", false, false, false, "level"},
    {"FreePlay", true, true, true, "level"},
};

class TerminalHelpTest : public ::testing::TestWithParam<HelpCase> {};

// The help comes on a fresh story start only, as the game's flags ask.
TEST_P(TerminalHelpTest, FollowsTheFlags) {
    const HelpCase& c = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    ho_game::GameScreen& game = *rig.world.game;
    game.m_need_help_promt = c.prompt;
    game.m_need_help_screen = c.help;
    game.m_is_freeplay_mode = c.freeplay;
    auto level = make_level(rig, "TerminalHOLevelScreen");
    // Entered as the rig does, without its check that the level ends up on top.
    game.m_level_screens[level->m_name].push_back(level);
    // Loading spreads over several frames, so the test has to run frames until the loading flag
    // drops before it can look at the top screen.
    game.start_loading_step(boost::bind(&ho_game::GameScreen::load_level_screen, &game, level), true);
    ASSERT_TRUE(rig.world.frames_until([&] { return !game.m_is_loading; }));
    rig.settle();
    rig.settle();
    const std::string on_top = c.on_top;
    if (on_top == "prompt") {
        EXPECT_TRUE(rig.top_as<ho_game::TutorialPromtDialogScreen>());
    } else if (on_top == "help") {
        EXPECT_EQ(rig.help_pages_on_top(), (Strings{"scrolling", "visibility"}));
    } else {
        EXPECT_EQ(rig.top(), level);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, TerminalHelpTest, ::testing::ValuesIn(k_help_cases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HOLevelClassesTest, TheFactoryBuildsEachClassAsItsTableRowsSay) {
    SourcesDevice sound;
    LevelRig rig;
    for (const Row& row : k_rows)
        expect_built_as_table_rows_say(rig, row.class_name);
}

// A layer or a scene animation the level names by its name must be there.
TEST(HOLevelClassesTest, AMissingNamedLayerStopsTheBuildNamingLevelAndLayer) {
    SourcesDevice sound;
    LevelRig rig;
    for (const bool in_animation : {false, true}) {
        // Each case builds its own level under its own name, so the setup of the first does not
        // reach the second.
        auto level = rig.make<GenericHOLevel>(in_animation ? "level_2" : "level_1");
        if (in_animation) {
            ho_game::BaseHOLevelScreen::SceneAnimation chain;
            chain.key = "chain";
            chain.animation = "ho_generic_particles";
            // Binds a track to a layer of the underwater scene that the generic scene lacks, so it
            // is the binding that must fail.
            chain.bindings = {{"rope_0", "$rope layer -c"}};
            level->setup.animations = {chain};
        } else {
            level->setup.required_layers = {"paper_round"};
        }
        try {
            // Builds the scene directly, with no saved state, so the exception reaches the catch
            // below without passing through the game's loading.
            level->build_scene(nullptr);
            ADD_FAILURE() << "built without the layer";
        } catch (const Exception& error) {
            const std::string message = error.what();
            // The message must name both the level and the layer, which is what someone needs to
            // find the wrong entry in the content.
            EXPECT_NE(message.find("ho_generic_level"), std::string::npos) << message;
            EXPECT_NE(message.find(in_animation ? "$rope layer -c" : "paper_round"), std::string::npos)
                << message;
        }
    }
}

}  // namespace
}  // namespace orv::test
