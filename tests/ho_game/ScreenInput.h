#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/FontsManager.h"
#include "orv/file_system/Url.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/base_game/ScreenAnimationType.h"
#include "orv/user_interface/Message.h"

#include <cstdint>
#include <memory>
#include <string>

#include "GameWorld.h"

namespace orv::test {

// The game's fonts manager over the build's fonts, for screens that write text, while it lives.
struct GameFonts {
    GameFonts() {
        const std::string glyphs = build_data_folder() + "fonts/base_ttf_glyphs.txt";
        render_system::set_fonts_manager(std::make_shared<base_game::FontsManager>(
            nullptr, file_system::Url(L"file://" + std::wstring(glyphs.begin(), glyphs.end()))));
    }
    ~GameFonts() { render_system::set_fonts_manager(nullptr); }
    GameFonts(const GameFonts&) = delete;
    GameFonts& operator=(const GameFonts&) = delete;
};

// What a player does to the screens of a GameWorld, in design-area pixels.
inline void send(GameWorld& world, user_interface::MessageType code, int32_t x = 0, int32_t y = 0) {
    user_interface::Message message;
    message.code = code;
    message.x = x;
    message.y = y;
    world.context.dispatcher().dispatch(message);
}

inline void click(GameWorld& world, int32_t x, int32_t y) {
    send(world, user_interface::mt_cursor_move, x, y);
    send(world, user_interface::mt_left_button_down, x, y);
    send(world, user_interface::mt_left_button_up, x, y);
}

inline void type(GameWorld& world, const std::wstring& text) {
    for (const wchar_t c : text) {
        user_interface::Message message;
        message.code = user_interface::mt_symbol;
        message.character = static_cast<uint16_t>(c);
        world.context.dispatcher().dispatch(message);
    }
}

// Pushes `screen`, sized to the design area, with a fade, and lets the fade end.
inline void open(GameWorld& world, const std::shared_ptr<base_game::BaseScreenControl>& screen) {
    // The cursor reaches the screens through the root and the window control, which take the
    // design area.
    world.context.root()->set_size(1024, 768);
    world.context.root()->children().front()->set_size(1024, 768);
    screen->set_size(1024, 768);
    world.manager->push_screen(screen, base_game::sat_fade, false);
    world.run(2.0f);
}

// The screen on top of the stack, when it is a `Screen`.
template <class Screen>
std::shared_ptr<Screen> top_screen(GameWorld& world) {
    return std::dynamic_pointer_cast<Screen>(world.manager->screen_stack().front().screen);
}

}  // namespace orv::test
