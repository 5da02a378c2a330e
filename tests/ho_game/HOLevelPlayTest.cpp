// A hidden-object level played from the chapter map to its end, as a player plays it: dragging
// the scene to reach each object the panel asks for and clicking it, missing once, taking a hint,
// leaving by the map and coming back, then the second stage and the tickets.
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HOItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/Ticket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GenericHOLevel.h"
#include "LevelRig.h"

namespace orv::test {
namespace {

using Point = user_interface::BaseControl::Point;
using Strings = std::vector<std::string>;

constexpr float k_view_left = 195.0f;
constexpr float k_view_right = 1008.0f;

struct Player {
    // Drags the scene, at most 400 pixels at a time, until `control`'s middle is in the view's
    // middle third (or the scene can go no further), then clicks a point of its mask.
    void click(const user_interface::BaseControl& control) {
        for (int drag = 0; drag < 6; ++drag) {
            const float middle = control.world_transform().e41 + control.width() / 2;
            const float wanted = (k_view_left + k_view_right) / 2;
            if (std::abs(middle - wanted) < (k_view_right - k_view_left) / 6)
                break;
            const float by = std::clamp(wanted - middle, -400.0f, 400.0f);
            const float before = level.plane->world_transform().e41;
            rig.drag({600, 660}, {600 + by, 660}, 8);
            if (level.plane->world_transform().e41 == before)
                break;  // at the scene's end
        }
        const auto point = LevelRig::point_on(control);
        ASSERT_TRUE(point) << control.m_name;
        ASSERT_GT(point->x, k_view_left) << control.m_name;
        ASSERT_LT(point->x, k_view_right) << control.m_name;
        rig.click(point->x, point->y);
        rig.frames(1);
    }

    // Clicks an object of a shown entry with something left, again and again, until the stages
    // are done (the tickets' entry is not clicked through).
    void find_every_item() {
        for (int guard = 0; guard < 40 && !level.stages.empty(); ++guard) {
            const auto entry = std::find_if(level.items_panel->entries.begin(), level.items_panel->entries.end(),
                                            [](const auto& e) { return e->shown && e->count > 0; });
            if (entry == level.items_panel->entries.end())
                return;
            const auto* item = dynamic_cast<const ho_game::HOItem*>(entry->get());
            const std::string name = (*entry)->item_name;
            ASSERT_TRUE(item && !item->scene_controls.empty()) << name;
            const uint32_t left = level.items_panel->remaining_total();
            const std::size_t stages = level.stages.size();
            // The click may add the next stage's entries: `entry` is not used after it.
            ASSERT_NO_FATAL_FAILURE(click(*item->scene_controls.front()));
            if (level.stages.size() == stages) {
                ASSERT_EQ(level.items_panel->remaining_total(), left - 1) << name;
            }
        }
    }

    LevelRig& rig;
    GenericHOLevel& level;
};

std::shared_ptr<GenericHOLevel> make_level(LevelRig& rig, Strings& handled) {
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.inclusions = {"bell", "teapot", "crow ", "anchor"};
    level->setup.extra_stage = "coins";
    level->setup.extra_stage_pattern = "coin";
    for (const char* key : {"door", "lamp", "hammer"})
        level->setup.ticket_handlers[key] = [&handled, key](bool restore) {
            handled.push_back(std::string(key) + (restore ? " restored" : ""));
        };
    return level;
}

TEST(HOLevelPlayTest, ALevelIsPlayedFromTheMapToItsEndWithABreakInBetween) {
    LevelRig rig;
    rig.use_chapter_map();
    ho_game::GameScreen& game = *rig.world.game;
    game.m_need_help_promt = false;
    game.m_need_help_screen = false;
    Strings handled;
    auto level = make_level(rig, handled);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    rig.run(3.0f);
    Player player{rig, *level};
    EXPECT_EQ(level->items_panel->remaining_total(), 8u);  // three crows, bell, teapot, anchor, two tools

    // A miss.
    rig.world.sound.plays.clear();
    rig.click(k_floor.x, k_floor.y);
    rig.frames(1);
    EXPECT_EQ(rig.sounds(), Strings{"error_0.ogg"});

    // A hint, clicked away: its object is found.
    level->hint_timer = level->hint_time - 0.001f;
    rig.frames(1);
    ASSERT_TRUE(level->hint_button->m_enabled);
    rig.click_on(*level->hint_button);
    const std::string hinted = level->hinted_item;
    ASSERT_FALSE(hinted.empty());
    rig.run(2.0f);  // the glide to it
    ASSERT_NO_FATAL_FAILURE(player.click(*level->layers->find_control(hinted)));
    EXPECT_EQ(level->found_items, Strings{hinted});

    // Two finds more, then back to the map.
    for (int i = 0; i < 2; ++i) {
        const auto& next = level->stages.front().items.front();
        ASSERT_NO_FATAL_FAILURE(player.click(*next));
    }
    const Strings found = level->found_items;
    ASSERT_EQ(found.size(), 3u);
    rig.click_on(*level->map_button);
    rig.settle();
    ASSERT_EQ(rig.top(), game.m_chapter_screen);
    EXPECT_EQ(game.m_level_numbers["level_1"], 5u);

    // Entered again: a new screen, built from what was stored.
    auto& screens = game.m_level_screens["level_1"];
    screens.clear();
    auto again = make_level(rig, handled);
    ASSERT_NO_FATAL_FAILURE(rig.enter(again));
    rig.run(3.0f);
    EXPECT_EQ(again->found_items, found);
    for (const std::string& name : found)
        EXPECT_FALSE(again->layers->find_control(name)->m_visible) << name;
    EXPECT_EQ(again->items_panel->remaining_total(), 5u);
    level.reset();

    // The rest of the first stage and the tools, then the coins.
    Player rest{rig, *again};
    ASSERT_NO_FATAL_FAILURE(rest.find_every_item());
    ASSERT_TRUE(again->stages.empty());
    for (const char* coin : {"coin 1", "coin 2", "coin 3"})
        EXPECT_NE(std::find(again->found_items.begin(), again->found_items.end(), coin), again->found_items.end())
            << coin;
    EXPECT_EQ(again->items_panel->remaining_total(), 3u);  // the tickets

    // The tickets, each as soon as what it requires is checked.
    for (int round = 0; round < 3; ++round) {
        const auto next = std::find_if(again->tickets.begin(), again->tickets.end(), [](const auto& entry) {
            const ho_game::Ticket& t = *entry.second;
            return !t.checked && std::all_of(t.prerequisites.begin(), t.prerequisites.end(),
                                             [](const ho_game::Ticket* r) { return r->checked; });
        });
        ASSERT_NE(next, again->tickets.end());
        rig.run(1.0f);
        ASSERT_NO_FATAL_FAILURE(rest.click(*next->second->control));
        EXPECT_TRUE(next->second->checked) << next->first;
    }
    EXPECT_EQ(handled, (Strings{"door", "lamp", "hammer"}));

    // The completion dialog, clicked away, and the map again; the level ends once.
    rig.settle();
    ASSERT_TRUE(rig.top_as<ho_game::CompleteLevelScreen>());
    rig.click(512, 384);
    rig.settle();
    rig.settle();
    EXPECT_EQ(rig.top(), game.m_chapter_screen);
    const std::vector<ho_game::GameScreen::LevelKey> done = {{"level_1", "ho_generic_level"}};
    EXPECT_EQ(game.m_complete_levels, done);
    rig.run(3.0f);
    EXPECT_EQ(game.m_complete_levels, done);
    EXPECT_FALSE(game.m_progress_levels.count(done.front()));
}

}  // namespace
}  // namespace orv::test
