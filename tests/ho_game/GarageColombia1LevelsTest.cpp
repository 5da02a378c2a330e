// The garage and the jungle village, over their generated scenes: what each builds, how their
// tickets set the scene going in play and put it straight at its end on restore, the garage's
// opening glide and ticket help, and both played out by clicks.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/Colombia1HOLevelScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/GarageHOLevelScreen.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/ho_game/TutorialPromtDialogScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HOLevelClassRig.h"
#include "LevelRig.h"

namespace orv::test {
namespace {

using ho_game::BaseHOLevelScreen;
using ho_game::Colombia1HOLevelScreen;
using ho_game::GarageHOLevelScreen;
using Strings = std::vector<std::string>;

bool holds(const Strings& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Plays the item stages by clicks until the ticket stage has begun.
void play_to_tickets(LevelRig& rig, BaseHOLevelScreen& level) {
    while (!level.items_panel->find_item("ticket"))
        ASSERT_TRUE(click_next(rig, level)) << "left:" << left_over(level);
}

// Plays by clicks until the ticket on `dependency` is checked.
void play_until_checked(LevelRig& rig, BaseHOLevelScreen& level, const std::string& dependency) {
    while (!holds(level.checked_tickets, dependency))
        ASSERT_TRUE(click_next(rig, level)) << "left:" << left_over(level);
}

float marker(const base_game::AnimationInstance& instance, const std::string& name) {
    return instance.animation->marker_time(name);
}

struct Row {
    const char* class_name;
    const char* level_name;
    const char* music;
    Strings decoration;
    Strings exclusions;
    std::size_t sources;
    std::size_t story_count;
    Strings animations;  // besides the tickets' own
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.class_name;
}

const Row k_rows[] = {
    {"GarageHOLevelScreen",
     "ho_level_1",
     "garage_0.ogg",
     {"post_effect", "particle_", "$", "@"},
     BaseHOLevelScreen::usual_exclusions(),
     6,
     35,
     {"particles", "plug", "statue", "chain"}},
    {"Colombia1HOLevelScreen",
     "ho_level_4",
     "colombia_0.ogg",
     {"smoke", "particle_", "post_effect", "$", "@"},
     {" -t", " -s", "$", "@", "#", "post_effect", "particle_", "ticket -", "eye_cover", "smoke", "key"},
     7,
     20,
     {"monkey", "fire_smoke", "level4_particles", "level4_monkey_particles", "rays", "wood"}},
};

class GarageColombia1RowTest : public ::testing::TestWithParam<Row> {};

TEST_P(GarageColombia1RowTest, BuildsItsSceneFromItsRow) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, row.class_name);
    ASSERT_TRUE(level);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));

    EXPECT_EQ(level->level_name, row.level_name);
    EXPECT_EQ(level->music_name, row.music);
    EXPECT_EQ(level->exclusion_patterns, row.exclusions);
    EXPECT_EQ(stage_names(*level), Strings{"default"});
    const std::size_t drawn = level->stages.front().items.size();
    EXPECT_GE(drawn, row.story_count);
    EXPECT_LE(drawn, row.story_count + 2) << "a group may overshoot by two";
    EXPECT_EQ(level->tickets.size(), std::string(row.class_name) == "GarageHOLevelScreen" ? 4u : 3u);
    ASSERT_TRUE(level->sound_sources);
    EXPECT_EQ(level->sound_sources->sources.size(), row.sources) << "every named sound is generated";
    for (const std::string& name : row.animations)
        EXPECT_TRUE(level->find_animation(name)) << name;

    for (const auto& control : level->layers->controls) {
        if (control->m_name.find("-shadow") != std::string::npos)
            continue;
        SCOPED_TRACE(control->m_name);
        EXPECT_EQ(control->m_enabled, !holds_any(control->m_name, row.decoration));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GarageColombia1RowTest, ::testing::ValuesIn(k_rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.class_name);
                         });

TEST_P(GarageColombia1RowTest, PlaysToItsEndByClicks) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, row.class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
    EXPECT_TRUE(rig.top_as<ho_game::CompleteLevelScreen>());
}

