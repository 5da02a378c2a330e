// The forest, coast and Maltese house levels over their generated scenes: what each builds, how
// it opens and glides, how it chooses its items, how its chain answers each ticket key live and on
// restore, and each played out to its end after its own delay.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/SoundSource.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/user_interface/BaseControl.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "HOLevelClassRig.h"
#include "LevelRig.h"
#include "demo_data/HiddenObjectScenes.h"

namespace orv::test {
namespace {

using ho_game::BaseHOLevelScreen;
using Strings = std::vector<std::string>;

// The scene is 1600 x 700 on a 1024 x 768 screen: the view starts at x 195 and is 813 wide; the
// scene lies 34 down, as high as the view.
constexpr float k_near_x = 195.0f;
constexpr float k_far_x = 195.0f + 813.0f - 1600.0f;
constexpr float k_scene_y = 34.0f;

struct Row {
    const char* class_name;
    const char* level_name;
    const char* music;
    const char* scene;  // layer file
    Strings decoration;
    Strings exclusions;
    bool particles;
    std::size_t sources;
    float unnamed_source_x;       // the x of its source without a control, a scene x
    Strings looped;               // controls of the sources that loop their one sound ("" for none)
    const char* hidden_by_chain;  // a layer the chain's first frame hides
    float start_x, glide_x;       // where the scene lies when built, and after the opening glide
    float completion_delay;
    const char* step_key;  // a ticket key of a middle step, and its marker
    const char* step_marker;
    std::size_t saved_checked;  // tickets checked, in the order they allow, before a save
    const char* saved_marker;   // where the restored chain stands then
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.class_name;
}

const Row k_rows[] = {
    {"ForestHOLevelScreen",
     "forest_ho_level",
     "forest_0.ogg",
     "forest",
     {"post_effect", "particle_", "$", "@", "!"},
     {" -t", " -s", "$", "@", "#", "!", "post_effect", "particle_", "ticket -", "male sign"},
     true,
     6,
     470.0f,
     {""},
     "!hole",
     k_far_x,
     k_near_x,
     4.0f,
     "key",
     "key",
     3,
     "key"},
    {"CoastHOLevelScreen",
     "ho_level_coast",
     "coast_0.ogg",
     "coast",
     {"post_effect", "$", "particle_", "@", "!"},
     {" -t", " -s", "$", "@", "#", "!", "knight", "post_effect", "particle_", "ticket -"},
     true,
     5,
     -1.0f,
     {"yacht", "watch"},
     "!svitok",
     k_near_x,
     k_far_x,
     1.0f,
     "net",
     "net",
     1,
     "net"},
    {"MaltaHOLevelScreen",
     "ho_level_malta",
     "malta_0.ogg",
     "final_level_malta",
     {"post_effect", "$", "@", "!"},
     {" -t", " -s", "$", "@", "#", "!", "piece of ticket", "post_effect", "particle_", "ticket -"},
     false,
     6,
     0.0f,
     {},
     "!letter_open",
     k_near_x,
     k_far_x,
     1.0f,
     "letter opener",
     "safe",
     3,
     "safe"},
};

class ForestCoastMaltaTest : public ::testing::TestWithParam<Row> {};

INSTANTIATE_TEST_SUITE_P(Levels, ForestCoastMaltaTest, ::testing::ValuesIn(k_rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.class_name);
                         });

float x_of(const user_interface::BaseControl& control) {
    return control.local_transform().e41;
}
float y_of(const user_interface::BaseControl& control) {
    return control.local_transform().e42;
}

TEST_P(ForestCoastMaltaTest, BuildsItsSceneFromItsRow) {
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
    EXPECT_EQ(level->layers->original_width, orv::demo_data::scene_named(row.scene).width);
    for (const auto& control : level->layers->controls) {
        if (control->m_name.find("-shadow") != std::string::npos)
            continue;  // a drawn item's shadow takes no clicks either
        SCOPED_TRACE(control->m_name);
        EXPECT_EQ(control->m_enabled, !holds_any(control->m_name, row.decoration));
    }

    ASSERT_TRUE(level->sound_sources);
    const auto& sources = level->sound_sources->sources;
    ASSERT_EQ(sources.size(), row.sources);
    Strings looped;
    for (const auto& source : sources) {
        if (source->is_looped())
            looped.push_back(source->control_name);
        if (source->control_name.empty()) {
            EXPECT_FLOAT_EQ(source->position.x, row.unnamed_source_x) << "a scene x, not an offset";
        }
    }
    EXPECT_EQ(looped, row.looped);

    const auto particles = level->find_animation("particles");
    EXPECT_EQ(static_cast<bool>(particles), row.particles);
    if (particles) {
        EXPECT_TRUE(particles->playing);
        // The chain alone moves the net: the particles loop leaves it where the chain holds it.
        if (const auto net = level->layers->find_control("particle_net")) {
            const float net_y = y_of(*net);
            rig.run(particles->animation->length() / 2);
            EXPECT_FLOAT_EQ(y_of(*net), net_y);
        }
    }

    // The chain shows its first frame and rests there.
    const auto chain = level->find_animation("chain");
    ASSERT_TRUE(chain);
    EXPECT_FALSE(chain->playing);
    EXPECT_EQ(chain->time, 0.0f);
    EXPECT_FALSE(level->layers->find_control(row.hidden_by_chain)->m_visible);
}

// The opening pan places the scene; the glide to the other side waits for the screen to show.
TEST_P(ForestCoastMaltaTest, OpensAtOneSideAndGlidesToTheOtherOnceShown) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto built = make_level(rig, row.class_name, "level_1");
    built->build_scene(nullptr);
    EXPECT_FLOAT_EQ(x_of(*built->scene), row.start_x);
    EXPECT_FLOAT_EQ(y_of(*built->scene), k_scene_y);

