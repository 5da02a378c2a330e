#pragma once
#include "orv/ho_game/BaseScenarioScreen.h"
#include "orv/ho_game/ScenarioDesc.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace orv::base_game {
class LayeredControls;
}

namespace orv::ho_game {

class GameScreen;

// Plays one cutscene record: its first scene under its animation, then the second scene when it
// has one, with the location and cutscene music together under it, the record's journal entry,
// a skip button ("skip_it -n" of "skip_it_cutscene") and, for a record that waits, a continue
// button ("continue -n" of "continue_button") once the last animation has ended. A black panel
// over everything fades ("fade_to_black", track "control") in when the screen becomes active and
// back out when the cutscene ends.
//
// The constructor only copies values (it may run on the loader thread); the scene is loaded into
// the resource group named after the record's layer when the screen becomes active, and that
// group is unloaded when the screen is destroyed. Main thread otherwise.
class CommonScenarioScreen : public BaseScenarioScreen {
public:
    // The game screen's size; `name` is the record's layer as a rule. `finished` runs when the
    // cutscene ends, as a rule switching to the next screen.
    CommonScenarioScreen(user_interface::UserInterfaceContext* context, std::string name, GameScreen* game_screen,
                         const ScenarioDesc& record, boost::function<void()> finished);
    ~CommonScenarioScreen() override;

    // The button behaviour; in cheat mode a right button press ends the cutscene.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;
    // Escape ends the cutscene, once the screen is fully shown and uncovered.
    void on_command(const user_interface::Message& message) override;
    // Loads and builds the scene inside the screen's resource group, pushes the record's music
    // (only with a location music) and starts the black panel's fade.
    void on_activate() override;
    // The default cursor.
    void on_shown() override;
    // Pops the music `on_activate` pushed.
    void on_deactivate() override;

    // Ends the cutscene: the click sound, the animations stopped, the fade played back, and the
    // finish callback at once, without waiting for the fade. Only the first call counts: the
    // cheat click reaches a screen that is leaving, and a second call would switch screens twice.
    void finish();
    // The first animation has ended and there is a second scene: it takes the first one's place.
    void swap_scene();
    // The last animation has ended on a record that waits: the continue button replaces the skip.
    void show_continue();
    // Builds the scenes, the buttons and the black panel, adds the journal entry and queues the
    // first animation for when the screen is shown.
    void build_cutscene();

    const ScenarioDesc& record() const { return m_record; }
    const std::shared_ptr<base_game::LayeredControls>& first_scene() const { return m_first_scene; }
    const std::shared_ptr<base_game::LayeredControls>& second_scene() const { return m_second_scene; }
    const std::shared_ptr<base_game::LayeredControls>& continue_layer() const { return m_continue_layer; }
    const std::shared_ptr<base_game::LayeredControls>& skip_layer() const { return m_skip_layer; }

private:
    // What ends the last animation: the continue button, or the end of the cutscene.
    boost::function<void()> last_animation_end();

    GameScreen* m_game_screen;  // not owned; outlives the screen
    ScenarioDesc m_record;
    std::shared_ptr<base_game::LayeredControls> m_first_scene;
    std::shared_ptr<base_game::LayeredControls> m_second_scene;    // empty with one scene
    std::shared_ptr<base_game::LayeredControls> m_continue_layer;  // only when the record waits
    std::shared_ptr<base_game::LayeredControls> m_skip_layer;
    boost::function<void()> m_finished;
    std::string m_group_name;  // the record's layer
    bool m_is_finished = false;
};

}  // namespace orv::ho_game