// Free play asks 40 with the tickets hidden; every candidate with the developer switch, and
// never the village's key, smoke or eye cover.
TEST_P(GarageColombia1RowTest, ChoosesFortyInFreePlayAndNeverItsSceneryOrKey) {
    const Row& row = GetParam();
    for (const bool freeplay : {true, false}) {
        SCOPED_TRACE(freeplay ? "free play" : "story, every candidate");
        SourcesDevice sound;
        LevelRig rig;
        without_help(rig);
        rig.world.game->m_is_freeplay_mode = freeplay;
        set_full_levels(!freeplay);
        auto level = make_level(rig, row.class_name);
        ASSERT_NO_FATAL_FAILURE(rig.enter(level));
        const auto& items = level->stages.front().items;
        if (freeplay) {
            EXPECT_GE(items.size(), 40u);
            EXPECT_LE(items.size(), 42u);
            EXPECT_TRUE(level->tickets.empty());
            for (const auto& control : level->layers->controls)
                if (control->m_name.find("ticket -") != std::string::npos) {
                    EXPECT_FALSE(control->m_visible) << control->m_name;
                }
        } else {
            EXPECT_EQ(items.size(), visible_candidates(*level));
        }
        for (const auto& item : items)
            EXPECT_FALSE(holds_any(item->m_name, {"key", "smoke", "eye_cover", "particle_", "$"})) << item->m_name;
        set_full_levels(false);
    }
}

TEST(GarageColombia1LevelsTest, TheFactoryBuildsEachClassAsItsTableRowsSay) {
    SourcesDevice sound;
    LevelRig rig;
    for (const Row& row : k_rows)
        expect_built_as_table_rows_say(rig, row.class_name);
}

// The garage opens clamped at the right-hand end of its scene and glides to the left-hand end
// once it is shown.
TEST(GarageColombia1LevelsTest, TheGarageOpensAtTheFarEndAndGlidesBack) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto built = make_level(rig, "GarageHOLevelScreen", "level_1");
    built->build_scene(nullptr);
    const auto& view = built->panning_control->local_transform();
    EXPECT_FLOAT_EQ(built->scene->local_transform().e41,
                    view.e41 + built->panning_control->width() - built->scene->width());

    auto level = make_level(rig, "GarageHOLevelScreen", "level_2");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    EXPECT_LT(level->scene->local_transform().e41, BaseHOLevelScreen::k_view_x) << "still on its way";
    rig.run(5.0f);
    EXPECT_FLOAT_EQ(level->scene->local_transform().e41, BaseHOLevelScreen::k_view_x);
}

// The village opens at the start of its scene and glides to its far end once shown. The glide is
// queued after the items: a restored hint's picture, over an object near the start, pans there
// first and the glide still has the last word.
TEST(GarageColombia1LevelsTest, TheVillageOpensAtItsStartAndGlidesToItsFarEndEvenOverARestoredHint) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto built = make_level(rig, "Colombia1HOLevelScreen", "level_1");
    built->build_scene(nullptr);
    const auto& view = built->panning_control->local_transform();
    const float far_x = view.e41 + built->panning_control->width() - built->scene->width();
    ASSERT_LT(far_x, BaseHOLevelScreen::k_view_x - 100.0f) << "the scene is wider than the view";
    EXPECT_FLOAT_EQ(built->scene->local_transform().e41, BaseHOLevelScreen::k_view_x);

    auto level = make_level(rig, "Colombia1HOLevelScreen", "level_2");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    rig.run(8.0f);
    EXPECT_FLOAT_EQ(level->scene->local_transform().e41, far_x);

    // As saved while a hint pictured the stage's leftmost object.
    const auto& items = level->stages.front().items;
    const auto leftmost = *std::min_element(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a->local_transform().e41 < b->local_transform().e41;
    });
    ASSERT_LT(leftmost->local_transform().e41, 400.0f);
    level->hinted_item = leftmost->m_name;
    const auto state = level->save_state();
    auto restored = make_level(rig, "Colombia1HOLevelScreen", "level_3");
    ASSERT_NO_FATAL_FAILURE(rig.enter(restored, state));
    rig.run(8.0f);
    EXPECT_EQ(restored->hinted_item, leftmost->m_name);
    EXPECT_TRUE(LevelRig::find(*restored->scene, "picture back")) << "the picture came back";
    EXPECT_FLOAT_EQ(restored->scene->local_transform().e41, far_x);
}

