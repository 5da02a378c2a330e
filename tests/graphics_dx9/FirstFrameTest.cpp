// The first frame through the whole render path, as the program draws it: each renderer plug-in
// loaded from the bin folder, its device on the stand-in's OpenGL backend (headless), the demo
// archives mounted, the user-interface material and atlas loaded through the resource manager,
// one quad drawn through the material instance (effect pass, semantics, sampler states, device).
#include "orv/file_system/FileSystemManager.h"
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/DynamicPrimitive.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceParameters.h"
#include "orv/graphics/TextureResourceContext.h"
#include "orv/image/Image.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/render_system/TextVertex.h"

#include "platform/direct3d9/Backend.h"
#include "platform/window/NativeWindow.h"

#include "support/LoadedPlugin.h"
#include "support/ResourceWorld.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using orv::image::Color4;
using orv::mathematics::Matrix4x4;
using platform::direct3d9::Image;

constexpr uint32_t k_width = 64;  // back buffer
constexpr uint32_t k_height = 32;

// The piece of the atlas the quad shows: the close button (51, 100) 44 x 19 with the transparent
// texels around it on three sides (the maximize button ends at x = 51).
constexpr int k_atlas_x = 51;
constexpr int k_atlas_y = 98;
constexpr int k_atlas_width = 48;
constexpr int k_atlas_height = 23;
constexpr float k_atlas_size = 256;
// Where the control sits in the window (its world transformation).
constexpr int k_control_x = 8;
constexpr int k_control_y = 5;

// The picture as the file holds it (red, green, blue, alpha), decoded here without the device.
orv::image::Image atlas_file() {
    orv::image::Image atlas;
    const auto stream =
        orv::file_system::file_system_manager().open_input_stream(L"zip://en/textures/user_interface.png");
    if (stream)
        orv::image::Image::load(*stream, orv::image::ImageType::png, atlas);
    return atlas;
}

