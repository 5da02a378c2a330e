#pragma once
// The level rig: a level screen played the way the game plays it, without a window.
//
//   LevelRig rig;                                    // game screen + screens manager, data, options
//   auto level = rig.make<MyLevel>("level_1");       // constructed as a chapter builder does
//   rig.enter(level);                                // loading step, build_scene, slide in, shown
//   rig.click_on(*level->hint_button);               // a click on a point of the control's mask
//   rig.run(1.0f);                                   // frames of 1/50 s
//   EXPECT_EQ(rig.sounds(), ...);                    // what played, in order
//
// What it stands on:
// - the GameWorld of GameWorld.h: the application's tree (root, window, "scaled", screens
//   manager with the game screen at the bottom) on the RecordingGraphicsDevice, over the data the
//   build generates beside the program; a sound device that notes what plays (no sound is heard);
//   profiles in the test's own folder with the player "Ann";
// - options "config" and "game" read and written in the test's own folders (cleared at the end),
//   so option keys a level adds land in a private file (`option_keys`);
// - the game's fonts;
// - a fake performance counter: the kernel's tick count stands still except for the few ticks each
//   read adds, so `rand`, which `load_level_screen` seeds from it, gives the same choices run
//   after run as long as the test does the same things;
// - the cheat flag, cleared at both ends.
// Everything runs on the test's thread except the loading step's body, as in the game.
// A test target using it links orv_demo_data_lib and depends on demo_data_files (see the
// ho_game_level_tests lines of tests/ho_game/CMakeLists.txt).
#include "orv/application/BaseApplication.h"
#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/ChapterDesc.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/Message.h"

#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "ScreenInput.h"
#include "support/FakeCounter.h"
#include "support/PlayTargets.h"

namespace orv::test {

struct LevelRig {
    LevelRig() {
        application::cheat_mode = false;
        world.use_options_folders();
        world.context.root()->set_size(1024, 768);
        world.context.root()->children().front()->set_size(1024, 768);
    }
    ~LevelRig() {
        application::cheat_mode = false;
        base_game::clear_options_files();
    }
    LevelRig(const LevelRig&) = delete;
    LevelRig& operator=(const LevelRig&) = delete;

    // A level screen of class `Level`, constructed (on this thread) as a chapter builder does:
    // (context, level id, game screen, further arguments).
    template <class Level, class... Args>
    std::shared_ptr<Level> make(const std::string& level_id, Args&&... args) {
        return std::make_shared<Level>(&world.context, level_id, world.game.get(), std::forward<Args>(args)...);
    }

    // Enters `level` as the chapter map does for a level not built yet: registers it under its
    // level id (once), stores `state` as its saved state when given, runs the loading step with
    // `load_level_screen` and lets the slide end. Fails the test when the level does not come up
    // (check with ASSERT_NO_FATAL_FAILURE to stop there).
    void enter(const std::shared_ptr<ho_game::SimpleGameLevelScreen>& level,
               const std::shared_ptr<base_game::Parameter>& state = nullptr) {
        load(level, state);
        if (::testing::Test::HasFatalFailure())
            return;
        settle();
        ASSERT_EQ(top(), level) << "the level is not on top";
        ASSERT_TRUE(level->m_shown) << "the level did not finish showing";
    }
    // The same up to the end of the loading step, for a level that may open something over itself.
    void load(const std::shared_ptr<ho_game::SimpleGameLevelScreen>& level,
              const std::shared_ptr<base_game::Parameter>& state = nullptr) {
        ho_game::GameScreen& game = *world.game;
        auto& screens = game.m_level_screens[level->m_name];
        if (std::find(screens.begin(), screens.end(), level) == screens.end())
            screens.push_back(level);
        if (state)
            game.m_progress_levels[{level->m_name, level->level_name}] = state;
        // Switched in over the screen on top, as from the chapter map; pushed over a bare game screen.
        const bool push = top() == world.game;
        game.start_loading_step(boost::bind(&ho_game::GameScreen::load_level_screen, &game, level), push);
        ASSERT_TRUE(world.frames_until([&] { return !game.m_is_loading; }))
            << "the level's loading step did not end";
    }

    // Frames of 1/50 s until `level`, brought in by `load`, has finished showing; fails the test
    // when the level ends on the way: a level entered again must not end while it slides in.
    void show_without_ending(const ho_game::SimpleGameLevelScreen& level) {
        for (int frame = 0; frame < 500 && !level.m_shown; ++frame) {
            ASSERT_FALSE(level.level_done) << "the level ended before it was shown, at frame " << frame;
            frames(1);
        }
        ASSERT_TRUE(level.m_shown) << "the level did not finish showing";
        ASSERT_FALSE(level.level_done) << "the level ended as it was shown";
    }