// Switcher: a click, the chain down to its middle. Weight: the chain on to its end, then the
// statue, and only the statue's end brings out the last ticket.
TEST(GarageColombia1LevelsTest, TheGarageTicketsWorkChainAndStatueInTurn) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = std::dynamic_pointer_cast<GarageHOLevelScreen>(make_level(rig, "GarageHOLevelScreen"));
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    const auto plug = level->find_animation("plug");
    const auto chain = level->find_animation("chain");
    const auto statue = level->find_animation("statue");
    const auto& statue_ticket = level->tickets.at("particle_statue")->control;
    ASSERT_NO_FATAL_FAILURE(play_to_tickets(rig, *level));
    EXPECT_FALSE(statue_ticket->m_visible) << "the ticket stage leaves it to the statue";

    ASSERT_NO_FATAL_FAILURE(play_until_checked(rig, *level, "plug -t -c"));
    rig.run(1.0f);
    EXPECT_NEAR(plug->time, marker(*plug, "default_end"), 1e-3f);

    ASSERT_NO_FATAL_FAILURE(play_until_checked(rig, *level, "switcher -t"));
    rig.run(chain->animation->length() + 0.5f);
    EXPECT_FALSE(chain->playing);
    EXPECT_NEAR(chain->time, marker(*chain, "chain"), 1e-3f) << "the switcher stops it at its middle";
    EXPECT_EQ(statue->time, 0.0f);

    ASSERT_NO_FATAL_FAILURE(play_until_checked(rig, *level, "weight -t"));
    rig.frames(5);
    EXPECT_TRUE(chain->playing);
    EXPECT_FALSE(statue->playing) << "the statue waits for the chain";
    for (int frame = 0; frame < 200 && chain->playing; ++frame)
        rig.frames(1);
    EXPECT_NEAR(chain->time, chain->animation->length(), 1e-3f);
    EXPECT_TRUE(statue->playing) << "the chain's end wakes the statue";
    EXPECT_FALSE(statue_ticket->m_visible) << "hidden until the statue's end";
    rig.run(statue->animation->length() + 0.2f);
    EXPECT_TRUE(statue_ticket->m_visible);

    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
}

// Buffers started on the sound device (the effects play on the first device, the sources' one).
std::size_t plays_in(const SourcesDevice& sound) {
    const auto calls = sound.recording.calls();
    return std::count_if(calls.begin(), calls.end(),
                         [](const std::string& call) { return call.find(".Play(") != std::string::npos; });
}

// The switcher clicks; without the "chain" marker it lets the chain run to its end.
TEST(GarageColombia1LevelsTest, TheSwitcherClicksAndRunsAnUnmarkedChainToItsEnd) {
    SourcesDevice sound;
    LevelRig rig;
    auto level = std::dynamic_pointer_cast<GarageHOLevelScreen>(make_level(rig, "GarageHOLevelScreen"));
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    const auto chain = level->find_animation("chain");
    auto unmarked = std::make_shared<base_game::Animation>();
    unmarked->m_tracks = chain->animation->m_tracks;
    ASSERT_FALSE(unmarked->has_marker("chain"));
    chain->animation = unmarked;
    sound.recording.clear_calls();
    level->on_switcher_ticket(false);
    EXPECT_GE(plays_in(sound), 1u) << "the switcher's click";
    rig.run(unmarked->length() + 0.5f);
    EXPECT_NEAR(chain->time, unmarked->length(), 1e-3f);
}

