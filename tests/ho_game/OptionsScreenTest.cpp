// The options screen over the build's "options" layer: what building it shows, what the player's
// changes do at once, and what closing records in the group "config".
#include "orv/ho_game/OptionsScreen.h"

#include "orv/base_game/GameResources.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/OptionsResourceContext.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/user_interface/CheckboxControl.h"
#include "orv/user_interface/CursorManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameWorld.h"
#include "ScreenInput.h"

namespace orv::ho_game {
namespace {

// Where the screen puts its controls, in design-area pixels.
constexpr int k_box_x = 685;
constexpr int k_fullscreen_y = 359, k_cursor_y = 461;
constexpr int k_slider_left = 364, k_slider_width = 321, k_sfx_y = 232, k_music_y = 317;
constexpr int k_close_x = 512, k_close_y = 585;

// Options files and the effects volume are reached through global functions, so what one test
// writes would still be there for the next. The destructor therefore clears the options files,
// while each test sets or checks the volumes it depends on.
class OptionsScreenTest : public ::testing::Test {
protected:
    OptionsScreenTest() {
        world.use_options_folders();
        // The hook only notes the mode it was asked for, so a test can tell "never asked" (empty)
        // from "asked for windowed" (one false).
        world.game->m_fullscreen_hook = [this](bool on) { hook_calls.push_back(on); };
    }
    ~OptionsScreenTest() override { base_game::clear_options_files(); }

    void open() { test::open(world, screen); }
    // Looks in the map itself, because the getters below answer with their default for a missing
    // key and so can't show that nothing was recorded.
    bool has_option(const std::string& key) const {
        return base_game::get_options_file("config").parameters.count(key) > 0;
    }
    // The default -1 is outside the range of a volume, so a key that was not recorded can't pass
    // for a muted one.
    float float_option(const std::string& key) const {
        return base_game::get_options_file("config").get_float_parameter(key, -1.0f)->value;
    }
    bool bool_option(const std::string& key) const {
        return base_game::get_options_file("config").get_bool_parameter(key, false)->value;
    }

    test::GameWorld world;
    // Must stay declared after `world`, whose context and game it takes. Both are initialised
    // before the constructor body, so this first screen exists before use_options_folders() runs.
    std::shared_ptr<OptionsScreen> screen = std::make_shared<OptionsScreen>(&world.context, world.game.get());
    std::vector<bool> hook_calls;
};

TEST_F(OptionsScreenTest, AnUntouchedCloseRecordsThreeKeysAndLeavesTheDisplayMode) {
    // The two volumes differ, so sliders wired to the wrong one would show up below.
    base_game::sound_effects_volume() = 0.25f;
    base_game::MusicThemeManager::instance().set_volume(0.75f);
    world.game->m_need_help_screen = true;
    world.resources.device->m_parameters.fullscreen = false;
    screen->set_size(1024, 768);
    // Pushed by hand instead of through open(), because the first escape has to arrive 0.02 s into
    // the fade.
    world.manager->push_screen(screen, base_game::sat_fade, false);
    world.run(0.02f);
    test::send(world, user_interface::mt_escape);  // ignored during the fade
    world.run(2.0f);
    ASSERT_EQ(test::top_screen<OptionsScreen>(world), screen);

    // Every box shows the state in force, and building changed nothing.
    EXPECT_TRUE(screen->fullscreen_box()->m_state);  // unticked: windowed
    EXPECT_FALSE(screen->help_box()->m_state);       // ticked
    EXPECT_FLOAT_EQ(base_game::sound_effects_volume(), 0.25f);
    EXPECT_FLOAT_EQ(base_game::MusicThemeManager::instance().volume(), 0.75f);

    test::send(world, user_interface::mt_escape);
    world.run(2.0f);
    EXPECT_EQ(world.manager->screen_stack().size(), 1u);
    EXPECT_TRUE(hook_calls.empty());
    // A plain bool_option() check would pass here even without the key, since a missing key reads
    // as false.
    EXPECT_FALSE(has_option("graphics.fullscreen"));
    EXPECT_FLOAT_EQ(float_option("sound.sfx_volume"), 0.25f);
    EXPECT_FLOAT_EQ(float_option("sound.music_volume"), 0.75f);
    // The option has the opposite sense of the manager's flag: custom cursors are on when system
    // cursors are off.
    EXPECT_EQ(bool_option("system.custom_cursors"), !world.context.cursor_manager()->system_cursors());
    EXPECT_TRUE(world.game->m_need_help_screen);
}

TEST_F(OptionsScreenTest, OnlyAChangedFullScreenBoxSwitchesTheModeAndIsRecorded) {
    // Two clicks bring the box back to the state it opened in, one leaves it changed. Only the
    // difference at closing counts, not the number of clicks.
    for (const int clicks : {2, 1}) {
        SCOPED_TRACE(clicks);
        hook_calls.clear();
        // Without this, keys recorded in one pass could satisfy or spoil the checks of the next.
        base_game::clear_options_files();
        screen = std::make_shared<OptionsScreen>(&world.context, world.game.get());
        open();
        for (int i = 0; i < clicks; ++i)
            test::click(world, k_box_x, k_fullscreen_y);
        test::click(world, k_close_x, k_close_y);
        world.run(2.0f);
        EXPECT_EQ(world.manager->screen_stack().size(), 1u);
        if (clicks == 1) {
            EXPECT_EQ(hook_calls, std::vector<bool>{true});
            EXPECT_TRUE(bool_option("graphics.fullscreen"));
        } else {
            EXPECT_TRUE(hook_calls.empty());
            EXPECT_FALSE(has_option("graphics.fullscreen"));
        }
    }
}

TEST_F(OptionsScreenTest, SlidersAndTheCursorBoxActAtOnceAndAMutedCloseIsSilent) {
    open();
    const bool system_cursors = world.context.cursor_manager()->system_cursors();
    test::click(world, k_box_x, k_cursor_y);
    EXPECT_NE(world.context.cursor_manager()->system_cursors(), system_cursors);

    // The knob's travel is taken as 16 px short of the slider at each end, 321 - 32 = 289 px.
    // Integer division puts the click 144 px along it, at 144 / 289 = 0.498, hence the tolerance.
    test::click(world, k_slider_left + 16 + (k_slider_width - 32) / 2, k_music_y);
    EXPECT_NEAR(base_game::MusicThemeManager::instance().volume(), 0.5f, 0.01f);
    // x 366 lies left of the travel's start at 380, so the value is held at exactly 0 and can be
    // compared without a tolerance.
    test::click(world, k_slider_left + 2, k_sfx_y);
    EXPECT_EQ(base_game::sound_effects_volume(), 0.0f);

    test::send(world, user_interface::mt_escape);
    world.run(2.0f);
    EXPECT_EQ(world.manager->screen_stack().size(), 1u);
    ASSERT_FALSE(world.sound.plays.empty());
    // The closing sound is still played when effects are muted; it is silent because its volume is
    // 0.
    EXPECT_EQ(world.sound.plays.back(), "button_0.ogg");
    EXPECT_EQ(sound_system::get_sound_2d("button_0.ogg", 0)->volume(), 0.0f);
    EXPECT_EQ(float_option("sound.sfx_volume"), 0.0f);
    EXPECT_NEAR(float_option("sound.music_volume"), 0.5f, 0.01f);
    // The click flipped the system cursor flag and the option is its opposite, so the recorded
    // value equals the flag from before the click.
    EXPECT_EQ(bool_option("system.custom_cursors"), system_cursors);
}

}  // namespace
}  // namespace orv::ho_game
