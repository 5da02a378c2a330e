// The Direct3D 9 device on the stand-in's OpenGL backend, headless (Mesa's software renderer).
#include "orv/graphics_dx9/GraphicsDevice.h"

#include "platform/direct3d9/Backend.h"
#include "platform/window/NativeWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "support/MesaLeakSuppressions.h"

namespace {

using namespace platform::direct3d9;

TEST(OpenGlDeviceTest, CreatesOnTheProgramsWindowClearsAndPresents) {
    select_backend(Backend::opengl);
    // Video and the GL driver stay loaded until the process ends, so that the leak checker can
    // name Mesa's frames (suppressed below).
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_LoadLibrary(nullptr);
    SDL_Window* sdl_window = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 32,
                                              16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(sdl_window, nullptr) << SDL_GetError();
    platform::window::NativeWindow window{sdl_window};
    {
        orv::graphics_dx9::GraphicsDevice device(nullptr);
        orv::graphics::GraphicsDeviceParameters parameters;
        parameters.width = 32;
        parameters.height = 16;
        parameters.window = reinterpret_cast<orv::graphics::WindowHandle>(&window);
        ASSERT_TRUE(device.create(parameters));
        EXPECT_TRUE(device.is_ready());
        // Creation clears to the base's opaque black.
        Image created = read_back_buffer(device.native_device());
        ASSERT_EQ(created.width, 32u);
        ASSERT_EQ(created.height, 16u);
        EXPECT_EQ(created.pixel(31, 15), 0xFF000000u);

        device.m_clear_color = orv::image::Color4<float>(1.0f, 0.5f, 0.0f, 1.0f);  // r, g, b, a
        EXPECT_EQ(device.clear(7, 1.0f, 0), 0);
        EXPECT_EQ(device.begin_scene(), 0);
        device.m_in_scene = true;
        device.end_scene();
        device.m_in_scene = false;
        const Image frame = read_back_buffer(device.native_device());
        for (uint32_t y : {0u, 7u, 15u})
            for (uint32_t x : {0u, 16u, 31u})
                EXPECT_EQ(frame.pixel(x, y), 0xFFFF7F00u) << x << ", " << y;
        EXPECT_EQ(device.present(), 0);
        device.release();
    }
    SDL_DestroyWindow(sdl_window);
}

}  // namespace
