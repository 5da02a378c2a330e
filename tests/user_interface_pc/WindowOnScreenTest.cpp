// The window as the program opens it, headless: the real native window on SDL's offscreen video,
// the real orv_dx_9.so from the bin folder drawing through Mesa, the demo data's interface atlas.
// A button is clicked with events pushed into SDL's queue, and the picture is read back inside
// the frame, after the tree is drawn and before the frame is presented.
#include "orv/file_system/FileSystemManager.h"
#include "orv/image/Image.h"
#include "orv/render_system/BaseRenderable.h"
#include "orv/user_interface/BaseButtonControl.h"
#include "orv/user_interface/BaseControlRenderable.h"
#include "orv/user_interface/SimpleImageSetRenderable.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/user_interface_pc/Window.h"

#include "platform/direct3d9/Backend.h"
#include "platform/window/Window.h"

#include "support/FakeCounter.h"
#include "support/LoadedPlugin.h"
#include "support/ResourceWorld.h"

#include "support/MesaLeakSuppressions.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace orv::user_interface_pc {
namespace {

constexpr int32_t k_width = 160;
constexpr int32_t k_height = 100;
// The close button's piece of the atlas, shown 1:1 by a button at (20, 30) inside a panel at
// (10, 10): window pixels (30, 40) to (74, 59).
constexpr int k_atlas_x = 51, k_atlas_y = 100, k_piece_width = 44, k_piece_height = 19;
constexpr int k_button_x = 30, k_button_y = 40;

// Drawn last: reads the back buffer while the frame is still in the scene, before present
// (afterwards the back buffer's contents are undefined).
class ReadBack : public user_interface::BaseControlRenderable {
public:
    std::shared_ptr<render_system::BaseRenderable> on_clone() override { return nullptr; }
    void render(render_system::RenderParameters&) override {
        frame = platform::direct3d9::read_opengl_back_buffer(k_width, k_height);
    }
    platform::direct3d9::Image frame;
};

image::Image atlas_file() {
    image::Image atlas;
    if (const auto stream = file_system::file_system_manager().open_input_stream(L"zip://en/textures/user_interface.png"))
        image::Image::load(*stream, image::ImageType::png, atlas);
    return atlas;
}

// A texel drawn white over the transparent black clear colour: its colour times its alpha.
uint32_t over_black(const uint8_t* rgba) {
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c)
        out = out << 8 | static_cast<uint32_t>(std::lround(rgba[c] * rgba[3] / 255.0));
    return out;
}

bool within_one(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

void save_for_inspection(const platform::direct3d9::Image& frame, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << frame.width << " " << frame.height << "\n255\n";
    for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.pixel(x, y);
            out.put(char(p >> 16)).put(char(p >> 8)).put(char(p));
        }
}