    auto level = make_level(rig, row.class_name, "level_2");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    rig.run(5.0f);
    EXPECT_FLOAT_EQ(x_of(*level->scene), row.glide_x);
    EXPECT_FLOAT_EQ(y_of(*level->scene), k_scene_y);
}

// Every ticket found and checked by clicks; the level ends its own delay after the last one.
TEST_P(ForestCoastMaltaTest, PlaysToItsEndItsDelayAfterTheLastTicket) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, row.class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    ASSERT_FALSE(level->tickets.empty());
    while (level->checked_tickets.size() + 1 < level->tickets.size())
        ASSERT_TRUE(click_next(rig, *level)) << "left:" << left_over(*level);
    ASSERT_TRUE(click_next(rig, *level)) << "left:" << left_over(*level);
    ASSERT_EQ(level->checked_tickets.size(), level->tickets.size());
    // click_next has run three frames since the click.
    rig.run(row.completion_delay - 0.2f);
    EXPECT_FALSE(level->level_done);
    rig.run(0.4f);
    EXPECT_TRUE(level->level_done);
    rig.settle();
    EXPECT_TRUE(rig.top_as<ho_game::CompleteLevelScreen>());
    const auto chain = level->find_animation("chain");
    EXPECT_NEAR(chain->time, chain->animation->length(), 1e-3f) << "the last step plays to the end";
}