// A garage saved after the weight comes back with chain and statue at their ends and the
// statue's ticket out, silently and without the help.
TEST(GarageColombia1LevelsTest, ARestoredGarageStandsAtItsEndStateSilently) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto played = make_level(rig, "GarageHOLevelScreen", "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(played));
    ASSERT_NO_FATAL_FAILURE(play_until_checked(rig, *played, "weight -t"));
    const auto state = played->save_state();

    rig.world.game->m_need_help_screen = true;  // a restored ticket stage still offers none
    auto level = std::dynamic_pointer_cast<GarageHOLevelScreen>(make_level(rig, "GarageHOLevelScreen", "level_2"));
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, state));
    rig.frames(5);
    EXPECT_EQ(rig.top(), level) << "no help over a restored ticket stage";
    // The handlers a restore replays make no sound.
    sound.recording.clear_calls();
    for (const auto handler : {&GarageHOLevelScreen::on_plug_ticket, &GarageHOLevelScreen::on_switcher_ticket,
                               &GarageHOLevelScreen::on_weight_ticket})
        ((*level).*handler)(true);
    EXPECT_EQ(plays_in(sound), 0u);
    for (const char* name : {"chain", "statue"}) {
        SCOPED_TRACE(name);
        const auto animation = level->find_animation(name);
        EXPECT_NEAR(animation->time, marker(*animation, "default_end"), 1e-4f);
    }
    EXPECT_FALSE(level->find_animation("statue")->playing);
    const auto& statue_ticket = level->tickets.at("particle_statue")->control;
    EXPECT_TRUE(statue_ticket->m_visible);
    const auto reveal = level->find_animation(statue_ticket->m_name);
    EXPECT_NEAR(reveal->time, marker(*reveal, "default_end"), 1e-4f);
    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
}

struct HelpCase {
    const char* name;
    bool prompt;
    bool help;
    const char* on_top;  // "prompt", "help" or "level"
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

class GarageHelpTest : public ::testing::TestWithParam<HelpCase> {};

// The ticket stage begun in play offers the help as the game's flags ask.
TEST_P(GarageHelpTest, TheTicketStageOffersTheHelpByTheFlags) {
    const HelpCase& c = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, "GarageHOLevelScreen");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    rig.world.game->m_need_help_promt = c.prompt;
    rig.world.game->m_need_help_screen = c.help;
    ASSERT_NO_FATAL_FAILURE(play_to_tickets(rig, *level));
    rig.settle();
    const std::string on_top = c.on_top;
    if (on_top == "prompt") {
        EXPECT_TRUE(rig.top_as<ho_game::TutorialPromtDialogScreen>());
    } else if (on_top == "help") {
        const auto help = rig.top_as<ho_game::HelpScreen>();
        ASSERT_TRUE(help);
        Strings pages;
        for (const auto& entry : help->page_queue())
            pages.push_back(entry.name);
        EXPECT_EQ(pages, Strings{"tickets"});
    } else {
        EXPECT_EQ(rig.top(), level);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, GarageHelpTest,
                         ::testing::Values(HelpCase{"Prompt", true, true, "prompt"},
                                           HelpCase{"Help", false, true, "help"},
                                           HelpCase{"Neither", false, false, "level"}),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                             return std::string(info.param.name);
                         });

// With the prompt flag set the help waits for the level's next show; without it, it comes at the
// level's next update.
TEST(GarageColombia1LevelsTest, TheGarageHelpWaitsForTheNextShowOnlyWhileThePromptFlagIsSet) {
    for (const bool prompt : {false, true}) {
        SCOPED_TRACE(prompt ? "prompt flag" : "no prompt flag");
        SourcesDevice sound;
        LevelRig rig;
        without_help(rig);
        auto level = make_level(rig, "GarageHOLevelScreen");
        ASSERT_NO_FATAL_FAILURE(rig.enter(level));
        rig.world.game->m_need_help_promt = prompt;
        level->show_help();
        rig.frames(2);
        if (prompt) {
            EXPECT_EQ(rig.top(), level);
            level->finish_showing();
            rig.frames(2);
        }
        EXPECT_TRUE(rig.top_as<ho_game::HelpScreen>());
    }
}

