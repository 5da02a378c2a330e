#pragma once
#include "orv/application/BaseApplication.h"
#include "orv/resource_manager/ResourcePathManager.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orv::ho_game {
class GameScreen;
class ScreensManager;
}  // namespace orv::ho_game
namespace orv::sound_system {
class BaseSoundDevice;
}
namespace orv::user_interface {
class BaseControl;
}
namespace orv::user_interface_pc {
class Window;
}

namespace orv::ho_game_application {

// The game's application object: builds the whole running system in init, runs its frames,
// switches between the window and full screen, and shuts everything down in order when destroyed.
class WindowApplication : public application::BaseApplication {
public:
    // The design area the game is laid out in, in units; the "scaled" control maps it onto the window.
    static constexpr float k_design_width = 1024.0f;
    static constexpr float k_design_height = 768.0f;

    // `width` x `height` is the windowed client size. `program_folder` (with a trailing "/") holds
    // the renderer plug-ins, the "data" folder, the default options and the branding pictures;
    // `user_data_folder` is the user's application-data folder that the per-user folder is made in.
    WindowApplication(std::wstring title, int32_t width, int32_t height, std::string program_folder,
                      std::string user_data_folder);
    // Releases the screens and the window (with its device and plug-in), clears the device list,
    // shuts down, and lets the sound device go last.
    ~WindowApplication() override;
    WindowApplication(const WindowApplication&) = delete;
    WindowApplication& operator=(const WindowApplication&) = delete;

    // Once. False when the window (or its renderer) cannot be made, or when the per-user folder
    // cannot be made (after a message box saying so).
    bool init() override;
    // Opens the home page when one lies beside the program, saves the options, stops the music and
    // drops the cached sounds and animations. Called by the destructor.
    void shutdown() override;
    // Saves the options, and the players list with the current player's profile once they were
    // loaded. During a loading step the profile is written only once the loader has run to its
    // end, waited for up to `m_loader_wait`; else the last saved one stays. Never throws.
    void save_after_failure() override;
    // What the display-lost handler saves: as save_after_failure, the level being played stored
    // into the saved game first. Never throws, and touches nothing of the window.
    void save_after_display_loss();
    void run_frame() override;
    bool is_running() override;
    virtual user_interface_pc::Window* window() const { return m_window.get(); }

    // Lays the design area out on a display mode near 1024x768 with black borders (true), or in
    // the window at its windowed size (false).
    void set_fullscreen(bool full_screen);
    // Ends the frame loop and closes the window.
    void quit();

    // The per-user folder (with a trailing "/"): where options, the profiles list and profiles live.
    const std::string& user_folder() const { return m_user_folder; }

    std::shared_ptr<user_interface_pc::Window> m_window;
    std::shared_ptr<user_interface::BaseControl> m_border_left;
    std::shared_ptr<user_interface::BaseControl> m_border_right;
    std::shared_ptr<user_interface::BaseControl> m_border_top;
    std::shared_ptr<user_interface::BaseControl> m_border_bottom;
    std::wstring m_title;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width;
    int32_t m_height;
    std::shared_ptr<sound_system::BaseSoundDevice> m_sound_device;
    std::shared_ptr<user_interface::BaseControl> m_scaled_control;
    resource_manager::ResourcePathManager m_path_manager;
    std::shared_ptr<ho_game::GameScreen> m_game_screen;
    std::shared_ptr<ho_game::ScreensManager> m_screens_manager;
    // How long a save after a failure or a lost display waits for a running loader: the program
    // is ending either way, and a loader stuck on the lost display must not hold it.
    std::chrono::milliseconds m_loader_wait{5000};
    // Told the name of each stage of init as it completes; for start-up measurements. May be empty.
    std::function<void(const char* stage)> m_init_stage_done;

private:
    void stage_done(const char* stage) const {
        if (m_init_stage_done)
            m_init_stage_done(stage);
    }
    // Makes the per-user folder; false, after a message box naming the folder and the reason,
    // when it does not exist afterwards.
    bool create_user_folder();
    // Whether every archive the game needs lies in the "data" folder and is not empty; false,
    // after a message box naming the first that is not, otherwise.
    bool archives_present() const;
    // The options, then the list with the profile, or the list alone while the loader leaves
    // the saved game half-built (see save_after_failure). `store_level` has the game screen store
    // the level being played into the saved game before the profile is written.
    void save_what_is_whole(bool store_level);

    std::string m_program_folder;
    std::string m_user_data_folder;
    std::string m_user_folder;
    bool m_profiles_loaded = false;
};

}  // namespace orv::ho_game_application
