// A player's first run of the real program, in this process: the application the program makes,
// started through the program's own entry with the bin folder's plug-in and demo data, headless on
// SDL's offscreen video and Mesa, with a per-user folder that does not exist yet. The test plays
// it through SDL's event queue as a player's mouse and keyboard would, and waits for each stage
// on the pixels of the frame (frame by frame, never by time): the logo, the intro, the new-player
// screen, the name typed, the main menu with the name on it; then it closes the window.
#include "RunApplication.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/BaseGameScreen.h"
#include "orv/base_game/Profile.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/ho_game/ScreensManager.h"
#include "orv/ho_game_application/WindowApplication.h"
#include "orv/user_interface/TrueTypeTextControl.h"
#include "orv/user_interface_pc/Window.h"

#include "platform/direct3d9/Backend.h"
#include "platform/kernel/Kernel.h"
#include "platform/window/MessageBox.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowPlacement.h"

#include "support/ImageFiles.h"
#include "support/LoadedPlugin.h"
#include "support/TempFiles.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using orv::ho_game_application::WindowApplication;
using platform::direct3d9::Image;

constexpr int k_width = 1024;  // the window the program opens on a screen of 768 lines or more
constexpr int k_height = 768;
// Far more frames than the whole road takes (the splash alone is over after four seconds).
constexpr int k_frame_cap = 20000;

struct Rgb {
    int r, g, b;
};

// Colours of the demo art, as 8-bit values of its palette.
constexpr Rgb k_frame{51, 61, 82};
constexpr Rgb k_paper{245, 240, 224};
constexpr Rgb k_sea{26, 56, 97};
constexpr Rgb k_emblem_sky{13, 18, 41};  // the emblem's gradient at its top
constexpr Rgb k_white{255, 255, 255};

