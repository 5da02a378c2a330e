// A player's first run of the real program, in this process: the application the program makes,
// started through the program's own entry with the bin folder's plug-in and demo data, headless on
// SDL's offscreen video and Mesa, with a per-user folder that does not exist yet. The test plays
// it through SDL's event queue as a player's mouse and keyboard would, and waits for each stage
// on the pixels of the frame (frame by frame, never by time): the logo, the intro, the new-player
// screen, the name typed, the main menu with the name on it; a second player on the players
// screen, the options closed by a tap of Escape; then it closes the window.
#include "orv/base_game/BaseGameScreen.h"
#include "orv/base_game/Profile.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/ho_game_application/WindowApplication.h"
#include "orv/user_interface/TrueTypeTextControl.h"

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

// A key pressed and let go within one frame, as a quick tap reaches the program.
std::vector<SDL_Event> key_tap(uint32_t window, SDL_Scancode key) {
    std::vector<SDL_Event> events;
    for (const bool down : {true, false}) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = window;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        events.push_back(event);
    }
    return events;
}

SDL_Event keyboard_focus(uint32_t window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    return event;
}

// The name written in the players' slot `slot` (at 283, 267 + 48 slot): gold strokes on its bar.
bool name_in_slot(const Image& frame, int slot) {
    constexpr Rgb k_gold{212, 162, 71};
    const int top = 267 + 48 * slot;
    return pixels_unlike(frame, 373, top + 4, 641, top + 32, k_gold) < (641 - 373) * 28 - 40;
}

// After the first player: a second one made on the players screen, whose slots show both names
// while the mouse is elsewhere; the first chosen again; the options opened and closed by a tap of
// Escape; then the window closed.
std::vector<Stage> first_road(uint32_t window) {
    std::vector<Stage> road = new_player_stages(window, {});
    road.back().act = [](WindowApplication& app) { return click_on(app, "change_profile -b"); };
    const auto second_name_written = [](const Image& frame) {
        return pixels_unlike(frame, 376, 362, 690, 398, k_white) >= 150;
    };
    std::vector<Stage> rest = {
        {"players", "Profiles", {}, [](const Image& frame) { return name_in_slot(frame, 0); },
         click(window, 512, 545)},
        {"create_second", "Create New Profile", {{690, 395, k_white}}, {}, {typed(window, "Bob")}},
        {"typed_second", "Create New Profile", {}, second_name_written, click(window, 512, 485)},
        // The mouse rests on the empty last slot: neither name is lit.
        {"players_two", "Profiles", {},
         [](const Image& frame) { return name_in_slot(frame, 0) && name_in_slot(frame, 1); },
         click(window, 283 + 224, 267 + 48 + 22)},
        {"menu_ann", "Main Menu", {{600, 600, k_sea}}, {}, {}, {}, [](WindowApplication& app) {
             EXPECT_EQ(app.m_game_screen->m_main_menu->profile_name()->m_text, L"Ann");
             return click_on(app, "options -n");
         }},
        // The window gets the keyboard first (offscreen video gives it none by itself).
        {"options", "Options", {}, {}, {{keyboard_focus(window)}, {}, key_tap(window, SDL_SCANCODE_ESCAPE)}},
        {"menu_after_escape", "Main Menu", {{600, 600, k_sea}}, {}, {{window_close(window)}}},
    };
    for (Stage& stage : rest)
        road.push_back(std::move(stage));
    return road;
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
    EXPECT_NE(listed.find("Bob"), std::string::npos) << listed;
}

}  // namespace
