// The frame of d3d_standin_bench (a full-screen background and 200 alpha-blended 128x128 quads),
// drawn as the program draws its user interface: the Direct3D 9 plug-in loaded from the bin
// folder, the material "ui_textured_2d.rm" from the demo archives, one material instance and one
// dynamic primitive per quad, each drawn by MaterialInstance::render under its own world
// transformation; against the least work a hand-written OpenGL program needs for the same picture in
// the same run (one texel sample a pixel, the blend on the quads): the setup checks that both draw
// the same picture before anything is timed.
// Counters: ratio = plug-in frame time / plain OpenGL frame time (goal: at most 1.25);
// issue_us_per_draw = CPU time from the clear to the end of the scene per draw (engine, plug-in
// and stand-in, the GL driver's call overhead included); finish_ms_per_frame = present and glFinish
// (the rasteriser working off the frame).
#include "orv/file_system/FileSystemManager.h"
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/DynamicPrimitive.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/graphics/GraphicsDeviceParameters.h"
#include "orv/graphics/TextureLock.h"
#include "orv/ho_game_application/ResourceSetup.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/render_system/TextVertex.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"

#include "platform/window/NativeWindow.h"

#include "support/LoadedPlugin.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demo_resources.h"
#include "plain_gl_frame.h"

namespace {

using namespace bench_frame;
using namespace orv;
using Clock = std::chrono::steady_clock;
using Primitive = graphics::DynamicPrimitive<render_system::TextVertex>;

// The engine resources the frame needs, from the build's demo archives, with `device` at index 0.
using Resources = bench_resources::DemoResources;

// A texture of the plug-in filled as the texture loader fills one: lock, rows in red, green,
// blue, alpha order, unlock.
std::shared_ptr<graphics::BaseTexture> texture(graphics::GraphicsDevice& device, int width, int height,
                                               bool with_alpha) {
    std::shared_ptr<graphics::BaseTexture> texture = device.create_texture();
    texture->create(width, height, graphics::tf_a8r8g8b8);
    std::vector<uint8_t> rgba;
    rgba.reserve(std::size_t(width) * height * 4);
    for (uint32_t argb : pixels(width, height, with_alpha))
        rgba.insert(rgba.end(),
                    {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)});
    graphics::TextureLock lock(texture, graphics::lf_discard);
    texture->write(rgba.data(), 0, 0, width * 4, 0, 0, width, height);
    return texture;
}

// One renderable of the user interface: its own material instance over the shared material and
// its own geometry, built once as an atlas rectangle (half a pixel up and left, whole texture).
struct Renderable {
    Renderable(const render_system::MaterialInstance& shared, std::shared_ptr<graphics::BaseTexture> picture,
               graphics::GraphicsDevice* device, float x, float y, float width, float height)
        : instance(shared), geometry(device), x(x), y(y) {
        instance.m_context->textures[0] = std::move(picture);
        geometry.vertices = {{-0.5f, -0.5f, 0, 0xFFFFFFFF, 0, 0},
                             {-0.5f, height - 0.5f, 0, 0xFFFFFFFF, 0, 1},
                             {width - 0.5f, height - 0.5f, 0, 0xFFFFFFFF, 1, 1},
                             {width - 0.5f, -0.5f, 0, 0xFFFFFFFF, 1, 0}};
        geometry.indices = {0, 1, 2, 0, 2, 3};
    }

    render_system::MaterialInstance instance;
    Primitive geometry;
    float x, y;  // window pixels of its origin
};

class PluginFrame {
public:
    explicit PluginFrame(graphics::GraphicsDevice& device, const std::vector<Quad>& quads)
        : m_device(device),
          m_render_context(std::shared_ptr<graphics::GraphicsDevice>(&device, [](auto*) {})) {
        render_system::MaterialInstance shared;
        shared.m_material = render_system::get_material("ui_textured_2d.rm", device.m_index);
        const auto background = texture(device, k_width, k_height, false);
        const auto sprite = texture(device, k_quad_size, k_quad_size, true);
        m_renderables.reserve(quads.size() + 1);
        m_renderables.emplace_back(shared, background, &device, 0.0f, 0.0f, float(k_width), float(k_height));
        for (const Quad& q : quads)
            m_renderables.emplace_back(shared, sprite, &device, q.left, q.top, float(k_quad_size),
                                       float(k_quad_size));
        // The user-interface renderer's projection of the back buffer (row vectors).
        m_projection = mathematics::Matrix4x4<float>::identity();
        m_projection.e11 = 2.0f / k_width;
        m_projection.e22 = -2.0f / k_height;
        m_projection.e41 = -1.0f;
        m_projection.e42 = 1.0f;
    }

