// The chapter maps over the build's data: "chapter_0" (five story slots, the clock, the sparkle
// of "map_particle1") and "freeplay_chapter_0" (eleven levels with best-time badges), in the
// game's screens manager. The calls into the story (entering a level, restarting or completing
// the chapter) are not made here; the dialogs that precede them are.
#include "orv/ho_game/ChapterScreen.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/FontsManager.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/OptionsResourceContext.h"
#include "orv/ho_game/CompleteChapterScreen.h"
#include "orv/ho_game/CompleteDemoScreen.h"
#include "orv/ho_game/PauseScreen.h"
#include "orv/ho_game/TimeIsUpScreen.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include "platform/kernel/Kernel.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <typeinfo>
#include <string>
#include <vector>

#include "GameWorld.h"

namespace orv::ho_game {
namespace {

using user_interface::BaseControl;

class ChapterScreenTest : public ::testing::Test {
protected:
    ChapterScreenTest() {
        const std::wstring user(world.user.begin(), world.user.end());
        world.resources.paths().set_root(base_game::rt_options_id(), L"file://" + user);
        world.resources.paths().set_root(base_game::rt_default_options_id(), L"file://" + user);
        world.resources.manager().register_context(
            base_game::rt_options_id(), std::make_shared<base_game::OptionsResourceContext>(
                                            std::make_shared<resource_manager::GameResourceStreamManager>(
                                                &world.resources.paths())));
        // The badges' and the cheat caption's fonts come baked from the data, as in the program.
        render_system::set_fonts_manager(std::make_shared<base_game::FontsManager>(
            nullptr, file_system::Url(L"file://" + platform::kernel::wide_from_utf8(test::build_data_folder() +
                                                                                    "fonts/base_ttf_glyphs.txt"))));
        // Clicks go through the whole tree: every level of it covers the design area.
        world.context.root()->set_size(1024, 768);
        world.scaled->parent()->set_size(1024, 768);
        world.game->m_is_relaxed_mode = false;
        world.game->m_chapters = {ChapterDesc({}, "chapter_0", 1800), ChapterDesc({}, "chapter_1", 1800)};
    }
    ~ChapterScreenTest() override {
        base_game::clear_options_files();
        render_system::set_fonts_manager(nullptr);
        application::cheat_mode = false;
    }

    std::shared_ptr<ChapterScreen> make_map(const std::string& name) {
        return std::make_shared<ChapterScreen>(&world.context, world.game.get(), name);
    }
    // Puts the map on top at once, as shown.
    void show(const std::shared_ptr<ChapterScreen>& map) { world.manager->push_screen(map, base_game::sat_none, false); }

    template <class Screen>
    int count_screens() const {
        int count = 0;
        for (const auto& child : world.manager->children())
            count += typeid(*child) == typeid(Screen);  // the dialogs' type info is not shared with the tests
        return count;
    }

    // The clock as the four digit places show it, e.g. "0115".
    static std::string clock_of(const ChapterScreen& map) {
        std::string clock;
        for (const char* place : {"m00", "m01", "s00", "s01"}) {
            const BaseControl& watches = *map.layers()->find_control(place)->children().back();
            std::string shown;
            for (const auto& figure : watches.children())
                if (figure->m_visible)
                    shown += figure->m_name;
            clock += shown.size() == 1 ? shown : "[" + shown + "]";
        }
        return clock;
    }

    // The "label_dummy" holder just before the control `name` of the map.
    static BaseControl& holder_before(const ChapterScreen& map, const std::string& name) {
        const BaseControl* control = map.layers()->find_control(name).get();
        return *map.previous_child(control);
    }

    static std::set<std::string> shown_children(const BaseControl& holder) {
        std::set<std::string> shown;
        for (const auto& child : holder.children())
            if (child->m_visible && !child->m_name.empty() && child->m_name != "back" && child->m_name != "objects" &&
                child->m_name != "label")
                shown.insert(child->m_name);
        return shown;
    }

