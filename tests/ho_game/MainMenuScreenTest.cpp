// The main menu over the build's "main_menu": which dialog the start button opens, what the
// answers leave behind, the first player's offer, the free-play button, the player's name and
// the decorations' pauses.
#include "orv/ho_game/MainMenuScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CreateNewProfileScreen.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "ScreenInput.h"

namespace orv::ho_game {
namespace {

using base_game::YesNoCancelDialogScreen;

constexpr int k_start_x = 830, k_start_y = 258;

// The menu, fully shown over the game screen.
struct Menu {
    explicit Menu(bool with_player = true) : world(false, with_player) {
        menu = std::make_shared<MainMenuScreen>(&world.context, world.game.get());
        test::open(world, menu);
    }
    // The group the newest dialog was built in.
    std::string last_group() { return world.resources.manager().closed_groups().back().name; }

    test::GameWorld world;
    test::GameFonts fonts;
    std::shared_ptr<MainMenuScreen> menu;
};

TEST(MainMenuScreenTest, WithoutAGameStartOpensTheModesDialogAtOnce) {
    Menu m;
    test::click(m.world, k_start_x, k_start_y);
    m.world.run(2.0f);
    ASSERT_TRUE(test::top_screen<YesNoCancelDialogScreen>(m.world));
    EXPECT_EQ(m.last_group(), "game_type_dialog");
    EXPECT_EQ(m.world.manager->screen_stack().size(), 3u);
}

TEST(MainMenuScreenTest, CancelOrEscapeLeavesTheMenuAndUnloadsTheDialogsGroup) {
    struct Case {
        const char* what;
        bool saved_game;   // a game to continue: the continue dialog, else the modes dialog
        bool escape;       // else the cancel button
        const char* layer;
        const char* group;
    };
    const Case cases[] = {
        {"continue dialog, cancel", true, false, "start_game", "start_game"},
        {"continue dialog, escape", true, true, "start_game", "start_game"},
        {"modes dialog, cancel", false, false, "start_game_modes", "game_type_dialog"},
        {"modes dialog, escape", false, true, "start_game_modes", "game_type_dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        if (c.saved_game)
            m.world.game->m_current_chapter_name = "chapter_0";
        test::click(m.world, k_start_x, k_start_y);
        m.world.run(2.0f);
        const auto dialog = test::top_screen<YesNoCancelDialogScreen>(m.world);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(m.last_group(), c.group);
        // Cached through the dialog's group: only an unload lets it go.
        const std::weak_ptr<base_game::LevelDesc> layer = base_game::get_level_desc(c.layer);
        if (c.escape)
            test::send(m.world, user_interface::mt_escape);
        else
            dialog->on_cancel();
        m.world.run(2.0f);
        EXPECT_EQ(test::top_screen<MainMenuScreen>(m.world), m.menu);
        EXPECT_EQ(m.world.manager->screen_stack().size(), 2u);
        EXPECT_TRUE(layer.expired());
    }
}

TEST(MainMenuScreenTest, NoInTheContinueDialogOpensTheModesDialogOnceTheMenuIsBack) {
    Menu m;
    m.world.game->m_current_chapter_name = "chapter_0";
    test::click(m.world, k_start_x, k_start_y);
    m.world.run(2.0f);
    const auto dialog = test::top_screen<YesNoCancelDialogScreen>(m.world);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(m.last_group(), "start_game");
    dialog->on_no();
    EXPECT_EQ(m.last_group(), "start_game");  // not while the dialog leaves
    m.world.run(2.0f);
    const auto modes = test::top_screen<YesNoCancelDialogScreen>(m.world);
    ASSERT_TRUE(modes);
    EXPECT_NE(modes, dialog);
    EXPECT_EQ(m.last_group(), "game_type_dialog");
    EXPECT_EQ(m.world.manager->screen_stack().size(), 3u);
}

TEST(MainMenuScreenTest, TheAnswersLeadIntoTheStoryOnceTheMenuIsBack) {
    struct Case {
        const char* what;
        bool yes;
        bool relaxed;
    };
    for (const Case& c : {Case{"timed", true, false}, Case{"relaxed", false, true}}) {
        SCOPED_TRACE(c.what);
        Menu m;
        GameScreen& game = *m.world.game;
        game.m_chapter_source.emplace();  // a story without chapters: nothing to load
        game.m_is_relaxed_mode = !c.relaxed;
        test::click(m.world, k_start_x, k_start_y);
        m.world.run(2.0f);
        const auto modes = test::top_screen<YesNoCancelDialogScreen>(m.world);
        ASSERT_TRUE(modes);
        if (c.yes)
            modes->on_yes();
        else
            modes->on_no();
        EXPECT_EQ(game.m_is_relaxed_mode, !c.relaxed);  // not while the dialog leaves
        m.world.run(2.0f);
        // No chapters to load here: the new game shows in its mode and its first journal.
        EXPECT_EQ(game.m_is_relaxed_mode, c.relaxed);
        EXPECT_EQ(game.m_journal_entries, (std::vector<std::string>{"vesk", "pellam"}));
    }

    Menu m;
    GameScreen& game = *m.world.game;
    game.m_current_chapter_name = "chapter_0";
    game.m_chapter_screen = std::make_shared<ChapterScreen>(&m.world.context, &game, "chapter_0");
    game.m_chapter_screen->add_level_pin("level_1", "1");  // a level to play: the chapter goes on
    test::click(m.world, k_start_x, k_start_y);
    m.world.run(2.0f);
    const auto dialog = test::top_screen<YesNoCancelDialogScreen>(m.world);
    ASSERT_TRUE(dialog);
    dialog->on_yes();
    m.world.run(3.0f);
    EXPECT_EQ(m.world.manager->screen_stack().front().screen, game.m_chapter_screen);  // the map still alive
    EXPECT_TRUE(game.m_is_clock_running);
}

TEST(MainMenuScreenTest, WithoutPlayersOneCreateScreenComesThatEscapeDoesNotClose) {
    Menu m(false);
    const auto create = test::top_screen<CreateNewProfileScreen>(m.world);
    ASSERT_TRUE(create);
    test::send(m.world, user_interface::mt_escape);
    m.world.run(2.0f);
    EXPECT_EQ(test::top_screen<CreateNewProfileScreen>(m.world), create);

    // Once only: the menu shown again offers nothing more.
    m.world.manager->pop_screen();
    m.world.run(2.0f);
    EXPECT_EQ(test::top_screen<MainMenuScreen>(m.world), m.menu);
    EXPECT_EQ(m.world.manager->screen_stack().size(), 2u);
}

TEST(MainMenuScreenTest, ShowsTheCurrentPlayerAndTheFreePlayButtonOnlyWhenAvailable) {
    Menu m;
    EXPECT_EQ(m.menu->profile_name()->m_text, L"Ann");
    for (const bool visible : {false, true}) {
        m.menu->set_bonus_visible(visible);
        for (const char* name : {"bonus -n", "bonus -r"})
            EXPECT_EQ(m.menu->layers()->find_control(name)->m_visible, visible) << name;
        EXPECT_TRUE(m.menu->layers()->find_control("start_game -n")->m_visible);
    }
}

TEST(MainMenuScreenTest, TheCompassLoopsWithoutPauseAndTheFlaresAndShipPauseFiveToFifteenSeconds) {
    Menu m;
    EXPECT_TRUE(m.menu->layers()->find_control("flare2$1"));
    EXPECT_TRUE(m.menu->layers()->find_control("ship$1"));
    // 6.2 s after construction (2 s of them the menu's fade-in): the compass (4 s) plays its
    // second round, the flares (1.5 s) and the ship (6 s) wait their pause of at least 5 s.
    m.world.run(4.2f);
    const auto compass = m.menu->find_animation("roza_vetrov");
    ASSERT_TRUE(compass);
    EXPECT_TRUE(compass->playing);
    EXPECT_EQ(compass->delay, 0.0f);
    for (const char* name : {"flare1", "flare2", "flare3", "ship"}) {
        const auto decoration = m.menu->find_animation(name);
        ASSERT_TRUE(decoration) << name;
        EXPECT_TRUE(decoration->playing) << name;
        EXPECT_GT(decoration->delay, 0.0f) << name;
        EXPECT_LE(decoration->delay, 15.0f) << name;
    }
}

}  // namespace
}  // namespace orv::ho_game
