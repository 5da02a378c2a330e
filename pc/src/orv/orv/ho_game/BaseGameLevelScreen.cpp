/*
 * Gives a level screen its cursor handling, empty defaults for the level hooks and the report of
 * the level's end. Activation hides both kinds of cursor, and showing the level brings back just
 * one of them. The default hooks build and restore nothing, so a level overrides those it needs;
 * `get_state` goes through the virtual `save_state` and so returns what the override wrote.
 */
#include "orv/ho_game/BaseGameLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "platform/cursors/Cursors.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(BaseGameLevelScreen)

BaseGameLevelScreen::BaseGameLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                         const std::string& level_name, GameScreen* game_screen)
    : BaseScreenControl(context, level_id), game_screen(game_screen), level_name(level_name) {
    set_size(game_screen->width(), game_screen->height());
}

BaseGameLevelScreen::~BaseGameLevelScreen() = default;

void BaseGameLevelScreen::on_activate() {
    BaseScreenControl::on_activate();
    platform::cursors::show_cursor(false);
    if (const auto& image_cursor = context()->cursor_manager()->image_cursor())
        image_cursor->m_visible = false;
}

void BaseGameLevelScreen::on_shown() {
    BaseScreenControl::on_shown();
    user_interface::CursorManager& cursors = *context()->cursor_manager();
    if (const auto& image_cursor = cursors.image_cursor()) {
        // Only one pointer may be drawn, so the system cursor stays hidden while the image cursor
        // is in use.
        platform::cursors::show_cursor(false);
        image_cursor->m_visible = true;
    } else {
        platform::cursors::show_cursor(true);
    }
    cursors.set_cursor("pointer.cur");
}

void BaseGameLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>&) {}

uint32_t BaseGameLevelScreen::items_left() const {
    return 0;
}

void BaseGameLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>&) {}

std::shared_ptr<base_game::Parameter> BaseGameLevelScreen::save_state() const {
    return nullptr;
}

std::shared_ptr<base_game::Parameter> BaseGameLevelScreen::get_state() const {
    return save_state();
}

void BaseGameLevelScreen::on_level_done() {
    // `m_name` holds the level id passed to the base constructor, not `level_name`.
    game_screen->finish_level(m_name);
}

}  // namespace orv::ho_game