    test::GameWorld world;
};

TEST_F(ChapterScreenTest, TheClockShowsWholeSecondsOnEveryUpdate) {
    const auto map = make_map("chapter_0");
    world.game->m_timer = 75.9f;
    map->on_update(0.0f);  // not shown yet: the digits follow all the same
    EXPECT_EQ(clock_of(*map), "0115");
    world.game->m_timer = 600.0f;
    map->on_update(0.0f);
    EXPECT_EQ(clock_of(*map), "1000");
    world.game->m_timer = -3.0f;  // past the end, before the time-out takes the map away
    map->on_update(0.0f);
    EXPECT_EQ(clock_of(*map), "0000");
}

TEST_F(ChapterScreenTest, ARelaxedGameShowsNoTimeOutPauseOrSparkle) {
    world.game->m_is_relaxed_mode = true;
    world.game->m_timer = 0.0f;
    const auto map = make_map("chapter_0");
    EXPECT_EQ(map->find_animation("map_particle1"), nullptr);
    map->add_level_pin("level_1", "1");
    show(map);
    world.game->m_is_paused = true;
    world.run(0.5f);
    EXPECT_EQ(clock_of(*map), "0000");
    EXPECT_EQ(count_screens<TimeIsUpScreen>(), 0);
    EXPECT_EQ(count_screens<PauseScreen>(), 0);

    // A timed story sparkles; a free-play map never does.
    world.game->m_is_relaxed_mode = false;
    const auto animated = make_map("chapter_0")->find_animation("map_particle1");
    ASSERT_NE(animated, nullptr);
    EXPECT_TRUE(animated->playing);
    EXPECT_EQ(make_map("freeplay_chapter_0")->find_animation("map_particle1"), nullptr);
}

TEST_F(ChapterScreenTest, APausedTimedGamePushesOnePauseScreen) {
    const auto map = make_map("chapter_0");
    world.game->m_timer = 100.0f;
    map->add_level_pin("level_1", "1");
    show(map);
    world.game->m_is_paused = true;
    world.run(1.0f);
    EXPECT_EQ(count_screens<PauseScreen>(), 1);
    EXPECT_FALSE(world.game->m_is_clock_running);
}

TEST_F(ChapterScreenTest, TheStoryClockRunningOutPushesOneTimeIsUpDialogButAFreePlayMapNone) {
    world.game->m_timer = 0.1f;
    const auto map = make_map("chapter_0");
    map->add_level_pin("level_1", "1");
    show(map);
    world.run(1.0f);
    EXPECT_EQ(count_screens<TimeIsUpScreen>(), 1);

    world.game->m_timer = 100.0f;  // what restarting the chapter does
    // Without a chapter list the restart that follows the dialog has nothing to load; the story
    // flow tests play it.
    world.game->m_chapters.clear();
    world.manager->pop_screen();
    world.run(1.0f);
    EXPECT_EQ(count_screens<TimeIsUpScreen>(), 0);
    world.game->m_is_freeplay_mode = true;
    world.game->m_elapsed_time = 0.0f;
    const auto freeplay = make_map("freeplay_chapter_0");
    freeplay->add_level_pin("level1", "");
    world.manager->switch_screen(freeplay, base_game::sat_none, false);
    world.game->m_is_clock_running = false;  // the elapsed time stays 0
    freeplay->on_update(0.0f);
    EXPECT_EQ(count_screens<TimeIsUpScreen>(), 0);
}

TEST_F(ChapterScreenTest, TheLastPinDoneCompletesTheChapterOnceWithTheDemoDialogOnTheLastChapter) {
    const auto map = make_map("chapter_0");
    map->add_level_pin("level_1", "1");
    map->mark_level_pin_done("level_1", true);
    show(map);
    world.run(0.2f);
    EXPECT_EQ(count_screens<CompleteChapterScreen>(), 1);
    // Without a chapter list the chapter's end that follows the dialog has nothing to load; the
    // story flow tests play it.
    const std::vector<ChapterDesc> chapters = world.game->m_chapters;
    world.game->m_chapters.clear();
    world.manager->pop_screen();  // the dialog clicked away: the map is activated again
    world.run(1.0f);
    EXPECT_EQ(count_screens<CompleteChapterScreen>(), 0);

    world.game->m_chapters = {chapters.front()};
    const auto last = make_map("chapter_0");
    world.manager->switch_screen(last, base_game::sat_none, false);  // slides in
    world.run(3.0f);
    EXPECT_EQ(count_screens<CompleteDemoScreen>(), 1);
}

TEST_F(ChapterScreenTest, CheatModeLabelsTheMapAndARightClickEndsOnlyAStoryChapter) {
    application::cheat_mode = true;
    world.game->m_timer = 100.0f;
    const auto freeplay = make_map("freeplay_chapter_0");
    freeplay->add_level_pin("level1", "");
    show(freeplay);
    user_interface::Message press;
    press.code = user_interface::mt_right_button_down;
    press.x = 500;
    press.y = 20;
    freeplay->on_cursor_message(press, BaseControl::cs_target);
    EXPECT_EQ(count_screens<CompleteChapterScreen>(), 0);

    const auto map = make_map("chapter_0");
    map->add_level_pin("level_1", "1");
    world.manager->switch_screen(map, base_game::sat_none, false);
    world.run(3.0f);
    const auto& caption = static_cast<const user_interface::TrueTypeTextControl&>(*map->children().back());
    EXPECT_EQ(caption.m_text, L"Nimbrel'13 cheat build");
    world.context.dispatcher().dispatch(press);
    EXPECT_EQ(count_screens<CompleteChapterScreen>(), 1);
}

TEST_F(ChapterScreenTest, TheCounterShowsTwoDigitsAndHidesAtZero) {
    const auto map = make_map("chapter_0");
    map->add_level_pin("level_2", "2");
    BaseControl& holder = holder_before(*map, "level2_cover");
    ASSERT_EQ(holder.m_name, "label_dummy");
    EXPECT_FALSE(holder.m_visible);

    struct Case {
        uint32_t items;
        std::set<std::string> shown;  // empty: the counter is hidden
    };
    const Case cases[] = {
        {0, {}},
        {1, {"1 -n", "00 -n", "without_s"}},
        {7, {"7 -n", "00 -n"}},
        {12, {"2 -n", "10 -n"}},
        {150, {"9 -n", "90 -n"}},  // two digits hold no more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        map->show_pin_counter("level_2", c.items);
        EXPECT_EQ(holder.m_visible, !c.shown.empty());
        if (holder.m_visible)
            EXPECT_EQ(shown_children(holder), c.shown);
    }
}

TEST_F(ChapterScreenTest, FreePlayBadgesShowTheBestTimeOnlyWhenItBeatsTheTarget) {
    base_game::get_options_file("game").get_float_parameter("levels_record.level4", 120.0f);
    world.game->m_level_timings = {{"level2", 299.0f}, {"level3", 300.0f}, {"level4", 3725.0f}};
    const auto map = make_map("freeplay_chapter_0");
    struct Case {
        const char* level;
        std::set<std::string> shown;
        std::wstring time;
    };
    const Case cases[] = {
        {"level1", {"record"}, L"05:00"},                            // no best time yet
        {"level2", {"new_record", "record_medal"}, L"04:59"},        // beats five minutes
        {"level3", {"record"}, L"05:00"},                            // equal is not better
        {"level4", {"new_record", "record_medal"}, L"01:02:05"},     // a two-hour target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        map->add_level_pin(c.level, "");
        BaseControl& holder = holder_before(*map, std::string(c.level) + "_pin");
        ASSERT_EQ(holder.m_name, "label_dummy");
        EXPECT_EQ(shown_children(holder), c.shown);
        EXPECT_EQ(static_cast<const user_interface::TrueTypeTextControl&>(*holder.children().back()).m_text, c.time);
        EXPECT_TRUE(map->pending_pins().at(c.level)->m_enabled);  // a free-play pin is open at once
    }
}

TEST_F(ChapterScreenTest, StoryPinsOpenAndCloseThroughTheirSlotAnimation) {
    const auto map = make_map("chapter_0");
    map->add_level_pin("level_1", "1");
    map->add_level_pin("level_3", "3");
    const auto first_pin = map->pending_pins().at("level_1");
    map->add_level_pin("level_1", "1");  // the second screen of a level keeps the first pin
    EXPECT_EQ(map->pending_pins().at("level_1"), first_pin);
    EXPECT_FALSE(first_pin->m_enabled);  // closed

    const auto slot_1 = map->find_animation("level_1");
    const auto slot_3 = map->find_animation("level_3");
    ASSERT_NE(slot_1, nullptr);
    const float appear = slot_1->animation->marker_time("appear");
    const float end = slot_1->animation->marker_time("default_end");

    map->open_level_pin("level_1");
    map->mark_level_pin_done("level_3", false);  // jumps to "appear", plays on once shown
    EXPECT_EQ(slot_3->time, appear);
    EXPECT_FALSE(slot_1->playing);
    show(map);
    world.run(2.0f);
    EXPECT_TRUE(first_pin->m_enabled);
    EXPECT_EQ(slot_1->time, appear);
    EXPECT_EQ(slot_3->time, end);
    EXPECT_TRUE(map->layers()->find_control("level3_done")->m_visible);
    EXPECT_EQ(map->pending_pins().count("level_3"), 0u);

    // Done at once: the animation stands at its end and nothing is queued for the next show.
    map->mark_level_pin_done("level_1", true);
    EXPECT_EQ(slot_1->time, end);
    world.manager->push_screen(std::make_shared<base_game::BaseScreenControl>(&world.context, "cover"),
                               base_game::sat_fade, false);
    world.run(3.0f);
    world.manager->pop_screen();
    world.run(0.5f);
    EXPECT_EQ(slot_1->time, end);
    EXPECT_FALSE(slot_1->playing);
    EXPECT_FALSE(first_pin->m_enabled);
}

TEST_F(ChapterScreenTest, OnlyAnOpenPinTakesAClickAndItPlaysTheButtonSound) {
    const auto map = make_map("chapter_0");
    for (const char* level : {"level_1", "level_2", "level_3"})
        map->add_level_pin(level, std::string(1, level[6]));
    const auto closed = map->pending_pins().at("level_1");
    const auto open = map->pending_pins().at("level_2");
    const auto done = map->pending_pins().at("level_3");
    map->open_level_pin("level_2");
    map->open_level_pin("level_3");
    map->mark_level_pin_done("level_3", true);
    show(map);
    world.run(1.0f);

    // A disabled control takes no cursor messages.
    EXPECT_FALSE(closed->m_enabled);
    EXPECT_TRUE(open->m_enabled);
    EXPECT_FALSE(done->m_enabled);
    static_cast<base_game::MaskedControl&>(*open).m_click_callback();
    EXPECT_EQ(world.sound.plays, std::vector<std::string>{"button_0.ogg"});
}

}  // namespace
}  // namespace orv::ho_game
