// The road from the game screen's first update to the main menu, with and without the splash:
// the menus built on the loader thread, the intro, the menu, and the menu music on the way.
#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/SimpleMusicTheme.h"
#include "orv/ho_game/IntroScreen.h"
#include "orv/ho_game/LoadingScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/ho_game/NewSplashScreen.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/SegmentSizeResource.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "ScreenInput.h"

namespace orv::ho_game {
namespace {

// Frames of 1/50 s outside loading steps: a bound far above what the menus take, never reached
// when all is well.
constexpr int k_step_limit = 20000;

// Runs frames until the top screen is a `Screen`, or the limit; the screens seen on top, in order.
template <class Screen>
std::shared_ptr<Screen> run_until_top(test::GameWorld& world, std::vector<std::string>& seen) {
    std::shared_ptr<Screen> screen;
    world.frames_until(
        [&] {
            const auto& top = world.manager->screen_stack().front().screen;
            if (seen.empty() || seen.back() != top->m_name)
                seen.push_back(top->m_name);
            screen = std::dynamic_pointer_cast<Screen>(top);
            return screen != nullptr;
        },
        k_step_limit);
    return screen;
}

std::vector<std::string> theme_sounds() {
    std::vector<std::string> names;
    for (const auto& theme : base_game::MusicThemeManager::instance().stack()) {
        const auto simple = std::dynamic_pointer_cast<base_game::SimpleMusicTheme>(theme);
        names.push_back(simple && simple->sound() ? simple->sound()->resource_id().name() : "?");
    }
    return names;
}

TEST(StartUpTest, WithOrWithoutTheSplashTheGameReachesTheMainMenuWithItsMusic) {
    struct Case {
        bool splash;
        std::vector<std::string> first_screens;
    };
    const Case cases[] = {
        {true, {"game screen", "splash_screen", "Loading Screen"}},
        {false, {"game screen", "Loading Screen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.splash ? "splash" : "no splash");
        test::GameWorld world(true);
        test::GameFonts fonts;
        world.use_options_folders();
        base_game::get_options_file("config").get_bool_parameter("game.need_splash", true)->value = c.splash;
        // No logos: the splash ends as soon as it is shown.
        for (int i = 0; i < 5; ++i)
            base_game::get_options_file("developer").get_string_parameter("splash.logo_" + std::to_string(i), "")->value = "";

        std::vector<std::string> seen;
        const auto intro = run_until_top<IntroScreen>(world, seen);
        ASSERT_TRUE(intro) << testing::PrintToString(seen);
        EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + c.first_screens.size()), c.first_screens);
        EXPECT_FALSE(world.game->m_loader_thread);
        EXPECT_FALSE(world.game->m_splash_screen);
        // The demo data's segment size of the menus' group is what loading them records, so the
        // loading bar fills exactly.
        const auto groups = world.resources.manager().closed_groups();
        const auto menus = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.name == "default"; });
        ASSERT_NE(menus, groups.end());
        ASSERT_TRUE(resource_manager::get_segment_size("default"));
        EXPECT_EQ(menus->total, resource_manager::get_segment_size("default")->size());
        ASSERT_TRUE(world.game->m_main_menu);
        EXPECT_FALSE(world.game->m_main_menu->layers()->find_control("bonus -n")->m_visible);

        // The player can end the intro only once it is fully shown.
        for (int i = 0; i < k_step_limit && !intro->m_shown; ++i)
            world.run(0.02f);
        intro->finish();
        const auto menu = run_until_top<MainMenuScreen>(world, seen);
        ASSERT_TRUE(menu) << testing::PrintToString(seen);
        EXPECT_EQ(menu, world.game->m_main_menu);
        EXPECT_FALSE(world.game->m_intro_screen);
        world.run(2.0f);
        EXPECT_EQ(menu->profile_name()->m_text, L"Ann");
        // The intro's music has gone; the menu's plays on.
        EXPECT_EQ(theme_sounds(), std::vector<std::string>{"menu_theme.ogg"});
        base_game::MusicThemeManager::instance().stop();
        base_game::clear_options_files();
    }
}

}  // namespace
}  // namespace orv::ho_game