// The loupe stills the monkey's sparkles, lights the fire after 2 s, sends the rays at once and
// the monkey after 4 s; the key and its ticket come out at the monkey's end.
TEST(GarageColombia1LevelsTest, TheLoupeSetsOffFireRaysAndMonkeyOnTime) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = std::dynamic_pointer_cast<Colombia1HOLevelScreen>(make_level(rig, "Colombia1HOLevelScreen"));
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    const auto sparkles = level->find_animation("level4_monkey_particles");
    const auto smoke = level->find_animation("level4_particles");
    const auto fire = level->find_animation("fire_smoke");
    const auto rays = level->find_animation("rays");
    const auto monkey = level->find_animation("monkey");
    const auto key = level->layers->find_control("key");
    const auto& key_ticket = level->tickets.at("key")->control;
    EXPECT_FALSE(level->find_animation("particles"));
    for (const auto& resting : {fire, rays, monkey, level->find_animation("wood")})
        EXPECT_FALSE(resting->playing);
    EXPECT_FALSE(key->m_visible);
    // The loops go round: the smoke from its start, the sparkles from "default".
    rig.run(std::max(smoke->animation->length(), sparkles->animation->length()) + 0.5f);
    EXPECT_TRUE(smoke->playing);
    EXPECT_TRUE(sparkles->playing);

    level->on_loupe_ticket(false);
    EXPECT_FALSE(sparkles->playing);
    EXPECT_NEAR(sparkles->time, marker(*sparkles, "default"), 1e-4f);
    rig.run(1.9f);
    EXPECT_EQ(fire->time, 0.0f) << "the fire waits 2 s";
    EXPECT_GT(rays->time, 0.0f);
    rig.run(0.2f);
    EXPECT_GT(fire->time, 0.0f);
    rig.run(1.8f);
    EXPECT_EQ(monkey->time, 0.0f) << "the monkey waits 4 s";
    EXPECT_FALSE(key_ticket->m_visible);
    rig.run(0.2f);
    EXPECT_GT(monkey->time, 0.0f);
    rig.run(monkey->animation->length());
    EXPECT_TRUE(key->m_visible);
    EXPECT_TRUE(key_ticket->m_visible);
    // The fire loops from "start_fire".
    rig.run(fire->animation->length());
    EXPECT_TRUE(fire->playing);
    EXPECT_GE(fire->time, marker(*fire, "start_fire"));
}

// A village saved after the loupe: the key and its ticket at once, the monkey at its end, no
// rays, and the fire again after 2 s.
TEST(GarageColombia1LevelsTest, ARestoredVillageShowsTheKeyAtOnceAndLightsTheFireLater) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto played = make_level(rig, "Colombia1HOLevelScreen", "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(played));
    ASSERT_NO_FATAL_FAILURE(play_until_checked(rig, *played, "loupe -t"));
    const auto state = played->save_state();

    auto level = make_level(rig, "Colombia1HOLevelScreen", "level_2");
    level->build_scene(state);
    const auto monkey = level->find_animation("monkey");
    const auto fire = level->find_animation("fire_smoke");
    EXPECT_TRUE(level->layers->find_control("key")->m_visible);
    EXPECT_TRUE(level->tickets.at("key")->control->m_visible);
    EXPECT_FALSE(monkey->playing);
    EXPECT_NEAR(monkey->time, marker(*monkey, "default_end"), 1e-4f);
    EXPECT_FALSE(level->find_animation("rays")->playing);
    EXPECT_FALSE(level->find_animation("level4_monkey_particles")->playing);
    EXPECT_TRUE(fire->playing);
    EXPECT_FLOAT_EQ(fire->delay, 2.0f);

    auto entered = make_level(rig, "Colombia1HOLevelScreen", "level_3");
    ASSERT_NO_FATAL_FAILURE(rig.enter(entered, state));
    EXPECT_TRUE(play_out(rig, *entered)) << "left:" << left_over(*entered);
}

}  // namespace
}  // namespace orv::test