// Free play: 40 items and nothing of the puzzle; a story with the developer option: every
// candidate, then the tickets.
TEST_P(ForestCoastMaltaTest, ChoosesItsItemsInFreePlayAndFullStory) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    for (const bool freeplay : {true, false}) {
        SCOPED_TRACE(freeplay ? "free play" : "full story");
        rig.world.game->m_is_freeplay_mode = freeplay;
        set_full_levels(!freeplay);
        auto level = make_level(rig, row.class_name, freeplay ? "level_1" : "level_2");
        ASSERT_NO_FATAL_FAILURE(rig.enter(level));
        const std::size_t drawn = level->stages.front().items.size();
        if (freeplay) {
            EXPECT_GE(drawn, 40u);
            EXPECT_LE(drawn, 42u);
            EXPECT_TRUE(level->tickets.empty());
            for (const auto& entry : level->items_panel->entries)
                EXPECT_EQ(entry->m_name.find(" -t"), std::string::npos) << entry->m_name;
        } else {
            EXPECT_EQ(drawn, visible_candidates(*level));
            EXPECT_FALSE(level->tickets.empty());
        }
        for (const auto& control : level->layers->controls)
            if (control->m_name.starts_with("ticket -")) {
                EXPECT_FALSE(control->m_visible) << control->m_name;
            }
        const auto chain = level->find_animation("chain");
        rig.run(2.0f);
        EXPECT_FALSE(chain->playing);
        EXPECT_EQ(chain->time, 0.0f);
    }
}

// How the chain answers a ticket whose control bears `name`: played on to `marker` ("" for the
// very end), or left at rest (nullptr).
struct KeyCase {
    const char* class_name;
    const char* ticket;
    const char* marker;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.class_name << " \"" << c.ticket << "\"";
}

const KeyCase k_key_cases[] = {
    {"ForestHOLevelScreen", "ticket -9 [magnet -t]", "magnet"},
    {"ForestHOLevelScreen", "ticket -9 [monkey]", "key"},
    {"ForestHOLevelScreen", "ticket -9 [lock -t]", ""},
    // Every key it holds, in key order: "key", "lock", then "magnet".
    {"ForestHOLevelScreen", "ticket -9 [magnet lock key]", "magnet"},
    {"ForestHOLevelScreen", "ticket -9 [rope -t]", nullptr},
    {"CoastHOLevelScreen", "ticket -9 [cabinet]", "net"},
    {"CoastHOLevelScreen", "ticket -9 [bottle -t]", ""},
    {"CoastHOLevelScreen", "ticket -9 [net bottle]", "net"},
    {"MaltaHOLevelScreen", "ticket -9 [flag -t]", "flag"},
    {"MaltaHOLevelScreen", "ticket -9 [letter opener -t]", "safe"},
    {"MaltaHOLevelScreen", "ticket -9 [letter -t]", nullptr},
    {"MaltaHOLevelScreen", "ticket -9 [safe letter opener flag]", ""},
};

class ChainKeyTest : public ::testing::TestWithParam<KeyCase> {};

