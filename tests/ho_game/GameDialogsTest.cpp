// The game's result dialogs and the pause screen, in the application's screen tree over the
// build's data.
#include "orv/base_game/FontsManager.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/SimpleMusicTheme.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/LevelRecordScreen.h"
#include "orv/ho_game/PauseScreen.h"
#include "orv/ho_game/TimeIsUpScreen.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/user_interface/Message.h"
#include "orv/render_system/BaseFontsManager.h"
#include "platform/kernel/Kernel.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameWorld.h"

namespace orv::ho_game {
namespace {

using base_game::sat_fade;

// Feeds the message through the context's dispatcher, so it reaches the screens by the same path
// for each code. The point is fixed, so a button down followed by a button up lands on one spot of
// the 1024 by 768 screen and makes a click.
void send(test::GameWorld& world, user_interface::MessageType code) {
    user_interface::Message m;
    m.code = code;
    m.x = 500;
    m.y = 380;
    world.context.dispatcher().dispatch(m);
}

// The front of the stack is the uppermost screen; the game screen is what remains there once the
// others have been popped.
std::shared_ptr<base_game::BaseScreenControl> top(const test::GameWorld& world) {
    return world.manager->screen_stack().front().screen;
}

TEST(LevelRecordScreenTest, TheTimeIsCutToWholeSecondsWithHoursOnlyWhenThereAreAny) {
    // Fractions are dropped, not rounded: 75.9 gives 75 s, hence 01:15. 3725 is 3600 + 120 + 5,
    // hence 01:02:05, and 360000 / 3600 shows that the hours may grow to three digits.
    const std::pair<float, std::wstring> cases[] = {
        {59.99f, L"00:59"}, {75.9f, L"01:15"}, {3725.0f, L"01:02:05"}, {360000.0f, L"100:00:00"}, {0.0f, L"00:00"}};
    for (const auto& [time, text] : cases) {
        SCOPED_TRACE(time);
        EXPECT_EQ(LevelRecordScreen::time_text(time), text);
    }
}

TEST(LevelRecordScreenTest, ARecordMovesTheLabelDownAndSwapsTheWords) {
    test::GameWorld world;
    // The label's font comes baked from the data, through the fonts manager as in the program.
    render_system::set_fonts_manager(std::make_shared<base_game::FontsManager>(
        nullptr, file_system::Url(L"file://" + platform::kernel::wide_from_utf8(test::build_data_folder() +
                                                                                "fonts/base_ttf_glyphs.txt"))));
    for (const bool record : {true, false}) {
        SCOPED_TRACE(record);
        LevelRecordScreen dialog(&world.context, 1024.0f, 768.0f, 3725.0f, record);
        // The label is found by its place as the dialog's last child. The name check tells which
        // control the unchecked cast below is applied to.
        const auto& label = *dialog.children().back();
        EXPECT_EQ(label.m_name, "label");
        EXPECT_EQ(label.local_transform().e41, 590.0f);
        // The record variant sets the label 12 units lower, 342 against 330, while its horizontal
        // place stays the same.
        EXPECT_EQ(label.local_transform().e42, record ? 342.0f : 330.0f);
        EXPECT_EQ(static_cast<const user_interface::TrueTypeTextControl&>(label).m_text, L"01:02:05");
        EXPECT_EQ(dialog.controls()->find_control("record_text")->m_visible, record);
        EXPECT_EQ(dialog.controls()->find_control("record1")->m_visible, record);
        EXPECT_EQ(dialog.controls()->find_control("time_text")->m_visible, !record);
    }
    // The manager is set for the whole process and would outlast this test otherwise.
    render_system::set_fonts_manager(nullptr);
}

TEST(GameDialogsTest, TheWinThemePlaysOverTheLevelThemeUntilTheDialogIsClickedAway) {
    test::GameWorld world;
    // One theme stack serves the whole process. GameWorld's constructor empties it, so the sizes
    // below count from zero: the level's theme, then the dialog's.
    base_game::MusicThemeManager& music = base_game::MusicThemeManager::instance();
    auto level_theme = std::make_shared<base_game::SimpleMusicTheme>(nullptr, true);
    music.push_theme(level_theme);

    world.manager->push_screen(std::make_shared<CompleteLevelScreen>(&world.context, 1024.0f, 768.0f), sat_fade,
                               false);
    ASSERT_EQ(music.stack().size(), 2u);
    const auto win = std::dynamic_pointer_cast<base_game::SimpleMusicTheme>(music.stack().back());
    // Fatal, because the next line dereferences both the theme and its sound.
    ASSERT_TRUE(win && win->sound());
    EXPECT_EQ(win->sound()->resource_id().name(), "win_theme.ogg");

    // Still fading in: a click does nothing.
    send(world, user_interface::mt_left_button_down);
    send(world, user_interface::mt_left_button_up);
    EXPECT_EQ(music.stack().size(), 2u);
    // About a hundred frames, enough for the fade to end and the dialog to accept clicks.
    world.run(2.0f);
    send(world, user_interface::mt_left_button_down);
    send(world, user_interface::mt_left_button_up);
    // The win theme goes while the click is being dispatched, with no frame run in between; the
    // screen is looked at only two seconds later.
    ASSERT_EQ(music.stack().size(), 1u);
    EXPECT_EQ(music.stack().back(), level_theme);
    world.run(2.0f);
    EXPECT_EQ(top(world), world.game);
    // Removes the theme pushed by hand, so the empty stack below speaks for the next dialog alone.
    music.pop_theme();

    // The time-out dialog brings no music.
    world.manager->push_screen(std::make_shared<TimeIsUpScreen>(&world.context, 1024.0f, 768.0f), sat_fade, false);
    // No frame is needed first: the win dialog's theme was also there directly after its push.
    EXPECT_TRUE(music.stack().empty());
}

TEST(PauseScreenTest, ItTakesNoInputAndLeavesOnceShownWithTheWindowActive) {
    test::GameWorld world;
    // The pause screen watches this flag through the game pointer. Were it false, the screen would
    // leave by itself as soon as it was shown.
    world.game->m_is_paused = true;
    world.manager->push_screen(std::make_shared<PauseScreen>(world.game.get()), sat_fade, false);
    world.run(2.0f);
    const auto pause = top(world);
    ASSERT_EQ(pause->m_name, "Pause Screen");
    for (const auto& control : pause->children())
        EXPECT_FALSE(control->m_enabled) << control->m_name;
    send(world, user_interface::mt_left_button_down);
    send(world, user_interface::mt_left_button_up);
    send(world, user_interface::mt_escape);
    world.run(0.5f);
    // Neither the click nor Escape ends the pause; only the cleared flag does.
    EXPECT_EQ(top(world), pause);

    // Activated again while a new pause screen still fades in: it pops right after it is shown.
    world.game->m_is_paused = false;
    world.run(2.0f);
    ASSERT_EQ(top(world), world.game);
    world.game->m_is_paused = true;
    world.manager->push_screen(std::make_shared<PauseScreen>(world.game.get()), sat_fade, false);
    // Exactly one frame, so the fade has begun but is far from over.
    world.run(0.02f);
    world.game->m_is_paused = false;
    // Clearing the flag does not pop the screen at once.
    EXPECT_EQ(top(world)->m_name, "Pause Screen");
    world.run(2.0f);
    EXPECT_EQ(top(world), world.game);
    EXPECT_EQ(world.manager->screen_stack().size(), 1u);
}

}  // namespace
}  // namespace orv::ho_game