Rgb rgb_at(const Image& frame, int x, int y) {
    const uint32_t p = frame.pixel(uint32_t(x), uint32_t(y));
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

bool near(const Rgb& a, const Rgb& b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The number of pixels of the rectangle that are far from `colour`: the strokes of words written
// over a plain field.
int pixels_unlike(const Image& frame, int x0, int y0, int x1, int y1, const Rgb& colour) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += near(rgb_at(frame, x, y), colour, 60) ? 0 : 1;
    return count;
}

// A place on the picture and the colour the art has there.
struct Probe {
    int x, y;
    Rgb colour;
};

std::string describe(const Image& frame, const std::vector<Probe>& probes) {
    std::string text;
    for (const Probe& p : probes) {
        const Rgb c = rgb_at(frame, p.x, p.y);
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is " + std::to_string(c.r) + " " +
                std::to_string(c.g) + " " + std::to_string(c.b) + ", the art has " + std::to_string(p.colour.r) +
                " " + std::to_string(p.colour.g) + " " + std::to_string(p.colour.b) + "; ";
    }
    return text;
}

void save_png(const Image& frame, const std::string& path) {
    orv::test::PngFile file;
    file.width = int(frame.width);
    file.height = int(frame.height);
    file.color_type = 2;  // red, green, blue
    for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.pixel(x, y);
            file.samples.insert(file.samples.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    orv::test::write_file(path, orv::test::png_bytes(file));
}

// One step of the road: the screen that must be on top and fully shown, the pixels it must show
// (colours at places, and words written where `words` says), and what the player does then, one
// batch of events a frame.
struct Stage {
    std::string name;
    std::string screen;
    std::vector<Probe> probes;
    std::function<bool(const Image&)> words;
    std::vector<std::vector<SDL_Event>> input;
};

SDL_Event mouse_motion(uint32_t window, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event mouse_button(uint32_t window, int x, int y, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The button stays down for a whole frame, as a hand holds it.
std::vector<std::vector<SDL_Event>> click(uint32_t window, int x, int y) {
    return {{mouse_motion(window, x, y), mouse_button(window, x, y, true)}, {mouse_button(window, x, y, false)}};
}

std::vector<SDL_Event> typed(uint32_t window, const std::string& text) {
    std::vector<SDL_Event> events;
    for (const char c : text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = window;
        event.text.text[0] = c;
        events.push_back(event);
    }
    return events;
}

SDL_Event window_close(uint32_t window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return event;
}

// Stands in for the game screen while a saved profile is read back, passing the saved game on to
// the real one and noting whether it was read whole or thrown away.
class ReadBack : public orv::base_game::BaseGameScreen {
public:
    explicit ReadBack(orv::base_game::BaseGameScreen& real) : BaseGameScreen(nullptr, "read_back"), m_real(real) {}
    void load_binary(orv::resource_manager::BinaryInputArchive& archive) override {
        m_real.load_binary(archive);
        read = true;
    }
    void reset_progress() override {
        ++resets;
        m_real.reset_progress();
    }

    bool read = false;
    int resets = 0;

private:
    orv::base_game::BaseGameScreen& m_real;
};

// The player: after each frame of the application, looks at the frame and acts.
class Player {
public:
    Player(std::string output, std::string user_folder)
        : m_output(std::move(output)), m_user_folder(std::move(user_folder)) {}

    void after_frame(WindowApplication& app) {
        ++m_frames;
        if (!m_pending.empty()) {
            for (SDL_Event& event : m_pending.front())
                SDL_PushEvent(&event);
            m_pending.erase(m_pending.begin());
            return;
        }
        if (m_stages.empty())
            m_stages = road(SDL_GetWindowID(app.window()->m_handle->sdl_window));
        if (m_next == m_stages.size())
            return;
        const Stage& stage = m_stages[m_next];
        const auto& top = app.m_screens_manager->screen_stack().front().screen;
        const Image frame = platform::direct3d9::read_opengl_back_buffer(k_width, k_height);
        if (top->m_name == stage.screen && top->m_shown && frame.width == k_width && shows(stage, frame)) {
            save_png(frame, m_output + std::to_string(m_next + 1) + "_" + stage.name + ".png");
            if (stage.name == "menu") {
                EXPECT_EQ(app.m_game_screen->m_main_menu->profile_name()->m_text, L"Ann");
            }
            m_pending = stage.input;
            ++m_next;
            return;
        }
        if (m_frames > k_frame_cap) {
            ADD_FAILURE() << "stage \"" << stage.name << "\" never came; on top: " << top->m_name
                          << (frame.width == k_width ? "; " + describe(frame, stage.probes) : "; no frame read");
            if (frame.width == k_width)
                save_png(frame, m_output + "never_" + stage.name + ".png");
            app.quit();
        }
    }

    // Once the window is closed, while the game screen is still there: the saved profile read back.
    void after_close(WindowApplication& app) {
        const std::string path = m_user_folder + "profile_0.profile";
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
        m_profile_checked = true;
    }

    bool finished() const { return m_next == m_stages.size() && !m_stages.empty() && m_pending.empty(); }
    bool profile_checked() const { return m_profile_checked; }

private:
    static bool shows(const Stage& stage, const Image& frame) {
        for (const Probe& p : stage.probes)
            if (!near(rgb_at(frame, p.x, p.y), p.colour))
                return false;
        return !stage.words || stage.words(frame);
    }

    static std::vector<Stage> road(uint32_t window) {
        // The name field's inside, where the game writes what is typed.
        const auto name_written = [](const Image& frame) {
            return pixels_unlike(frame, 376, 362, 690, 398, k_white) >= 150;
        };
        // The plaque's field where the game writes the player's name.
        const auto name_on_plaque = [](const Image& frame) {
            return pixels_unlike(frame, 190, 668, 370, 704, k_frame) >= 100;
        };
        return {
            // The emblem on its night sky: the handle of the glass, and the sky's top corner.
            {"logo", "splash_screen", {{650, 530, k_frame}, {5, 5, k_emblem_sky}}, {}, click(window, 512, 384)},
            // The intro's border, and the first story picture's paper faded in.
            {"intro", "Scenario Screen", {{10, 10, k_frame}, {182, 604, k_paper}}, {}, click(window, 890, 715)},
            // The new-player panel with its empty white field.
            {"create", "Create New Profile",
             {{282, 520, k_paper}, {690, 395, k_white}},
             [](const Image& frame) { return pixels_unlike(frame, 376, 362, 690, 398, k_white) < 150; },
             {typed(window, "Ann")}},
            {"typed", "Create New Profile", {{282, 520, k_paper}}, name_written, click(window, 512, 485)},
            // The sea, the plaque, and the name written on it.
            {"menu", "Main Menu", {{600, 600, k_sea}, {50, 690, k_frame}}, name_on_plaque, {{window_close(window)}}},
        };
    }

    std::string m_output;
    std::string m_user_folder;
    std::vector<Stage> m_stages;
    std::size_t m_next = 0;
    std::vector<std::vector<SDL_Event>> m_pending;
    int m_frames = 0;
    bool m_profile_checked = false;
};

// The program's application with the player looking over its shoulder after every frame.
class PlayedApplication final : public orv::application::BaseApplication {
public:
    PlayedApplication(std::unique_ptr<WindowApplication> application, Player& player)
        : m_application(std::move(application)), m_player(player) {}

    bool init() override { return m_application->init(); }
    void shutdown() override {}  // the application shuts itself down when it goes
    void run_frame() override {
        m_application->run_frame();
        if (m_application->is_running())
            m_player.after_frame(*m_application);
    }
    bool is_running() override {
        if (m_application->is_running())
            return true;
        if (!m_closed) {
            m_closed = true;
            if (m_player.finished())
                m_player.after_close(*m_application);
        }
        return false;
    }

private:
    std::unique_ptr<WindowApplication> m_application;
    Player& m_player;
    bool m_closed = false;
};

TEST(FirstRunTest, FromTheLogoThroughTheIntroToANewPlayerNamedOnTheMenuAndSaved) {
    // Video and the GL driver stay loaded until the process ends, so that the leak checker can
    // name Mesa's frames.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_LoadLibrary(nullptr);

    const std::string folder = orv::test::temp_folder();
    const std::string output = std::filesystem::current_path().string() + "/first_run/";
    std::filesystem::create_directories(output);
    std::filesystem::create_directories(folder + "locks");
    platform::kernel::kernel_test_hooks().named_object_folder = folder + "locks";
    // A screen of 1080 lines: the program opens its 1024 x 768 window.
    platform::window::placement_test_hooks().screen_size = platform::window::ScreenSize{1920, 1080};
    std::vector<std::string> boxes;
    platform::window::set_message_box_hook(
        [&](const std::string& caption, const std::string& text) { boxes.push_back(caption + ": " + text); });

    orv::app::RunParameters parameters;
    parameters.program_folder = orv::test::plugin_folder();
    parameters.user_data_folder = folder + "xdg";  // not there yet, as on a fresh account
    const std::string user = parameters.user_data_folder + "/Nimbrel/MaraVesk_CloisterRiddle_1_0_0/";
    Player player(output, user);
    // The factory of the program's main, its application handed to the player.
    const int result = orv::app::run_application(
        [&](const orv::app::ApplicationSettings& settings) {
            return std::make_unique<PlayedApplication>(
                std::make_unique<WindowApplication>(settings.title, settings.width, settings.height,
                                                    settings.program_folder, settings.user_data_folder),
                player);
        },
        parameters);
    platform::window::set_message_box_hook(nullptr);
    platform::kernel::kernel_test_hooks().named_object_folder.reset();
    platform::window::placement_test_hooks().screen_size.reset();

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.profile_checked());
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
    std::ifstream list(user + "default.pm");
    std::string listed((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    std::erase(listed, '\0');  // the name's wide characters, whatever their width
    EXPECT_NE(listed.find("Ann"), std::string::npos) << listed;
}

}  // namespace
