// Building the generic hidden-object scene with cold caches (its layer file, every layer's
// texture on the Direct3D 9 plug-in's device and its selection mask, and the controls) against
// the least a hand-written program does for the same pictures: libpng decoding each PNG and the
// mask bitmaps copied out of their files, read from the same archive.
// Counters: BM_GenericSceneBuildAgainstPlainLibpng ratio = our build time / the plain program's
// (goal 1.3); BM_GenericScenePeakMemoryAgainstDecodedBytes ratio = the peak resident memory the
// first build adds / the decoded bytes of its pictures and masks (goal 2).
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system/Url.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceParameters.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "platform/window/NativeWindow.h"

#include "support/LoadedPlugin.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "demo_data/HiddenObjectScenes.h"
#include "demo_data/LayerFiles.h"
#include "demo_resources.h"
#include "plain_png.h"

namespace {

using namespace orv;
using Clock = std::chrono::steady_clock;

std::string data_folder() {
    return std::string(ORV_BENCH_BIN_DIR) + "/data/";
}

// The archives mounted and every resource context new, so that nothing is cached yet.
struct ColdResources : bench_resources::DemoResources {
    explicit ColdResources(graphics::GraphicsDevice& device) : DemoResources(data_folder(), device) {}
};

// Our build: the layer file and its controls under a plane, as the level's scene step makes them.
double build_scene(graphics::GraphicsDevice& device) {
    ColdResources resources(device);
    user_interface::UserInterfaceContext context(std::make_shared<render_system::RenderContext>(
        std::shared_ptr<graphics::GraphicsDevice>(&device, [](graphics::GraphicsDevice*) {})));
    const auto start = Clock::now();
    user_interface::BaseControl plane("background plane", &context);
    base_game::LayeredControls layers(&context, &plane,
                                      base_game::get_level_desc(demo_data::generic_scene().name));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(layers.controls.data());
    return seconds;
}

std::string read_entry(const std::string& path) {
    const std::wstring url = L"zip://en/textures/" + std::wstring(path.begin(), path.end());
    const std::shared_ptr<std::istream> in = file_system::file_system_manager().open_input_stream(file_system::Url(url));
    return in ? std::string(std::istreambuf_iterator<char>(*in), {}) : std::string();
}

// The plain program: every picture decoded, every mask's bitmap taken out of its file. Returns
// the seconds; `decoded` gets the bytes it holds at the end.
double decode_plainly(graphics::GraphicsDevice& device, std::size_t& decoded) {
    ColdResources resources(device);
    const demo_data::HOSceneArt& scene = demo_data::generic_scene();
    const auto start = Clock::now();
    std::vector<std::vector<uint8_t>> kept;
    decoded = 0;
    for (const demo_data::SceneObject& object : scene.objects) {
        kept.push_back(bench_png::plain_png_decode(read_entry(demo_data::layer_texture_name(scene.name, object.name))));
        const std::string mask = read_entry(demo_data::layer_mask_name(scene.name, object.name));
        constexpr std::size_t k_mask_header = 5;  // flag byte, 16-bit width and height
        kept.emplace_back(mask.size() > k_mask_header ? mask.begin() + k_mask_header : mask.end(), mask.end());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& bytes : kept)
        decoded += bytes.size();
    return seconds;
}

// Runs `body` with the Direct3D 9 plug-in's device on a hidden offscreen window.
void with_device(benchmark::State& state, const std::function<void(graphics::GraphicsDevice&)>& body) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("ORV_BIN_DIR", ORV_BENCH_BIN_DIR, 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    {
        test::LoadedPlugin plugin("orv_dx_9");
        std::shared_ptr<graphics::GraphicsDevice> device = plugin.create_device(nullptr);
        SDL_Window* sdl_window = SDL_CreateWindow("level", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        platform::window::NativeWindow window{sdl_window};
        graphics::GraphicsDeviceParameters parameters;
        parameters.width = 1024;
        parameters.height = 768;
        parameters.window = reinterpret_cast<graphics::WindowHandle>(&window);
        if (!device || !device->create(parameters))
            state.SkipWithError("the Direct3D 9 plug-in's device cannot be created");
        else
            body(*device);
        if (device)
            device->release();
        device.reset();
        SDL_DestroyWindow(sdl_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

long peak_resident_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// First, while the process is still small: the peak the first build adds.
void BM_GenericScenePeakMemoryAgainstDecodedBytes(benchmark::State& state) {
    with_device(state, [&](graphics::GraphicsDevice& device) {
        double added = 0;
        std::size_t decoded = 0;
        for (auto _ : state) {
            const long before = peak_resident_kb();
            state.SetIterationTime(build_scene(device));
            added = static_cast<double>(peak_resident_kb() - before) * 1024.0;
            decode_plainly(device, decoded);
        }
        state.counters["ratio"] = added / static_cast<double>(decoded);
        state.counters["decoded_mb"] = static_cast<double>(decoded) / (1024.0 * 1024.0);
    });
}

void BM_GenericSceneBuildAgainstPlainLibpng(benchmark::State& state) {
    with_device(state, [&](graphics::GraphicsDevice& device) {
        double ours = 0;
        double plain = 0;
        std::size_t decoded = 0;
        for (auto _ : state) {
            const double built = build_scene(device);
            state.SetIterationTime(built);
            ours += built;
            plain += decode_plainly(device, decoded);
        }
        state.counters["ratio"] = ours / plain;
    });
}

BENCHMARK(BM_GenericScenePeakMemoryAgainstDecodedBytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GenericSceneBuildAgainstPlainLibpng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
