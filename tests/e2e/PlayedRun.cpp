#include "PlayedRun.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/MoveControlModifier.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/ho_game/ScreensManager.h"
#include "orv/ho_game_application/WindowApplication.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/TrueTypeTextControl.h"
#include "orv/user_interface_pc/Window.h"

#include "platform/kernel/Kernel.h"
#include "platform/window/MessageBox.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowPlacement.h"

#include "support/ImageFiles.h"
#include "support/PlayTargets.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "RunApplication.h"

namespace orv::test::e2e {

namespace {

// Far more frames than any stage takes (the splash alone is over after four seconds).
constexpr int k_frame_cap = 6000;
constexpr int k_move_cap = 1000;

// The game's clock in a played run: the machine's own, except that one frame moves it on by at
// most `k_step_cap`. A frame that a busy machine takes seconds to draw would otherwise carry the
// game past a stage that lasts a second or two (the intro, a level's last moments) before the
// player saw it; with the cap such a stage lasts dozens of frames however slow they are. Read by
// the game's threads, moved on by the main thread after each frame.
class FrameClock final : public platform::kernel::Counter {
public:
    static constexpr std::chrono::milliseconds k_step_cap{50};

    FrameClock() { platform::kernel::set_counter(this); }
    ~FrameClock() override { platform::kernel::set_counter(nullptr); }
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    int64_t ticks() override {
        std::lock_guard lock(m_mutex);
        return m_at_frame + step(Clock::now());
    }
    void sleep(uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    // Ends the frame: the next one's time starts from where this one's capped time ended.
    void next_frame() {
        std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        m_at_frame += step(now);
        m_frame_start = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, platform::kernel::k_counter_frequency>>;

    int64_t step(Clock::time_point now) const {
        const Clock::duration step = std::min<Clock::duration>(now - m_frame_start, k_step_cap);
        return std::chrono::duration_cast<Ticks>(step).count();
    }

    std::mutex m_mutex;
    int64_t m_at_frame = std::chrono::duration_cast<Ticks>(Clock::now().time_since_epoch()).count();
    Clock::time_point m_frame_start = Clock::now();
};

std::string describe(const Image& frame, const std::vector<Probe>& probes) {
    std::string text;
    for (const Probe& p : probes) {
        const Rgb c = rgb_at(frame, p.x, p.y);
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is " + std::to_string(c.r) + " " +
                std::to_string(c.g) + " " + std::to_string(c.b) + ", the art has " +
                std::to_string(p.colour.r) + " " + std::to_string(p.colour.g) + " " +
                std::to_string(p.colour.b) + "; ";
    }
    return text;
}

void save_png(const Image& frame, const std::string& path) {
    PngFile file;
    file.width = int(frame.width);
    file.height = int(frame.height);
    file.color_type = 2;  // red, green, blue
    for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.pixel(x, y);
            file.samples.insert(file.samples.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    write_file(path, png_bytes(file));
}

bool shows(const Stage& stage, const Image& frame) {
    for (const Probe& p : stage.probes)
        if (!near(rgb_at(frame, p.x, p.y), p.colour))
            return false;
    return !stage.words || stage.words(frame);
}

// The program's application with the player looking over its shoulder after every frame.
class PlayedApplication final : public application::BaseApplication {
public:
    PlayedApplication(std::unique_ptr<WindowApplication> application, Player& player,
                      const std::function<void(WindowApplication&)>& after_close, FrameClock& clock)
        : m_application(std::move(application)),
          m_player(player),
          m_after_close(after_close),
          m_clock(clock) {}

    bool init() override { return m_application->init(); }
    void shutdown() override {}  // the application shuts itself down when it goes
    void run_frame() override {
        m_application->run_frame();
        if (m_application->is_running())
            m_player.after_frame(*m_application);
        m_clock.next_frame();
    }
    bool is_running() override {
        if (m_application->is_running())
            return true;
        if (!m_closed) {
            m_closed = true;
            if (m_player.finished() && m_after_close)
                m_after_close(*m_application);
        }
        return false;
    }

private:
    std::unique_ptr<WindowApplication> m_application;
    Player& m_player;
    std::function<void(WindowApplication&)> m_after_close;
    FrameClock& m_clock;
    bool m_closed = false;
};

}  // namespace

Rgb rgb_at(const Image& frame, int x, int y) {
    const uint32_t p = frame.pixel(uint32_t(x), uint32_t(y));
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int pixels_unlike(const Image& frame, int x0, int y0, int x1, int y1, const Rgb& colour) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += near(rgb_at(frame, x, y), colour, 60) ? 0 : 1;
    return count;
}

SDL_Event mouse_motion(uint32_t window, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event mouse_button(uint32_t window, int x, int y, bool down, uint8_t button) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

Input click(uint32_t window, int x, int y) {
    return {{mouse_motion(window, x, y), mouse_button(window, x, y, true)},
            {mouse_button(window, x, y, false)}};
}

Input right_click(uint32_t window, int x, int y) {
    return {{mouse_motion(window, x, y), mouse_button(window, x, y, true, SDL_BUTTON_RIGHT)},
            {mouse_button(window, x, y, false, SDL_BUTTON_RIGHT)}};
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

namespace {

std::shared_ptr<user_interface::BaseControl> find_named(const std::shared_ptr<user_interface::BaseControl>& control,
                                                        const std::string& name) {
    if (control->m_name == name)
        return control;
    for (const auto& child : control->children())
        if (auto found = find_named(child, name))
            return found;
    return nullptr;
}

}  // namespace

Input click_on(WindowApplication& app, const std::string& name, bool right) {
    const auto& top = app.m_screens_manager->screen_stack().front().screen;
    const auto control = find_named(top, name);
    if (!control) {
        ADD_FAILURE() << "no control \"" << name << "\" on " << top->m_name;
        return {};
    }
    const auto& world = control->world_transform();
    const int x = static_cast<int>(world.e41 + world.e11 * control->width() / 2);
    const int y = static_cast<int>(world.e42 + world.e22 * control->height() / 2);
    const uint32_t window = SDL_GetWindowID(app.window()->m_handle->sdl_window);
    return right ? right_click(window, x, y) : click(window, x, y);
}

Input click_at(WindowApplication& app, const user_interface::BaseControl& control) {
    const auto point = point_on(control);
    if (!point) {
        ADD_FAILURE() << "the control \"" << control.m_name << "\" has no point to click";
        return {};
    }
    return click(SDL_GetWindowID(app.window()->m_handle->sdl_window), int(point->x), int(point->y));
}

Input drag(uint32_t window, int x0, int y0, int x1, int y1) {
    constexpr int k_moves = 6;
    Input input = {{mouse_motion(window, x0, y0), mouse_button(window, x0, y0, true)}};
    for (int move = 1; move <= k_moves; ++move)
        input.push_back({mouse_motion(window, x0 + (x1 - x0) * move / k_moves, y0 + (y1 - y0) * move / k_moves)});
    input.push_back({mouse_button(window, x1, y1, false)});
    return input;
}

namespace {

// An object asked for that no one can see is found through a hint: the hint button once it is
// charged, then a click on the camera picture it lays over the object.
Input find_through_hint(WindowApplication& app, ho_game::BaseHOLevelScreen& level) {
    if (level.items_left() == 0)
        return {};
    if (!level.hints_available) {
        const auto back = find_named(app.m_screens_manager->screen_stack().front().screen, "picture back");
        const auto picture = back ? find_named(back, "picture") : nullptr;
        return picture && picture->m_enabled ? click_at(app, *picture) : Input{};
    }
    if (level.hint_button && level.hint_button->m_visible && level.hint_button->m_enabled)
        return click_at(app, *level.hint_button);
    return {};
}

}  // namespace

Input find_next(WindowApplication& app) {
    const auto level = std::dynamic_pointer_cast<ho_game::BaseHOLevelScreen>(
        app.m_screens_manager->screen_stack().front().screen);
    if (!level || (level->pan_glide && level->pan_glide->m_active))
        return {};
    const user_interface::BaseControl* target = next_target(*level);
    if (!target)
        return find_through_hint(app, *level);
    const auto point = point_on(*target);
    if (!point) {
        ADD_FAILURE() << "the object \"" << target->m_name << "\" has no point to click";
        return {};
    }
    if (!level->panning_control)
        return click_at(app, *target);
    // The view, a little inside its edges: the scene is dragged until the point lies in it.
    const auto& view = level->panning_control->world_transform();
    const float left = view.e41 + 8, top = view.e42 + 8;
    const float right = view.e41 + level->panning_control->width() - 8;
    const float bottom = view.e42 + level->panning_control->height() - 8;
    const uint32_t window = SDL_GetWindowID(app.window()->m_handle->sdl_window);
    if (point->x >= left && point->x < right && point->y >= top && point->y < bottom)
        return click(window, int(point->x), int(point->y));
    const int middle_x = int((left + right) / 2), middle_y = int((top + bottom) / 2);
    // Dragged by at most most of the view, so that the drag starts and ends inside it.
    const auto limited = [](float distance, float room) { return int(std::clamp(distance, -room, room)); };
    const int dx = limited(middle_x - point->x, (right - left) / 2 - 4);
    const int dy = limited(middle_y - point->y, (bottom - top) / 2 - 4);
    return drag(window, middle_x - dx / 2, middle_y - dy / 2, middle_x + dx - dx / 2, middle_y + dy - dy / 2);
}

std::vector<Stage> new_player_stages(uint32_t window, Input on_menu) {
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
        // The picture reaches the window's edges: its top row and first column hold the sky too,
        // the corner among them.
        {"logo",
         "splash_screen",
         {{650, 530, k_frame},
          {5, 5, k_emblem_sky},
          {5, 0, k_emblem_sky},
          {0, 5, k_emblem_sky},
          {0, 0, k_emblem_sky}},
         {},
         click(window, 512, 384)},
        // The intro's border, and the first story picture's paper faded in.
        {"intro", "Scenario Screen", {{10, 10, k_frame}, {182, 604, k_paper}}, {}, click(window, 890, 715)},
        // The new-player panel with its empty white field.
        {"create", "Create New Profile", {{282, 520, k_paper}, {690, 395, k_white}},
         [](const Image& frame) { return pixels_unlike(frame, 376, 362, 690, 398, k_white) < 150; },
         {typed(window, "Ann")}},
        {"typed", "Create New Profile", {{282, 520, k_paper}}, name_written, click(window, 512, 485)},
        // The sea, the plaque, and the name written on it.
        {"menu", "Main Menu", {{600, 600, k_sea}, {50, 690, k_frame}}, name_on_plaque, std::move(on_menu),
         [](WindowApplication& app) {
             EXPECT_EQ(app.m_game_screen->m_main_menu->profile_name()->m_text, L"Ann");
         }},
    };
}

Player::Player(std::string output, Road road, int first_number)
    : m_output(std::move(output)), m_road(std::move(road)), m_first_number(first_number) {}

std::string Player::waiting_for() const {
    return m_next < m_stages.size() ? m_stages[m_next].name : std::string();
}

void Player::after_frame(WindowApplication& app) {
    ++m_frames;
    if (!m_pending.empty()) {
        for (SDL_Event& event : m_pending.front())
            SDL_PushEvent(&event);
        m_pending.erase(m_pending.begin());
        return;
    }
    if (m_stages.empty())
        m_stages = m_road(SDL_GetWindowID(app.window()->m_handle->sdl_window));
    if (m_next == m_stages.size())
        return;
    const Stage& stage = m_stages[m_next];
    const auto& top = app.m_screens_manager->screen_stack().front().screen;
    const Image frame = platform::direct3d9::read_opengl_back_buffer(k_width, k_height);
    const bool seen = top->m_name == stage.screen && top->m_shown && frame.width == k_width && shows(stage, frame) &&
                      (!stage.ready || stage.ready(app));
    // The last move of a stage played over many may bring a screen over it at once (a prompt the
    // level offers): the stage is played out all the same.
    const bool covered_once_played = !seen && stage.played_out && m_moves > 0 && frame.width == k_width &&
                                     stage.played_out(app);
    if (seen || covered_once_played) {
        if (seen && stage.played_out && !stage.played_out(app)) {
            // A move made is progress: the wait for the stage's end starts again, up to a bound on
            // the moves far above what any stage takes.
            if (stage.act)
                m_pending = stage.act(app);
            if (!m_pending.empty() && ++m_moves < k_move_cap)
                m_frames = 0;
            else if (m_frames > k_frame_cap || m_moves >= k_move_cap)
                fail_waiting(app, stage, frame);
            return;
        }
        save_png(frame, m_output + std::to_string(m_first_number + int(m_next)) + "_" + stage.name + ".png");
        if (stage.check)
            stage.check(app);
        m_pending = stage.input;
        if (stage.act && !stage.played_out) {
            Input more = stage.act(app);
            m_pending.insert(m_pending.end(), more.begin(), more.end());
        }
        ++m_next;
        m_frames = 0;
        m_moves = 0;
        return;
    }
    if (m_frames > k_frame_cap)
        fail_waiting(app, stage, frame);
}

void Player::fail_waiting(WindowApplication& app, const Stage& stage, const Image& frame) {
    ADD_FAILURE() << "stage \"" << stage.name << "\" never came"
                  << (stage.played_out ? " or never ended" : "")
                  << "; on top: " << app.m_screens_manager->screen_stack().front().screen->m_name
                  << (frame.width == k_width ? "; " + describe(frame, stage.probes) : "; no frame read");
    if (frame.width == k_width)
        save_png(frame, m_output + "never_" + stage.name + ".png");
    app.quit();
    m_frames = 0;
}

RunResult play_program(const std::string& program_folder, const std::string& user_data_folder, Player& player,
                       const std::function<void(WindowApplication&)>& after_close) {
    // Video and the GL driver stay loaded until the process ends, so that the leak checker can
    // name Mesa's frames.
    RunResult run;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ADD_FAILURE() << SDL_GetError();
        return run;
    }
    SDL_GL_LoadLibrary(nullptr);

    // The runtime folder beside the per-user folder, private to the run: the single-instance
    // lock lies there, whether the program finds it through the hook or the environment.
    const std::string runtime = user_data_folder + "_runtime";
    std::filesystem::create_directories(runtime);
    platform::kernel::kernel_test_hooks().named_object_folder = runtime;
    const char* inherited_runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> previous_runtime =
        inherited_runtime ? std::optional<std::string>(inherited_runtime) : std::nullopt;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // A screen of 1080 lines: the program opens its 1024 x 768 window.
    platform::window::placement_test_hooks().screen_size = platform::window::ScreenSize{1920, 1080};
    platform::window::set_message_box_hook([&](const std::string& caption, const std::string& text) {
        run.boxes.push_back(caption + ": " + text);
    });

    FrameClock clock;

    app::RunParameters parameters;
    parameters.program_folder = program_folder;
    parameters.user_data_folder = user_data_folder;
    // The factory of the program's main, its application handed to the player.
    run.exit_code = app::run_application(
        [&](const app::ApplicationSettings& settings) {
            return std::make_unique<PlayedApplication>(
                std::make_unique<WindowApplication>(settings.title, settings.width, settings.height,
                                                    settings.program_folder, settings.user_data_folder),
                player, after_close, clock);
        },
        parameters);
    platform::window::set_message_box_hook(nullptr);
    platform::kernel::kernel_test_hooks().named_object_folder.reset();
    if (previous_runtime)
        setenv("XDG_RUNTIME_DIR", previous_runtime->c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    platform::window::placement_test_hooks().screen_size.reset();
    return run;
}

}  // namespace orv::test::e2e
