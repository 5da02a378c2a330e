// Start-up of the game: the application object over the build's bin folder (the Direct3D 9
// plug-in, the demo data) with a fresh per-user folder, from construction through init to its
// first presented frame; against the least a hand-written SDL and OpenGL program needs to put
// its first frame on the same kind of window in the same run (video up, window, GL context,
// clear, swap).
// Counters: ratio = our start-up / the plain program's; startup_ms; share_<stage> = the part of
// our start-up that each stage of init took (the first frame is "first_frame"); peak_rss_mb = the
// process's peak resident memory after the runs.
#include "orv/base_game/OptionsFile.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/ho_game_application/WindowApplication.h"
#include "orv/resource_manager/ResourceContextManager.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Our start-up once: seconds in total, and per stage into `stages`.
double start_game(const std::string& user_data, std::map<std::string, double>& stages) {
    const Clock::time_point start = Clock::now();
    Clock::time_point stage_start = start;
    double total = 0;
    {
        orv::ho_game_application::WindowApplication application(
            L"Mara Vesk", 1024, 768, std::string(std::getenv("ORV_BIN_DIR")) + "/", user_data);
        application.m_init_stage_done = [&](const char* stage) {
            stages[stage] += seconds_since(stage_start);
            stage_start = Clock::now();
        };
        if (!application.init())
            return -1;
        application.run_frame();
        stages["first frame"] += seconds_since(stage_start);
        total = seconds_since(start);
    }
    // The next run starts as the program does, with nothing cached.
    orv::base_game::clear_options_files();
    orv::resource_manager::set_resource_context_manager(nullptr);
    orv::file_system::file_system_manager().register_file_system(L"zip", nullptr);
    return total;
}

// The plain program's first frame: seconds.
double start_plain() {
    const Clock::time_point start = Clock::now();
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr)
        return -1;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    const double total = seconds_since(start);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return total;
}

void BM_StartupToFirstFrameAgainstPlainSdl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("ORV_BIN_DIR", ORV_BENCH_BIN_DIR, 0);
    orv::file_system::file_system_manager().register_file_system(
        L"file", std::make_shared<orv::file_system_pc::PCFileSystem>());
    const std::string user_data =
        (std::filesystem::temp_directory_path() / ("orv_startup_bench_" + std::to_string(getpid()))).string();

    std::map<std::string, double> stages;
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(user_data);
        std::filesystem::create_directories(user_data);
        const double game = start_game(user_data, stages);
        const double hand_written = start_plain();
        if (game < 0 || hand_written < 0) {
            state.SkipWithError("the game or the plain program could not open its window");
            break;
        }
        state.SetIterationTime(game);
        ours += game;
        plain += hand_written;
    }
    std::filesystem::remove_all(user_data);
    if (ours <= 0)
        return;
    state.counters["ratio"] = ours / plain;
    state.counters["startup_ms"] = ours * 1000 / static_cast<double>(state.iterations());
    for (const auto& [stage, time] : stages) {
        std::string name = "share_" + stage;
        std::replace(name.begin(), name.end(), ' ', '_');
        state.counters[name] = time / ours;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_StartupToFirstFrameAgainstPlainSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