INSTANTIATE_TEST_SUITE_P(Keys, ChainKeyTest, ::testing::ValuesIn(k_key_cases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             std::string name = std::string(info.param.class_name) + "_";
                             for (const char c : std::string(info.param.ticket))
                                 if (std::isalpha(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// Checked live, a ticket plays the chain on to its marker; restored, it shows the marker's pose at
// once. A ticket whose key is not there leaves the chain and the opened letter alone.
TEST_P(ChainKeyTest, PlaysLiveAndJumpsOnRestore) {
    const KeyCase& c = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, c.class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    const auto chain = level->find_animation("chain");
    const base_game::Animation& animation = *chain->animation;
    const float target = !c.marker ? 0.0f : *c.marker ? animation.marker_time(c.marker) : animation.length();
    const auto opened_letter_ticket =
        level->tickets.count("!letter_open") ? level->tickets.at("!letter_open")->control : nullptr;

    ho_game::Ticket ticket;
    ticket.dependency = "nothing";
    ticket.control = std::make_shared<user_interface::BaseControl>(c.ticket, &rig.world.context);
    level->check_ticket(&ticket);
    EXPECT_EQ(chain->playing, c.marker != nullptr);
    rig.run(animation.length() + 0.5f);
    EXPECT_FALSE(chain->playing);
    EXPECT_NEAR(chain->time, target, 1e-3f);
    if (opened_letter_ticket) {
        EXPECT_EQ(opened_letter_ticket->m_visible,
                  std::string(c.ticket).find("letter opener") != std::string::npos)
            << "the opener alone brings up the ticket in the opened letter";
    }

    // A restore of the same keys on a fresh visit: the pose at once, nothing playing.
    if (!c.marker)
        return;
    auto restored = make_level(rig, c.class_name, "level_2");
    restored->build_scene(nullptr);
    const auto restored_chain = restored->find_animation("chain");
    for (const auto& [key, handler] : restored->ticket_handlers)
        if (std::string(c.ticket).find(key) != std::string::npos)
            handler(true);
    EXPECT_FALSE(restored_chain->playing);
    const float restored_at =
        *c.marker ? animation.marker_time(c.marker) : animation.marker_time("default_end");
    EXPECT_NEAR(restored_chain->time, restored_at, 1e-4f);
}

// A chain without the step's marker: played live it runs to its end; restored it shows the time
// an absent marker has.
TEST_P(ForestCoastMaltaTest, AStepWhoseMarkerIsMissingPlaysToTheEndOrJumpsToItsTime) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    auto level = make_level(rig, row.class_name);
    level->build_scene(nullptr);
    const auto chain = level->find_animation("chain");
    auto& markers = chain->animation->m_markers;
    const std::string marker = row.step_marker;
    markers.erase(
        std::remove_if(markers.begin(), markers.end(), [&](const auto& m) { return m.second == marker; }),
        markers.end());
    level->ticket_handlers.at(row.step_key)(true);
    EXPECT_FALSE(chain->playing);
    EXPECT_NEAR(chain->time, chain->animation->marker_time(marker), 1e-4f);
    EXPECT_NEAR(chain->time, 0.0f, 1e-4f) << "the demo chains have no delays";
    level->ticket_handlers.at(row.step_key)(false);
    EXPECT_TRUE(chain->playing);
    EXPECT_LT(chain->end_time, 0.0f) << "on to the end";
}

// In the Maltese house the chain takes its first pose after the tickets are laid on its controls:
// the flag's ticket keeps its place on the flag as the layer file draws them.
TEST(ForestCoastMaltaLevelsTest, MaltaTicketsRideTheChainFromItsFirstFrame) {
    SourcesDevice sound;
    LevelRig rig;
    auto level = make_level(rig, "MaltaHOLevelScreen");
    level->build_scene(nullptr);
    const orv::demo_data::HOSceneArt& art = orv::demo_data::scene_named("final_level_malta");
    const auto& flag_art = art.object("flag -t");
    const auto& ticket_art = art.object("ticket -1 [flag -t]");
    const auto flag = level->layers->find_control("flag -t");
    const auto ticket = level->layers->find_control("ticket -1 [flag -t]");
    ASSERT_EQ(ticket->parent(), flag.get());
    const auto chain = level->find_animation("chain");
    EXPECT_NE(y_of(*flag), static_cast<float>(flag_art.y))
        << "the chain's first frame holds the flag elsewhere";
    EXPECT_FLOAT_EQ(ticket->world_transform().e42 - flag->world_transform().e42,
                    static_cast<float>(ticket_art.y - flag_art.y));
}

// Saved part way, a level comes back with its chain at the last checked step, without playing;
// the Maltese house brings up the opened letter's ticket again and plays its animation.
TEST_P(ForestCoastMaltaTest, ARestoredLevelShowsItsChainAtTheLastCheckedStep) {
    const Row& row = GetParam();
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto played = make_level(rig, row.class_name, "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(played));
    while (played->checked_tickets.size() < row.saved_checked)
        ASSERT_TRUE(click_next(rig, *played)) << "left:" << left_over(*played);
    const auto state = played->save_state();

    auto level = make_level(rig, row.class_name, "level_2");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, state));
    const auto chain = level->find_animation("chain");
    EXPECT_FALSE(chain->playing);
    EXPECT_NEAR(chain->time, chain->animation->marker_time(row.saved_marker), 1e-4f);
    EXPECT_EQ(level->checked_tickets, played->checked_tickets);
    if (level->tickets.count("!letter_open")) {
        const auto letter_ticket = level->tickets.at("!letter_open")->control;
        EXPECT_TRUE(letter_ticket->m_visible);
        EXPECT_TRUE(level->layers->find_control("!letter_open")->m_visible);
        const auto reveal = level->find_animation(letter_ticket->m_name);
        ASSERT_TRUE(reveal);
        EXPECT_TRUE(reveal->playing || reveal->time > 0.0f);
    }
    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
}

// Saved right after the letter opener's ticket, the Maltese house comes back with the opened
// letter's ticket revealed again, though that ticket itself is not checked yet.
TEST(ForestCoastMaltaLevelsTest, AMaltaRestoredAfterTheOpenerBringsUpTheOpenedLettersTicket) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto played = make_level(rig, "MaltaHOLevelScreen", "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(played));
    const auto checked = [](const BaseHOLevelScreen& level, const std::string& dependency) {
        return std::count(level.checked_tickets.begin(), level.checked_tickets.end(), dependency) > 0;
    };
    while (!checked(*played, "letter opener -t"))
        ASSERT_TRUE(click_next(rig, *played)) << "left:" << left_over(*played);
    ASSERT_FALSE(checked(*played, "!letter_open"));
    const auto state = played->save_state();

    // Built from the state, before any frame: the state shows the ticket at its reveal's end, and
    // the opener's step reveals it once more, playing on from there.
    auto built = make_level(rig, "MaltaHOLevelScreen", "level_2");
    built->build_scene(state);
    ASSERT_TRUE(built->tickets.count("!letter_open"));
    const auto& letter_ticket = *built->tickets.at("!letter_open");
    EXPECT_FALSE(letter_ticket.checked);
    EXPECT_TRUE(letter_ticket.control->m_visible);
    const auto reveal = built->find_animation(letter_ticket.control->m_name);
    ASSERT_TRUE(reveal);
    EXPECT_TRUE(reveal->playing) << "revealed again on restore";
    EXPECT_LT(reveal->end_time, 0.0f) << "on to its end";

    auto level = make_level(rig, "MaltaHOLevelScreen", "level_3");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, state));
    EXPECT_TRUE(level->tickets.at("!letter_open")->control->m_visible);
    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
}

