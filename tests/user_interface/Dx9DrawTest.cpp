// A small control tree drawn through the Direct3D 9 plug-in's device on the stand-in's OpenGL
// backend (headless, Mesa's software renderer), with the build's own user-interface materials
// over an atlas painted in plain colours; a few pixels of the read-back are checked exactly.
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/graphics_dx9/GraphicsDevice.h"
#include "orv/image/Image.h"
#include "orv/user_interface/BaseButtonControl.h"
#include "orv/user_interface/CheckboxControl.h"
#include "orv/user_interface/SimpleImageSetRenderable.h"
#include "orv/user_interface/SimpleUserInterfaceRenderer.h"
#include "orv/user_interface/StretchRectangleRenderable.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include "platform/direct3d9/Backend.h"
#include "platform/window/NativeWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "UiDrawWorld.h"
#include "demo_data/BuildDataFolder.h"

#include "support/MesaLeakSuppressions.h"

namespace orv::user_interface {
namespace {

constexpr uint32_t k_red = 0xFFFF0000u;
constexpr uint32_t k_green = 0xFF00FF00u;
constexpr uint32_t k_blue = 0xFF0000FFu;
constexpr uint32_t k_yellow = 0xFFFFFF00u;

// The atlas with the pieces this test draws painted in one colour each, the rest transparent.
std::string plain_atlas() {
    image::Image picture({256, 256});
    const auto paint = [&](int x0, int y0, int w, int h, uint32_t colour) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                picture.set_pixel(colour, 255 - y, x);  // the writer stores the last row first
    };
    paint(181, 0, 50, 50, k_red);       // check box
    paint(190, 57, 32, 32, k_green);    // check mark
    paint(186, 90, 27, 24, k_blue);     // slider groove, stretched over the window as a panel
    paint(181, 117, 50, 50, k_yellow);  // check box highlight, shown by an image set
    std::ostringstream out;
    image::Image::save(out, picture);
    return out.str();
}

// The build's engine archive (materials, effects, shaders) beside a test archive with the atlas.
std::string data_folder() {
    const std::string folder =
        orv::test::ResourceWorld::archive_folder({{"en/textures/user_interface.png", plain_atlas()}});
    const std::string built = orv::test::build_data_folder();
    for (const char* name : {"engine.bzs", "engine.bzs.cache"})
        std::filesystem::copy_file(built + name, folder + name);
    return folder;
}

TEST(Dx9DrawTest, PanelCheckBoxClippedButtonAndTextReachThePixels) {
    platform::direct3d9::select_backend(platform::direct3d9::Backend::opengl);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_LoadLibrary(nullptr);
    SDL_Window* sdl_window = SDL_CreateWindow("ui", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 128, 96,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(sdl_window, nullptr) << SDL_GetError();
    platform::window::NativeWindow window{sdl_window};
    {
        orv::test::ResourceWorld world(data_folder());
        auto device = std::make_shared<graphics_dx9::GraphicsDevice>(nullptr);
        graphics::GraphicsDeviceParameters parameters;
        parameters.width = 128;
        parameters.height = 96;
        parameters.window = reinterpret_cast<graphics::WindowHandle>(&window);
        ASSERT_TRUE(device->create(parameters));
        device->m_clear_color = {0, 0, 0, 0};
        // This device, not the world's recording one, is device 0.
        graphics::GraphicsDeviceContext devices;
        graphics::graphics_device_context() = &devices;
        graphics::register_graphics_device(device.get(), &devices);

        auto fonts = std::make_shared<test::FakeFontsManager>();
        fonts->texture = device->create_texture();
        fonts->texture->create(8, 8, graphics::tf_a8r8g8b8);
        const std::vector<uint8_t> white(8 * 8 * 4, 255);
        fonts->texture->lock(0, 0, 8, 8, 1);
        fonts->texture->write(white.data(), 0, 0, 32, 0, 0, 8, 8);
        fonts->texture->unlock();
        fonts->font->m_glyphs[L'a'].m_texture_top_left = {0, 0};
        fonts->font->m_glyphs[L'a'].m_texture_bottom_right = {1, 1};
        render_system::set_fonts_manager(fonts);

        auto render_context = std::make_shared<render_system::RenderContext>(device);
        UserInterfaceContext context(render_context);
        BaseControl& root = *context.root();
        root.set_size(128, 96);

        auto panel = std::make_shared<BaseControl>("panel", &context);
        root.add_child(panel);
        panel->set_renderable(std::make_shared<StretchRectangleRenderable>(
            StretchRectangleRenderable::Point{186, 90}, *render_context,
            StretchRectangleRenderable::Point{27, 24}, 4));
        panel->set_size(128, 96);

        auto box = std::make_shared<CheckboxControl>(&context);
        box->m_state = false;  // with its mark
        box->set_position(4, 4);
        box->set_size(50, 50);
        root.add_child(box);

        auto clip = std::make_shared<BaseControl>("clip", &context);
        clip->m_clip_children = true;
        clip->set_position(70, 10);
        clip->set_size(10, 20);
        root.add_child(clip);
        auto button = std::make_shared<BaseButtonControl>("button", &context);
        button->set_renderable(std::make_shared<SimpleImageSetRenderable>(
            SimpleImageSetRenderable::Point{189, 125}, *render_context,
            SimpleImageSetRenderable::Point{16, 16}, 1));
        button->set_size(20, 20);
        clip->add_child(button);

        auto text = std::make_shared<TrueTypeTextControl>(&context, "text", "serif", 26, 1);
        text->m_text = L"a";
        text->set_position(70, 50);
        text->set_size(50, 30);
        text->m_colour = {1, 0, 1, 1};  // magenta: the material colour multiplies the white glyph
        text->update_world_colours();
        root.add_child(text);

        device->clear(7, 1.0f, 0);
        device->begin_scene();
        device->m_in_scene = true;
        SimpleUserInterfaceRenderer(&context).render(*render_context);
        device->end_scene();
        device->m_in_scene = false;
        const platform::direct3d9::Image frame =
            platform::direct3d9::read_back_buffer(device->native_device());
        ASSERT_EQ(frame.width, 128u);

        EXPECT_EQ(frame.pixel(2, 2), k_blue) << "the panel";
        EXPECT_EQ(frame.pixel(120, 90), k_blue);
        EXPECT_EQ(frame.pixel(8, 8), k_red) << "the box";
        EXPECT_EQ(frame.pixel(30, 30), k_green) << "the mark at (15, 14)-(47, 46)";
        EXPECT_EQ(frame.pixel(75, 20), k_yellow) << "the button inside its clipping parent";
        EXPECT_EQ(frame.pixel(85, 20), k_blue) << "the button's part past the parent is cut";
        EXPECT_EQ(frame.pixel(73, 64), 0xFFFF00FFu) << "the glyph, 8 x 12 standing on y = 70";
        EXPECT_EQ(frame.pixel(82, 64), k_blue) << "past the glyph";
        // After the frame the scissor covers the back buffer again: a clear reaches every pixel.
        device->m_clear_color = {0, 1, 0, 1};
        device->clear(7, 1.0f, 0);
        EXPECT_EQ(platform::direct3d9::read_back_buffer(device->native_device()).pixel(127, 95), k_green);

        render_system::set_fonts_manager(nullptr);
        device->release();
        graphics::graphics_device_context() = nullptr;
    }
    SDL_DestroyWindow(sdl_window);
}

}  // namespace
}  // namespace orv::user_interface