    // Frames of 1/50 s for `seconds`.
    void run(float seconds) { world.run(seconds); }
    // `count` frames of `dt` seconds each.
    void frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i)
            world.context.root()->update(dt);
    }
    // Long enough for any screen transition to end (they last under a second).
    void settle() { run(1.5f); }

    // The screen on top of the stack.
    std::shared_ptr<base_game::BaseScreenControl> top() const {
        return world.manager->screen_stack().front().screen;
    }
    template <class Screen>
    std::shared_ptr<Screen> top_as() const {
        return std::dynamic_pointer_cast<Screen>(top());
    }
    // The page groups queued on the help screen on top, in order; empty when no help is on top.
    std::vector<std::string> help_pages_on_top() const {
        std::vector<std::string> pages;
        if (const auto help = top_as<ho_game::HelpScreen>())
            for (const auto& entry : help->page_queue())
                pages.push_back(entry.name);
        return pages;
    }

    // A point of `control`'s hit area (its mask where it has one), in design-area pixels: the
    // one nearest its centre on a 2-pixel grid; empty when it has none.
    static std::optional<user_interface::BaseControl::Point> point_on(const user_interface::BaseControl& control) {
        return test::point_on(control);
    }

    // Input, in design-area pixels.
    void click(float x, float y) { test::click(world, static_cast<int32_t>(x), static_cast<int32_t>(y)); }
    void right_click(float x, float y) {
        send(world, user_interface::mt_cursor_move, static_cast<int32_t>(x), static_cast<int32_t>(y));
        send(world, user_interface::mt_right_button_down, static_cast<int32_t>(x), static_cast<int32_t>(y));
        send(world, user_interface::mt_right_button_up, static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
    // Presses at `from`, moves in `steps` even steps to `to` and releases there.
    void drag(user_interface::BaseControl::Point from, user_interface::BaseControl::Point to, int steps = 5) {
        auto at = [](float v) { return static_cast<int32_t>(v); };
        send(world, user_interface::mt_cursor_move, at(from.x), at(from.y));
        send(world, user_interface::mt_left_button_down, at(from.x), at(from.y));
        for (int i = 1; i <= steps; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(steps);
            send(world, user_interface::mt_cursor_move, at(from.x + (to.x - from.x) * u),
                 at(from.y + (to.y - from.y) * u));
        }
        send(world, user_interface::mt_left_button_up, at(to.x), at(to.y));
    }
    // A click on `control`'s mask; fails the test when it has no hit point.
    void click_on(const user_interface::BaseControl& control) {
        const auto point = point_on(control);
        ASSERT_TRUE(point) << "the control " << control.m_name << " has no point to click";
        click(point->x, point->y);
    }
    // Escape, as the keyboard sends it to the screens.
    void escape() { send(world, user_interface::mt_escape); }

    // The story chapter "chapter_0" with its map on top, as `load_chapter` leaves it: where the
    // levels are entered from and where a level's end goes back to.
    void use_chapter_map() {
        ho_game::GameScreen& game = *world.game;
        game.m_chapters = {ho_game::ChapterDesc({}, "chapter_0", 1800)};
        game.m_current_chapter_name = "chapter_0";
        game.m_chapter_screen = std::make_shared<ho_game::ChapterScreen>(&world.context, &game, "chapter_0");
        // A level that stays locked: a map without a pending pin ends its chapter once shown.
        game.m_chapter_screen->add_level_pin("level_5", "5");
        world.manager->push_screen(game.m_chapter_screen, base_game::sat_slide, false);
        settle();
    }

    // The first control named `name` in `parent`'s subtree, depth first; null when none.
    static user_interface::BaseControl* find(const user_interface::BaseControl& parent, const std::string& name) {
        for (const auto& child : parent.children()) {
            if (child->m_name == name)
                return child.get();
            if (auto* found = find(*child, name))
                return found;
        }
        return nullptr;
    }

    // The sounds started so far, by file name, in order.
    const std::vector<std::string>& sounds() const { return world.sound.plays; }
    // The music themes on the stack now, bottom first.
    static std::size_t music_depth() { return base_game::MusicThemeManager::instance().stack().size(); }
    // The value of `key` in the options "game" (added with `fallback` when missing).
    static float game_option(const std::string& key, float fallback = -1.0f) {
        return base_game::get_options_file("game").get_float_parameter(key, fallback)->value;
    }

    FakeCounter counter;
    GameWorld world;
    GameFonts fonts;
};

}  // namespace orv::test
