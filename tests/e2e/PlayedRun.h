#pragma once
// A player at the real program, in this process: the application the program makes, started
// through the program's own entry, headless on SDL's offscreen video and Mesa. The player plays it
// through SDL's event queue as a mouse and keyboard would, and waits for each stage of its road on
// the pixels of the frame (frame by frame, never by time), keeping each stage's frame as a PNG.
#include "orv/base_game/BaseGameScreen.h"

#include "platform/direct3d9/Backend.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orv::ho_game_application {
class WindowApplication;
}
namespace orv::user_interface {
class BaseControl;
}

namespace orv::test::e2e {

using orv::ho_game_application::WindowApplication;
using platform::direct3d9::Image;

constexpr int k_width = 1024;  // the window the program opens on a screen of 768 lines or more
constexpr int k_height = 768;

struct Rgb {
    int r, g, b;
};

// Colours of the demo art, as 8-bit values of its palette.
constexpr Rgb k_frame{51, 61, 82};
constexpr Rgb k_paper{245, 240, 224};
constexpr Rgb k_sea{26, 56, 97};
constexpr Rgb k_white{255, 255, 255};
constexpr Rgb k_emblem_sky{13, 18, 41};  // the emblem's gradient at its top

Rgb rgb_at(const Image& frame, int x, int y);
bool near(const Rgb& a, const Rgb& b, int tolerance = 8);
// The number of pixels of the rectangle that are far from `colour`: the strokes of words written
// over a plain field.
int pixels_unlike(const Image& frame, int x0, int y0, int x1, int y1, const Rgb& colour);

// A place on the picture and the colour the art has there.
struct Probe {
    int x, y;
    Rgb colour;
};

// What the player does at a stage: one batch of events a frame.
using Input = std::vector<std::vector<SDL_Event>>;

// One step of the road: the screen that must be on top and fully shown, the pixels it must show
// (colours at places, and words written where `words` says), what is checked of the game once it
// is seen, and what the player does then.
struct Stage {
    std::string name;
    std::string screen;
    std::vector<Probe> probes;
    std::function<bool(const Image&)> words;
    Input input;
    std::function<void(WindowApplication&)> check = {};
    // Input that depends on the game's state, played after `input`.
    std::function<Input(WindowApplication&)> act = {};
    // What must hold of the game's state too before the stage counts as seen.
    std::function<bool(WindowApplication&)> ready = {};
    // A stage played over many moves: while this does not hold, `act` is played again each time
    // its input has gone in; once it holds, the stage's picture is kept and its `input` played.
    // Once a move has been made it may hold while another screen covers the stage's own (what the
    // last move brought at once).
    std::function<bool(WindowApplication&)> played_out = {};
};

SDL_Event mouse_motion(uint32_t window, int x, int y);
SDL_Event mouse_button(uint32_t window, int x, int y, bool down, uint8_t button = SDL_BUTTON_LEFT);
// The button stays down for a whole frame, as a hand holds it.
Input click(uint32_t window, int x, int y);
Input right_click(uint32_t window, int x, int y);
std::vector<SDL_Event> typed(uint32_t window, const std::string& text);
SDL_Event window_close(uint32_t window);
// A click at the middle of the first control named `name` on the top screen (the left button,
// or the right one); no input, and a failure, when there is no such control.
Input click_on(WindowApplication& app, const std::string& name, bool right = false);
// A click on the point of `control`'s hit area (its mask) nearest its middle.
Input click_at(WindowApplication& app, const user_interface::BaseControl& control);
// The left button pressed at one point, moved over a few frames and let go at another.
Input drag(uint32_t window, int x0, int y0, int x1, int y1);
// A player's next move in the hidden-object level on top: a click on what the level asks for
// when it is in the view, else a drag of the scene that brings it there; what no one can see is
// found through a hint. Nothing while the scene glides or nothing can be done yet.
Input find_next(WindowApplication& app);

// The road of a first run up to the main menu: the logo, the intro, the new player "Ann" typed
// and confirmed, the main menu with the name on its plaque, where the player does `on_menu`.
std::vector<Stage> new_player_stages(uint32_t window, Input on_menu);

// The player: after each frame of the application, looks at the frame and acts. A stage that has
// not come within a generous number of frames fails the test, keeps the frame it saw and quits.
class Player {
public:
    using Road = std::function<std::vector<Stage>(uint32_t window)>;

    // Frames go to "<output><n>_<stage>.png", n counted from `first_number`.
    Player(std::string output, Road road, int first_number = 1);

    void after_frame(WindowApplication& app);
    bool finished() const { return m_next == m_stages.size() && !m_stages.empty() && m_pending.empty(); }
    // The stage waited for, or "" once the road is walked.
    std::string waiting_for() const;

private:
    void fail_waiting(WindowApplication& app, const Stage& stage, const Image& frame);

    std::string m_output;
    Road m_road;
    int m_first_number;
    std::vector<Stage> m_stages;
    std::size_t m_next = 0;
    Input m_pending;
    int m_frames = 0;  // since the last stage or move
    int m_moves = 0;   // made in the stage played
};

// Stands in for the game screen while a saved profile is read back, passing the saved game on to
// the real one and noting whether it was read whole or thrown away.
class ReadBack : public base_game::BaseGameScreen {
public:
    explicit ReadBack(base_game::BaseGameScreen& real) : BaseGameScreen(nullptr, "read_back"), m_real(real) {}
    void load_binary(resource_manager::BinaryInputArchive& archive) override {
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
    base_game::BaseGameScreen& m_real;
};

struct RunResult {
    int exit_code = -1;
    std::vector<std::string> boxes;  // the message boxes the program showed
};

// Runs the program from `program_folder` with the per-user folder `user_data_folder` on a screen
// of 1080 lines, the player after each frame. `after_close` runs once the window has closed,
// while the game screen is still there, when the player has walked the whole road.
RunResult play_program(const std::string& program_folder, const std::string& user_data_folder, Player& player,
                       const std::function<void(WindowApplication&)>& after_close);

}  // namespace orv::test::e2e
