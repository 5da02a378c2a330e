/*
 * Ties the win music to the dialog's time on top: activation pushes one theme and deactivation
 * pops one, so the two calls must stay paired or the wrong theme would be taken off.
 */
#include "orv/ho_game/WinningDialogScreen.h"

#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/SimpleMusicTheme.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/sound_system/SoundResourceContext.h"

#include <memory>

namespace orv::ho_game {

namespace {

constexpr const char* k_win_theme = "win_theme.ogg";

}  // namespace

WinningDialogScreen::WinningDialogScreen(user_interface::UserInterfaceContext* context,
                                         const std::string& layer_file, float width, float height)
    : ClickDialogScreen(context, layer_file, width, height) {
    sound_system::get_streamed_sound_2d(k_win_theme, 0);
}

void WinningDialogScreen::on_activate() {
    std::shared_ptr<sound_system::BaseSound2D> sound = sound_system::get_streamed_sound_2d(k_win_theme, 0);
    if (sound)
        sound->stop();
    // Pushed even when `sound` is null, so that on_deactivate still finds a theme of its own to
    // pop.
    base_game::MusicThemeManager::instance().push_theme(
        std::make_shared<base_game::SimpleMusicTheme>(std::move(sound), false));
}

void WinningDialogScreen::on_deactivate() {
    base_game::MusicThemeManager::instance().pop_theme();
}

}  // namespace orv::ho_game