    // Returns the seconds spent issuing the frame, from the clear to the end of the scene.
    double draw() {
        const double issued = issue();
        present();
        return issued;
    }

    // The frame into the back buffer, not yet presented; returns the seconds it took.
    double issue() {
        const auto start = Clock::now();
        m_device.clear(graphics::cf_target | graphics::cf_z_buffer, 1.0f, 0);
        m_device.begin_scene();
        m_device.m_in_scene = true;
        render_system::RenderParameters parameters;
        parameters.render_context = &m_render_context;
        parameters.flags = render_system::RenderParameters::k_frame_start;
        parameters.projection = m_projection;
        for (Renderable& r : m_renderables) {
            parameters.world.e41 = r.x;
            parameters.world.e42 = r.y;
            parameters.flags |= render_system::RenderParameters::k_world_changed;
            r.instance.render(parameters, r.geometry);
        }
        m_device.end_scene();
        m_device.m_in_scene = false;
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    void present() {
        m_device.present();
        glFinish();
    }

private:
    graphics::GraphicsDevice& m_device;
    render_system::RenderContext m_render_context;
    mathematics::Matrix4x4<float> m_projection;
    std::vector<Renderable> m_renderables;
};

void measure(benchmark::State& state, PluginFrame& ours, PlainGlFrame& plain,
             const std::vector<Quad>& quads) {
    double ours_seconds = 0, plain_seconds = 0, issuing_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        issuing_seconds += ours.draw();
        const auto middle = Clock::now();
        plain.draw(quads);
        const auto end = Clock::now();
        ours_seconds += std::chrono::duration<double>(middle - start).count();
        plain_seconds += std::chrono::duration<double>(end - middle).count();
    }
    const double frames = double(state.iterations());
    state.counters["ratio"] = ours_seconds / plain_seconds;
    state.counters["plugin_ms_per_frame"] = 1000 * ours_seconds / frames;
    state.counters["plain_gl_ms_per_frame"] = 1000 * plain_seconds / frames;
    state.counters["issue_us_per_draw"] = 1e6 * issuing_seconds / frames / (k_quads + 1);
    state.counters["finish_ms_per_frame"] = 1000 * (ours_seconds - issuing_seconds) / frames;
}

void BM_PluginFrameAgainstPlainOpenGl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("ORV_BIN_DIR", ORV_BENCH_BIN_DIR, 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    const auto quads = quad_positions();
    {
        test::LoadedPlugin plugin("orv_dx_9");
        std::shared_ptr<graphics::GraphicsDevice> device = plugin.create_device(nullptr);
        if (!device) {
            state.SkipWithError("orv_dx_9 does not load");
            return;
        }
        // The program's window, at the back buffer's size (a windowed device takes its client area).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_Window* sdl_window =
            SDL_CreateWindow("plug-in", 0, 0, k_width, k_height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        platform::window::NativeWindow window{sdl_window};
        graphics::GraphicsDeviceParameters parameters;
        parameters.width = k_width;
        parameters.height = k_height;
        parameters.window = reinterpret_cast<graphics::WindowHandle>(&window);
        if (!device->create(parameters)) {
            state.SkipWithError("the plug-in's device cannot be created");
            return;
        }
        {
            Resources resources(std::string(ORV_BENCH_BIN_DIR) + "/data/", *device);
            PluginFrame ours(*device, quads);
            PlainGlFrame plain;
            // Every pixel centre samples a texel centre, so the material's linear filter and the
            // plain program's nearest one give the same picture.
            if (same_first_frame(
                    state, "plugin_frame_bench", [&] { ours.issue(); }, [&] { ours.present(); }, plain,
                    quads))
                measure(state, ours, plain, quads);
        }
        device->release();
        device.reset();
        SDL_DestroyWindow(sdl_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_PluginFrameAgainstPlainOpenGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