uint8_t channel_byte(double value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// What the pass makes of a texel over the clear colour: texel x material colour (stage 0; the
// texture factor adds 0 in stage 1), then source alpha over inverse source alpha. The back buffer
// has the desktop's format, X8R8G8B8: no alpha is kept, so only red, green and blue are compared.
uint32_t blended(const uint8_t* rgba, const Color4<float>& colour, const Color4<float>& clear) {
    const double source[4] = {rgba[0] / 255.0 * colour.r, rgba[1] / 255.0 * colour.g,
                              rgba[2] / 255.0 * colour.b, rgba[3] / 255.0 * colour.a};
    const double destination[3] = {clear.r, clear.g, clear.b};
    uint8_t out[3];
    for (int c = 0; c < 3; ++c)
        out[c] = channel_byte(source[c] * source[3] + destination[c] * (1.0 - source[3]));
    return uint32_t(out[0]) << 16 | uint32_t(out[1]) << 8 | out[2];
}

uint32_t rgb(const Color4<float>& colour) {
    return uint32_t(channel_byte(colour.r)) << 16 | uint32_t(channel_byte(colour.g)) << 8 |
           channel_byte(colour.b);
}

uint32_t rgb(uint32_t argb) {
    return argb & 0xFFFFFFu;
}

bool within_one(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

// Writes the frame as a binary PPM beside the test's working folder, so a person can look at it.
void save_for_inspection(const Image& frame, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << frame.width << " " << frame.height << "\n255\n";
    for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.pixel(x, y);
            out.put(char(p >> 16)).put(char(p >> 8)).put(char(p));
        }
}

// The quad as the user interface builds an atlas rectangle: origin at the control's (0, 0), moved
// half a pixel up and to the left, texture coordinates of the atlas rectangle's corners.
void build_quad(orv::graphics::DynamicPrimitive<orv::render_system::TextVertex>& quad) {
    const float px = -0.5f, py = -0.5f, w = k_atlas_width, h = k_atlas_height;
    const float u0 = k_atlas_x / k_atlas_size, v0 = k_atlas_y / k_atlas_size;
    const float u1 = (k_atlas_x + w) / k_atlas_size, v1 = (k_atlas_y + h) / k_atlas_size;
    quad.vertices = {{px, py, 0, 0xFFFFFFFF, u0, v0},
                     {px, py + h, 0, 0xFFFFFFFF, u0, v1},
                     {px + w, py + h, 0, 0xFFFFFFFF, u1, v1},
                     {px + w, py, 0, 0xFFFFFFFF, u1, v0}};
    quad.indices = {0, 1, 2, 0, 2, 3};
}

// How the program comes to its device: the plug-in it loads first, and whether that one's
// `create` fails so that the program falls back to the other.
struct Route {
    const char* plugin;
    bool after_failed_direct3d9;
};

// The program's fallback: orv_dx_9 loaded, its `create` failing (a full-screen size no adapter
// lists), the device dropped and the plug-in unloaded before orv_dx_8 is tried.
void fail_direct3d9_create(platform::window::NativeWindow& window) {
    orv::test::LoadedPlugin plugin("orv_dx_9");
    ASSERT_NE(plugin.handle(), nullptr) << dlerror();
    const std::shared_ptr<orv::graphics::GraphicsDevice> device = plugin.create_device(nullptr);
    ASSERT_NE(device, nullptr);
    orv::graphics::GraphicsDeviceParameters parameters;
    parameters.width = 1001;
    parameters.height = 7;
    parameters.fullscreen = 1;
    parameters.window = reinterpret_cast<orv::graphics::WindowHandle>(&window);
    EXPECT_FALSE(device->create(parameters));
    device->release();
}

class FirstFrameTest : public ::testing::TestWithParam<Route> {};

TEST_P(FirstFrameTest, TheUserInterfaceMaterialDrawsTheAtlasThroughThePluginPixelForPixel) {
    const char* bin = std::getenv("ORV_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    // Video and the GL driver stay loaded until the process ends, so that the leak checker can
    // name Mesa's frames (see the suppressions of OpenGlDeviceTest.cpp).
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_LoadLibrary(nullptr);
    // The program's window: OpenGL, with the depth and stencil the device's surface asks for.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* sdl_window = SDL_CreateWindow("first frame", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                              k_width, k_height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(sdl_window, nullptr) << SDL_GetError();
    platform::window::NativeWindow window{sdl_window};

    Image frame;
    orv::image::Image atlas;
    const Color4<float> clear(0.0f, 1.0f, 0.0f, 1.0f);
    const Color4<float> colour(1.0f, 0.0f, 1.0f, 1.0f);  // the material colour: no green
    if (GetParam().after_failed_direct3d9)
        fail_direct3d9_create(window);
    {
        orv::test::LoadedPlugin plugin(GetParam().plugin);
        ASSERT_NE(plugin.handle(), nullptr) << dlerror();
        const std::shared_ptr<orv::graphics::GraphicsDevice> device = plugin.create_device(nullptr);
        ASSERT_NE(device, nullptr);
        orv::graphics::GraphicsDeviceParameters parameters;
        parameters.width = k_width;
        parameters.height = k_height;
        parameters.window = reinterpret_cast<orv::graphics::WindowHandle>(&window);
        ASSERT_TRUE(device->create(parameters));
        {
            orv::test::ResourceWorld world(std::string(bin) + "/data/", *device);
            atlas = atlas_file();
            ASSERT_EQ(atlas.width(), 256);

            orv::render_system::MaterialInstance instance;
            instance.m_material = orv::render_system::get_material("ui_textured_2d.rm", device->m_index);
            instance.m_context->textures[0] =
                orv::graphics::get_texture("user_interface.png", device->m_index);
            ASSERT_NE(instance.m_context->textures[0], nullptr);
            EXPECT_EQ(instance.m_context->textures[0]->device(), device.get());
            instance.m_context->colour = colour;
            orv::graphics::DynamicPrimitive<orv::render_system::TextVertex> quad(device.get());
            build_quad(quad);

            // The renderer's frame: projection of the back buffer (row vectors: pixel (0, 0) to
            // (-1, 1), (W, H) to (1, -1)), the control's world transformation a translation.
            orv::render_system::RenderContext render_context(device);
            orv::render_system::RenderParameters render;
            render.render_context = &render_context;
            render.flags = orv::render_system::RenderParameters::k_frame_start;
            render.projection = Matrix4x4<float>::identity();
            render.projection.e11 = 2.0f / k_width;
            render.projection.e22 = -2.0f / k_height;
            render.projection.e41 = -1.0f;
            render.projection.e42 = 1.0f;
            render.world = Matrix4x4<float>::identity();
            render.world.e41 = k_control_x;
            render.world.e42 = k_control_y;

            device->m_clear_color = clear;
            EXPECT_EQ(device->clear(orv::graphics::cf_target | orv::graphics::cf_z_buffer, 1.0f, 0), 0);
            EXPECT_EQ(device->begin_scene(), 0);
            device->m_in_scene = true;
            instance.render(render, quad);
            device->end_scene();
            device->m_in_scene = false;
            // Read before presenting: afterwards the back buffer is undefined (a discarding swap).
            // The plug-in made its OpenGL context current on this thread; reading through this
            // test's copy of the stand-in sees the same context (the plug-in's own copy is private).
            frame = platform::direct3d9::read_opengl_back_buffer(k_width, k_height);
            EXPECT_EQ(device->present(), 0);
        }
        device->release();
    }
    SDL_DestroyWindow(sdl_window);

    // 64 x 32 back buffer cleared green. The control's origin is window pixel (8, 5); its quad
    // runs from -0.5 to w - 0.5 around that origin, so its edges lie on pixel borders and the
    // pixel centres 8..55 x 5..27 are inside, every other centre outside:
    //
    //   (0,0) +------------------------------------------------------------+
    //         |        (7.5,4.5) +------------------------------+          |
    //         |                  | atlas (51,98)-(99,121):       |          |
    //         |                  | close button, clear at right  |          |
    //         |                  | top and bottom                |          |
    //         |                  +------------------------------+ (55.5,27.5)
    //         +------------------------------------------------------------+ (64,32)
    //
    // Pixel centre (8 + i, 5 + j) lies (i + 0.5, j + 0.5) from the quad's corner: texture
    // coordinate (51 + i + 0.5, 98 + j + 0.5) / 256, the centre of texel (51 + i, 98 + j), where
    // linear filtering returns that texel alone.
    ASSERT_EQ(frame.width, k_width);
    ASSERT_EQ(frame.height, k_height);
    int wrong = 0;
    for (uint32_t y = 0; y < k_height; ++y)
        for (uint32_t x = 0; x < k_width; ++x) {
            const int i = int(x) - k_control_x, j = int(y) - k_control_y;
            const bool inside = i >= 0 && i < k_atlas_width && j >= 0 && j < k_atlas_height;
            const uint8_t* texel =
                inside ? &atlas.pixels()[(std::size_t(k_atlas_y + j) * 256 + std::size_t(k_atlas_x + i)) * 4]
                       : nullptr;
            const uint32_t expected = inside ? blended(texel, colour, clear) : rgb(clear);
            // Opaque and clear texels blend exactly; a partly covered one makes fractions.
            const bool exact = !inside || texel[3] == 0 || texel[3] == 255;
            const uint32_t actual = rgb(frame.pixel(x, y));
            if (exact ? actual != expected : !within_one(actual, expected)) {
                if (++wrong <= 10)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << actual
                                  << " instead of " << expected;
            }
        }
    if (wrong != 0)
        save_for_inspection(frame, std::string("first_frame_") + GetParam().plugin + "_actual.ppm");
    EXPECT_EQ(wrong, 0);
    // The piece holds opaque and clear texels, so both the material colour and the blending show.
    const auto alpha_at = [&](int x, int y) { return atlas.pixels()[(std::size_t(y) * 256 + x) * 4 + 3]; };
    EXPECT_EQ(alpha_at(60, 110), 255);
    EXPECT_EQ(alpha_at(97, 110), 0);
}

// Both plug-ins draw the same pixels: each is compared with the same expected picture.
INSTANTIATE_TEST_SUITE_P(Plugins, FirstFrameTest,
                         ::testing::Values(Route{"orv_dx_9", false}, Route{"orv_dx_8", false},
                                           Route{"orv_dx_8", true}),
                         [](const auto& info) {
                             return std::string(info.param.after_failed_direct3d9 ? "FallbackTo_" : "") +
                                    info.param.plugin;
                         });

}  // namespace
