// The splash over copies of the build's branding picture: which logos show in which order, the
// fades, when a click cuts a logo short, and the one finished call, also without any logo.
#include "orv/ho_game/NewSplashScreen.h"

#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/GameResources.h"
#include "orv/user_interface/AnimatedControl.h"
#include "orv/user_interface/Message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"

namespace orv::ho_game {
namespace {

constexpr float k_frame = 0.01f;

// A splash standing alone (its own updates drive it) over the logos `logos` of the keys
// "splash.logo_0" to "splash.logo_4", each a copy of the branding picture.
struct Splash {
    explicit Splash(const std::vector<std::string>& logos) {
        world.use_options_folders();
        const std::string folder = world.user + "../screenbranding/";
        std::filesystem::create_directories(folder);
        const std::string picture = test::build_data_folder() + "../screenbranding/mara_vesk_emblem.png";
        base_game::OptionsFile& developer = base_game::get_options_file("developer");
        for (std::size_t i = 0; i < logos.size(); ++i) {
            developer.get_string_parameter("splash.logo_" + std::to_string(i), "")->value = logos[i];
            if (!logos[i].empty())
                std::filesystem::copy_file(picture, folder + logos[i], std::filesystem::copy_options::overwrite_existing);
        }
        world.resources.paths().set_root(base_game::rt_logo_id(),
                                         L"file://" + std::wstring(folder.begin(), folder.end()));
        screen = std::make_shared<NewSplashScreen>(1024.0f, 768.0f, &world.context);
        screen->finished_callback = [this] { ++finished; };
    }
    ~Splash() { base_game::clear_options_files(); }
    void run(float seconds) {
        for (float t = 0; t < seconds - k_frame / 2; t += k_frame)
            screen->update(k_frame);
    }
    // The logo on screen, or "" when none is.
    std::string shown() const {
        return screen->logos().empty() || screen->children().empty() ? "" : screen->children().back()->m_name;
    }
    float red() const { return screen->logos().front()->m_colour.r; }
    void click() {
        user_interface::Message message;
        message.code = user_interface::mt_left_button_down;
        screen->on_cursor_message(message, 0);
    }

    test::GameWorld world;
    std::shared_ptr<NewSplashScreen> screen;
    int finished = 0;
};

TEST(NewSplashScreenTest, SetLogosShowInKeyOrderFourSecondsEachThenOneFinishedCall) {
    Splash splash({"a.png", "", "c.png", "", "e.png"});
    std::vector<std::string> shown;
    for (int logo = 0; logo < 3; ++logo) {
        splash.run(0.5f);
        shown.push_back(splash.shown());
        EXPECT_EQ(splash.finished, 0);
        splash.run(3.5f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a.png", "c.png", "e.png"}));
    splash.run(1.0f);
    EXPECT_EQ(splash.shown(), "");
    EXPECT_EQ(splash.finished, 1);
    splash.run(5.0f);
    splash.click();
    EXPECT_EQ(splash.finished, 1);
}

TEST(NewSplashScreenTest, AClickHalfASecondInFadesToBlackFromWhereTheFadeInStood) {
    Splash splash({"a.png", "b.png"});
    splash.run(0.5f);
    const float at_click = splash.red();
    EXPECT_GT(at_click, 0.1f);
    EXPECT_LT(at_click, 0.95f);
    splash.click();
    EXPECT_FALSE(splash.screen->skippable());
    splash.run(0.12f);
    EXPECT_NEAR(splash.red(), at_click * (1 - 0.12f / 0.25f), 0.02f);
    splash.run(0.14f);
    // The next logo starts from black with a full run ahead of it.
    EXPECT_EQ(splash.shown(), "b.png");
    EXPECT_TRUE(splash.screen->skippable());
    splash.run(3.7f);
    EXPECT_EQ(splash.shown(), "b.png");
}

TEST(NewSplashScreenTest, AClickInALogosLastQuarterSecondChangesNothing) {
    Splash splash({"a.png", "b.png"});
    splash.run(3.8f);
    const float before = splash.red();
    splash.click();
    splash.run(0.1f);
    EXPECT_EQ(splash.shown(), "a.png");
    EXPECT_LT(splash.red(), before);  // still the logo's own fade out
    splash.run(0.11f);
    EXPECT_EQ(splash.shown(), "b.png");
}

TEST(NewSplashScreenTest, WithoutLogosTheFinishedCallComesOnceTheScreenIsShown) {
    Splash splash({"", "", "", "", ""});
    splash.run(1.0f);
    EXPECT_EQ(splash.finished, 0);  // nothing to wait for, but not shown yet
    splash.screen->finish_showing();
    splash.run(1.0f);
    EXPECT_EQ(splash.finished, 1);
    splash.screen->finish_showing();
    splash.run(1.0f);
    EXPECT_EQ(splash.finished, 1);
}

}  // namespace
}  // namespace orv::ho_game
