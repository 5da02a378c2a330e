/*
 * Lets the player change volumes, cursors, display mode and the help flag, and stores the choices
 * when the screen closes. `on_enter` builds the controls from the current settings and attaches
 * the callbacks. Volume and cursor callbacks act on the running game at once, while the
 * full-screen and help boxes have no callback and are read only in `close`. `close` therefore
 * needs `on_enter` to have run, as the boxes are null before that. Volumes are stored from the
 * live sound settings, not from the sliders.
 */
#include "orv/ho_game/OptionsScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/MenuLayers.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/CheckboxControl.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/SimpleSliderControl.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <boost/bind/bind.hpp>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(OptionsScreen)

namespace {

std::shared_ptr<user_interface::SimpleSliderControl> add_slider(base_game::BaseScreenControl& screen, float y,
                                                                float value) {
    auto slider = std::make_shared<user_interface::SimpleSliderControl>(screen.context());
    slider->set_position(364, y);
    slider->set_size(321, 24);
    slider->set_value(value);
    screen.add_child(slider);
    return slider;
}

}  // namespace

OptionsScreen::OptionsScreen(user_interface::UserInterfaceContext* context, GameScreen* game_screen)
    : BaseScreenControl(context, "Options"), m_game_screen(game_screen) {}

OptionsScreen::~OptionsScreen() = default;

void OptionsScreen::on_command(const user_interface::Message& message) {
    // While the screen is disabled, as during its fade, Escape is ignored, so it cannot close the
    // screen a second time on its way out.
    if (message.code == user_interface::mt_escape && m_enabled)
        close();
}

void OptionsScreen::on_enter(base_game::BaseScreensManager*) {
    const std::shared_ptr<base_game::LayeredControls> layer = add_menu_layer(*this, "options");
    // A layer without a close button is accepted; Escape then remains as the way out.
    if (const auto close_button = find_button(*layer, "close"))
        close_button->m_click_callback = boost::bind(&OptionsScreen::close, this);

    m_fullscreen_box = add_box(335, device_fullscreen());
    m_help_box = add_box(386, m_game_screen->m_need_help_screen);
    // The cursor manager keeps the opposite flag: system cursors off means the custom cursor box
    // is ticked.
    m_custom_cursor_box = add_box(437, !context()->cursor_manager()->system_cursors());
    m_custom_cursor_box->m_state_callback =
        boost::bind(&OptionsScreen::on_custom_cursors_changed, this, boost::placeholders::_1);

    // The callback is attached after `add_slider` has set the value. The slider is already a child
    // of the screen, so it stays alive when the returned pointer goes.
    add_slider(*this, 220, base_game::sound_effects_volume())->m_value_callback =
        boost::bind(&OptionsScreen::on_sfx_volume_changed, this, boost::placeholders::_1);
    add_slider(*this, 305, base_game::MusicThemeManager::instance().volume())->m_value_callback =
        boost::bind(&OptionsScreen::on_music_volume_changed, this, boost::placeholders::_1);
}

void OptionsScreen::close() {
    base_game::play_answer_sound();
    base_game::OptionsFile& config = base_game::get_options_file("config");
    // The flag is inverted, as in `add_box`. With the device in a window and the box ticked,
    // `m_state` is false and `fullscreen` true, so the hook gets true and true is recorded. When
    // box and device agree, the recorded value is left untouched.
    const bool fullscreen = !m_fullscreen_box->m_state;
    if (fullscreen != device_fullscreen()) {
        if (m_game_screen->m_fullscreen_hook)
            m_game_screen->m_fullscreen_hook(fullscreen);
        // Recorded also without a hook: the next start opens in the chosen mode.
        config.get_bool_parameter("graphics.fullscreen", true)->value = fullscreen;
    }
    m_game_screen->m_need_help_screen = !m_help_box->m_state;
    // The second argument is only the default for an absent option; the assignment replaces it in
    // either case.
    config.get_bool_parameter("system.custom_cursors", true)->value = !m_custom_cursor_box->m_state;
    config.get_float_parameter("sound.music_volume", 1.0f)->value = base_game::MusicThemeManager::instance().volume();
    config.get_float_parameter("sound.sfx_volume", 1.0f)->value = base_game::sound_effects_volume();
    // Kept last, so no member is used after the manager has been told to drop this screen.
    if (m_manager)
        m_manager->pop_screen();
}

void OptionsScreen::on_sfx_volume_changed(float volume) {
    // `sound_effects_volume` returns a reference, so this assignment changes the live volume that
    // `close` later records.
    base_game::sound_effects_volume() = volume;
}

void OptionsScreen::on_music_volume_changed(float volume) {
    base_game::MusicThemeManager::instance().set_volume(volume);
}

void OptionsScreen::on_custom_cursors_changed(bool on) {
    context()->set_custom_cursors(on);
    // Set after the switch, so the default cursor is chosen anew under the new mode.
    context()->cursor_manager()->set_cursor("default.cur");
}

bool OptionsScreen::device_fullscreen() const {
    return context()->render_context()->device().m_parameters.fullscreen;
}

std::shared_ptr<user_interface::CheckboxControl> OptionsScreen::add_box(float y, bool ticked) {
    auto box = std::make_shared<user_interface::CheckboxControl>(context());
    box->set_position(660, y);
    box->set_size(50, 48);
    box->m_clip_children = false;
    box->m_state = !ticked;
    add_child(box);
    return box;
}

}  // namespace orv::ho_game
