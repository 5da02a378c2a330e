#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>

namespace orv::user_interface {
class CheckboxControl;
}

namespace orv::ho_game {

class GameScreen;

// The options screen, pushed with a fade over the menu or a level: the layer "options" over a
// dimmed backdrop, an effects and a music volume slider, and check boxes for full screen, help
// on entering a level, and custom cursors. Volumes and cursors change at once; full screen and
// the help flag change when the screen closes. Closing (the "close" button or Escape) records the
// settings in the options group "config", which reaches disk at the program's exit.
//
// A check box is ticked while its state flag is false.
class OptionsScreen : public base_game::BaseScreenControl {
    ORV_TYPE_ID_DECLARE()

public:
    // Control "Options" without children; `on_enter` builds it. The caller sizes it.
    OptionsScreen(user_interface::UserInterfaceContext* context, GameScreen* game_screen);
    ~OptionsScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // Escape runs `close` while the screen is enabled (fully shown and not covered).
    void on_command(const user_interface::Message& message) override;
    // Builds the backdrop, the layer, the boxes and the sliders, each showing the current value
    // before its callback is attached, so building changes nothing.
    void on_enter(base_game::BaseScreensManager* manager) override;

    // Plays the button sound, switches the display mode when the full-screen box differs from it,
    // sets the help flag, records the options and pops the screen.
    void close();

    void on_sfx_volume_changed(float volume);
    void on_music_volume_changed(float volume);
    // `on` is the box's state before the click: true when it has just been ticked.
    void on_custom_cursors_changed(bool on);

    const std::shared_ptr<user_interface::CheckboxControl>& fullscreen_box() const { return m_fullscreen_box; }
    const std::shared_ptr<user_interface::CheckboxControl>& help_box() const { return m_help_box; }
    const std::shared_ptr<user_interface::CheckboxControl>& custom_cursor_box() const { return m_custom_cursor_box; }

private:
    // True while the current device runs in full screen.
    bool device_fullscreen() const;
    // A box at (660, y), 50 x 48, added to the screen and ticked when `ticked`.
    std::shared_ptr<user_interface::CheckboxControl> add_box(float y, bool ticked);

    std::shared_ptr<user_interface::CheckboxControl> m_fullscreen_box;
    std::shared_ptr<user_interface::CheckboxControl> m_help_box;
    std::shared_ptr<user_interface::CheckboxControl> m_custom_cursor_box;
    GameScreen* m_game_screen;  // not owned
};

}  // namespace orv::ho_game
