/*
 * Lays a picture layer over the game screen and removes itself once the pause is over.
 * Construction sizes the screen and builds the layer; afterwards each update checks the game
 * screen's pause flag.
 */
#include "orv/ho_game/PauseScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceGroupScope.h"

namespace orv::ho_game {

namespace {

constexpr const char* k_group = "pause";

}  // namespace

PauseScreen::PauseScreen(GameScreen* game_screen)
    : BaseScreenControl(game_screen->context(), "Pause Screen"), game_screen(game_screen) {
    // Covers the layer building below, so its pictures belong to the group the destructor unloads.
    const resource_manager::ResourceGroupScope group(k_group);
    m_width = game_screen->width();
    m_height = game_screen->height();
    notify_size_changed();
    const std::shared_ptr<base_game::LevelDesc> desc = base_game::get_level_desc("pause");
    if (!desc)
        throw Exception(MessageFormat("the layer file \"pause\" is missing"));
    // Only a builder here: the controls live on as children of this screen after `layer` goes.
    const base_game::LayeredControls layer(context(), this, desc);
    for (const auto& control : layer.controls)
        control->disable();
}

PauseScreen::~PauseScreen() {
    if (resource_manager::ResourceContextManager* manager = resource_manager::resource_context_manager_if_set())
        manager->unload_group(k_group);
}

void PauseScreen::on_update(float dt) {
    BaseScreenControl::on_update(dt);
    // If the pause ends before the screen is fully shown, the pop waits for a later update.
    if (m_shown && !game_screen->m_is_paused && m_manager)
        m_manager->pop_screen();
}

}  // namespace orv::ho_game