void push_mouse(SDL_Window* window, uint32_t type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = SDL_GetWindowID(window);
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.windowID = SDL_GetWindowID(window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(WindowOnScreenTest, ClickingAButtonOnTheRealWindowChangesThePictureDrawnThroughThePlugin) {
    // Video and the GL driver stay loaded until the process ends, so that the leak checker can
    // name Mesa's frames (see support/MesaLeakSuppressions.h).
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_LoadLibrary(nullptr);
    orv::test::FakeCounter counter;  // frames pass without waiting
    const std::string bin = orv::test::plugin_folder();
    orv::test::ResourceWorld world(bin + "data/");
    const image::Image atlas = atlas_file();
    ASSERT_EQ(atlas.width(), 256);

    platform::direct3d9::Image before, after;
    int clicks = 0;
    {
        Window window(L"on screen");
        window.width = k_width;
        window.height = k_height;
        window.m_frame_flags = Window::ff_close_button;
        window.m_plugin_folder = bin;
        window.m_alive = window.init();
        ASSERT_TRUE(window.m_alive);
        ASSERT_NE(window.m_handle->sdl_window, nullptr);
        EXPECT_NE(SDL_GetWindowFlags(window.m_handle->sdl_window) & SDL_WINDOW_OPENGL, 0u);

        auto& context = *window.m_ui_context;
        auto panel = std::make_shared<user_interface::BaseControl>("panel", &context);
        panel->set_position(10, 10);
        panel->set_size(100, 60);
        auto button = std::make_shared<user_interface::BaseButtonControl>("button", &context);
        button->set_renderable(std::make_shared<user_interface::SimpleImageSetRenderable>(
            user_interface::SimpleImageSetRenderable::Point{k_atlas_x, k_atlas_y}, *window.m_render_context,
            user_interface::SimpleImageSetRenderable::Point{k_piece_width, k_piece_height}, 1));
        button->set_position(20, 30);
        button->set_size(k_piece_width, k_piece_height);
        button->m_click_callback = [&clicks, shown = panel.get()] {
            ++clicks;
            shown->m_visible = false;
        };
        panel->add_child(button);
        window.m_client->add_child(panel);
        auto read_back = std::make_shared<ReadBack>();
        auto probe = std::make_shared<user_interface::BaseControl>("probe", &context);
        probe->set_size(k_width, k_height);
        probe->m_pass_through = true;
        probe->set_renderable(read_back);
        context.root()->add_child(probe);

        const auto frame = [&window] {
            window.pump_messages();
            window.update_tree();
            window.render_tree();
        };
        frame();
        before = read_back->frame;

        SDL_Window* sdl_window = window.m_handle->sdl_window;
        push_mouse(sdl_window, SDL_MOUSEMOTION, k_button_x + 10, k_button_y + 5);
        push_mouse(sdl_window, SDL_MOUSEBUTTONDOWN, k_button_x + 10, k_button_y + 5);
        frame();
        push_mouse(sdl_window, SDL_MOUSEBUTTONUP, k_button_x + 10, k_button_y + 5);
        frame();
        after = read_back->frame;
        probe->set_renderable(nullptr);
    }
    EXPECT_EQ(clicks, 1);

    // Before the click: the atlas piece at (30, 40), every texel on one pixel; black elsewhere.
    ASSERT_EQ(before.width, uint32_t(k_width));
    int wrong = 0;
    for (uint32_t y = 0; y < uint32_t(k_height); ++y)
        for (uint32_t x = 0; x < uint32_t(k_width); ++x) {
            const int i = int(x) - k_button_x, j = int(y) - k_button_y;
            const bool inside = i >= 0 && i < k_piece_width && j >= 0 && j < k_piece_height;
            const uint8_t* texel =
                inside ? &atlas.pixels()[(std::size_t(k_atlas_y + j) * 256 + std::size_t(k_atlas_x + i)) * 4] : nullptr;
            const uint32_t expected = inside ? over_black(texel) : 0;
            const uint32_t actual = before.pixel(x, y) & 0xFFFFFF;
            const bool exact = !inside || texel[3] == 0 || texel[3] == 255;
            if (exact ? actual != expected : !within_one(actual, expected))
                if (++wrong <= 10)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << actual << " instead of "
                                  << expected;
        }
    if (wrong != 0)
        save_for_inspection(before, "window_on_screen_before.ppm");
    EXPECT_EQ(wrong, 0);
    EXPECT_NE(before.pixel(k_button_x + 10, k_button_y + 10) & 0xFFFFFF, 0u) << "the piece is not all clear";

    // After it the panel is hidden: the whole picture is the clear colour.
    ASSERT_EQ(after.width, uint32_t(k_width));
    int lit = 0;
    for (uint32_t y = 0; y < uint32_t(k_height); ++y)
        for (uint32_t x = 0; x < uint32_t(k_width); ++x)
            lit += (after.pixel(x, y) & 0xFFFFFF) != 0;
    if (lit != 0)
        save_for_inspection(after, "window_on_screen_after.ppm");
    EXPECT_EQ(lit, 0);
}

TEST(WindowOnScreenTest, SdlQuitRequestReachesTheCloseHook) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_LoadLibrary(nullptr);
    orv::test::ResourceWorld world(orv::test::plugin_folder() + "data/");
    Window window(L"quit");
    window.width = 64;
    window.height = 48;
    window.m_frame_flags = Window::ff_close_button;
    window.m_plugin_folder = orv::test::plugin_folder();
    window.m_alive = window.init();
    ASSERT_TRUE(window.m_alive);
    int closes = 0;
    window.m_close_callback = [&] {
        ++closes;
        window.m_alive = false;
        window.close();
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_TRUE(window.pump_messages());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(window.m_handle->destroyed);
    EXPECT_EQ(SDL_GetWindowFlags(window.m_handle->sdl_window) & SDL_WINDOW_SHOWN, 0u) << "hidden, not gone";
}

}  // namespace
}  // namespace orv::user_interface_pc