// Every table row naming one of these classes gets a screen with the row's level name and skip.
TEST(ForestCoastMaltaLevelsTest, TheFactoryBuildsEachClassAsItsTableRowsSay) {
    SourcesDevice sound;
    LevelRig rig;
    const ho_game::LevelFactory factory = ho_game::LevelFactory::game_levels();
    std::vector<ho_game::LevelScreenRow> rows;
    for (const auto& level : ho_game::chapter_level_rows())
        rows.insert(rows.end(), level.screens.begin(), level.screens.end());
    for (const auto& level : ho_game::universal_level_rows())
        rows.push_back(level.screen);
    for (const auto& level : ho_game::freeplay_level_rows())
        rows.push_back(level.screen);
    for (const Row& row : k_rows) {
        SCOPED_TRACE(row.class_name);
        ASSERT_TRUE(factory.has(row.class_name));
        int named = 0;
        for (const auto& screen : rows) {
            if (screen.class_name != row.class_name)
                continue;
            ++named;
            const auto level =
                factory.construct(screen.class_name, &rig.world.context, "level_1", rig.world.game.get());
            EXPECT_EQ(level->level_name, screen.level_name);
            EXPECT_EQ(level->skip_time, screen.skip_time);
        }
        EXPECT_EQ(named, 3) << "a chapter, the developer chapter and free play";
    }
}

}  // namespace
}  // namespace orv::test
