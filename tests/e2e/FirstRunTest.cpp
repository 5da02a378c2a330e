// A player's first run of the real program, in this process: the application the program makes,
// started through the program's own entry with the bin folder's plug-in and demo data, headless on
// SDL's offscreen video and Mesa, with a per-user folder that does not exist yet. The test plays
// it through SDL's event queue as a player's mouse and keyboard would, and waits for each stage
// on the pixels of the frame (frame by frame, never by time): the logo, the intro, the new-player
// screen, the name typed, the main menu with the name on it; then it closes the window.
#include "orv/base_game/BaseGameScreen.h"
#include "orv/base_game/Profile.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game_application/WindowApplication.h"

#include "support/LoadedPlugin.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PlayedRun.h"

namespace {

using namespace orv::test::e2e;

std::vector<Stage> first_road(uint32_t window) {
    return new_player_stages(window, {{window_close(window)}});
}

TEST(FirstRunTest, FromTheLogoThroughTheIntroToANewPlayerNamedOnTheMenuAndSaved) {
    const std::string folder = orv::test::temp_folder();
    const std::string output = std::filesystem::current_path().string() + "/first_run/";
    std::filesystem::create_directories(output);
    const std::string user_data = folder + "xdg";  // not there yet, as on a fresh account
    const std::string user = user_data + "/Nimbrel/MaraVesk_CloisterRiddle_1_0_0/";
    Player player(output, first_road);
    bool profile_checked = false;
    // Once the window is closed, while the game screen is still there: the saved profile read back.
    const auto read_profile_back = [&](WindowApplication& app) {
        const std::string path = user + "profile_0.profile";
        ASSERT_TRUE(std::filesystem::exists(path));
        auto& real = *app.m_game_screen;
        real.m_current_chapter_name = "not a fresh player";  // the read must put the saved state back
        ReadBack read_back(real);
        orv::base_game::Profile profile(L"", &read_back);
        std::ifstream in(path, std::ios::binary);
        profile.load(in);
        EXPECT_EQ(profile.m_name, L"Ann");
        EXPECT_TRUE(read_back.read);
        EXPECT_EQ(read_back.resets, 0);
        EXPECT_EQ(real.m_current_chapter_name, "");
        profile_checked = true;
    };
    const RunResult run = play_program(orv::test::plugin_folder(), user_data, player, read_profile_back);

    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(player.finished()) << "waiting for " << player.waiting_for();
    EXPECT_TRUE(profile_checked);
    EXPECT_TRUE(run.boxes.empty()) << testing::PrintToString(run.boxes);
    std::ifstream list(user + "default.pm");
    std::string listed((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    std::erase(listed, '\0');  // the name's wide characters, whatever their width
    EXPECT_NE(listed.find("Ann"), std::string::npos) << listed;
}

}  // namespace
