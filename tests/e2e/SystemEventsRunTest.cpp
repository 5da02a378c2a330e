// The real program meets damaged data, a system's request to end and a lost display, as a player's
// machine may: it tells what is wrong, saves what it has, and ends without a crash.
//
// Start-up over a damaged copy of the demo data runs the program as its own process, once a case:
// the exit status shows a crash as a signal, and a crash dump would land in its working folder.
// The signals and the lost display are played in this process through the program's own entry.
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Profile.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game_application/WindowApplication.h"

#include "platform/window/Window.h"

#include "support/ChildProcess.h"
#include "support/LoadedPlugin.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "PlayedRun.h"
#include "ProgramProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orv::test::e2e;

constexpr const char* k_user_path = "xdg/Nimbrel/MaraVesk_CloisterRiddle_1_0_0/";

// A returning player's options: music, sounds, cursors and window as the player set them, none at
// the program's default, with every other key the start-up reads, in the order and form the
// program writes them. A save of these options gives these bytes again.
constexpr const char* k_player_options =
    "game.need_splash=true\n"
    "graphics.fullscreen=false\n"
    "locale.dictionary=resources.dictionary\n"
    "sound.music_volume=0.5\n"
    "sound.sfx_volume=0.75\n"
    "system.custom_cursors=false\n";

// A chapter clock set just before the save under test: no run reaches it by itself, so a profile
// that holds it was written by that save.
constexpr float k_clock_set = 1234.5f;

// A program folder of its own for one case: the program itself copied (its folder is where it
// looks for everything), the rest linked to the build's, and the "data" folder's entries linked
// one by one so that a case can put a damaged file in place of one.
std::string program_copy(const std::string& folder) {
    const std::string bin = orv::test::plugin_folder();
    const std::string program = folder + "program/";
    fs::create_directories(program + "data");
    for (const auto& entry : fs::directory_iterator(bin)) {
        const std::string name = entry.path().filename().string();
        if (name == "mara_vesk")
            fs::copy_file(entry.path(), program + name);
        else if (name != "data")
            fs::create_symlink(fs::canonical(entry.path()), program + name);
    }
    for (const auto& entry : fs::directory_iterator(bin + "data"))
        fs::create_symlink(fs::canonical(entry.path()), program + "data/" + entry.path().filename().string());
    return program;
}

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts a file of `bytes` in place of the link `path`.
void replace(const fs::path& path, const std::string& bytes) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
}

// What a case does to the data folder of a program copy.
using Damage = std::function<void(const fs::path& data)>;

Damage cut(const std::string& name) {
    return [name](const fs::path& data) {
        const std::string bytes = read_bytes(data / name);
        replace(data / name, bytes.substr(0, bytes.size() / 2));
    };
}

// The first bytes inverted: the archive's first entry and its header.
Damage flipped(const std::string& name) {
    return [name](const fs::path& data) {
        std::string bytes = read_bytes(data / name);
        for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 64); ++i)
            bytes[i] = static_cast<char>(~bytes[i]);
        replace(data / name, bytes);
    };
}

Damage emptied(const std::string& name) {
    return [name](const fs::path& data) { replace(data / name, ""); };
}

Damage removed(const std::string& name) {
    return [name](const fs::path& data) { fs::remove(data / name); };
}

// A file of random bytes, far longer than an archive's end record, named as an archive.
void stray_archive(const fs::path& data) {
    std::mt19937 random(7);
    std::string bytes(4096, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    replace(data / "junk.bzs", bytes);
}

// The middle of the index file inverted: no longer the XML it was.
void flipped_index(const fs::path& data) {
    std::string bytes = read_bytes(data / "engine.bzs.cache");
    for (std::size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    replace(data / "engine.bzs.cache", bytes);
}

// Every loose animation cut to its first half, the menus' among them.
void cut_animations(const fs::path& data) {
    const fs::path folder = data / "animations";
    const fs::path original = fs::read_symlink(folder);
    fs::remove(folder);
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(original)) {
        const std::string bytes = read_bytes(entry.path());
        std::ofstream(folder / entry.path().filename(), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
}

struct Spawned {
    pid_t pid = 0;
    std::string error_path;  // the program's standard error
};

// Starts the program of `program_folder` headless in `folder`, with its per-user folder there.
Spawned spawn_program(const std::string& program_folder, const std::string& folder) {
    std::vector<std::string> variables = program_environment(folder);
    std::vector<char*> envp = environment_pointers(variables);

    Spawned spawned;
    spawned.error_path = folder + "stderr.txt";
    std::string program = program_folder + "mara_vesk";
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, spawned.error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The working folder is the case's: a crash dump would land there.
    const auto previous = fs::current_path();
    fs::current_path(folder);
    const int failed = posix_spawn(&spawned.pid, program.c_str(), &actions, nullptr, argv, envp.data());
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(failed, 0) << program;
    return spawned;
}

std::string describe(int status) {
    if (status == -1)
        return "still running, killed";
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

TEST(SystemEventsRunTest, DamagedDataAtStartUpIsNamedAndEndsTheRunWithOneAndNoCrash) {
    struct Case {
        std::string what;
        Damage damage;
        std::string named;  // in the program's message; empty: the program runs on
    };
    std::vector<Case> cases;
    for (const char* archive : {"en.bzs", "engine.bzs", "sounds.bzs", "fonts.bzs"}) {
        const std::string name = archive;
        cases.push_back({"cut " + name, cut(name), name});
        // The index of "engine.bzs" is read in place of its directory: the damage is met in the
        // first entry, the effect of the fonts.
        cases.push_back({"flipped " + name, flipped(name), name == "engine.bzs" ? "effects/default_font.fx" : name});
        cases.push_back({"emptied " + name, emptied(name), name});
        cases.push_back({"removed " + name, removed(name), name});
    }
    cases.push_back({"cut animations", cut_animations, "/animations/"});
    // Neither stops the game: the stray file is passed over, the index for its archive.
    cases.push_back({"stray junk.bzs", stray_archive, ""});
    cases.push_back({"flipped index", flipped_index, ""});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = orv::test::temp_folder() + std::to_string(&c - cases.data()) + "/";
        fs::create_directories(folder);
        const std::string program = program_copy(folder);
        c.damage(program + "data");
        // A returning player's options, which must come through whatever happens: written after
        // the program's default options, which would otherwise take their place.
        const std::string user = folder + k_user_path;
        fs::create_directories(user);
        replace(user + "config.dat", k_player_options);
        fs::last_write_time(user + "config.dat", fs::last_write_time(program + "config.dat") + 1h);

        const Spawned run = spawn_program(program, folder);
        if (!c.named.empty()) {
            const int status = wait_for(run.pid, 180s);
            const std::string error = read_bytes(run.error_path);
            EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 1) << describe(status) << "\n" << error;
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
            EXPECT_NE(error.find("reinstall the game"), std::string::npos) << error;
        } else {
            // Once the window is there (the program then takes the signal as a close), given time
            // to load the menus: a close during their loading waits for its end.
            const auto deadline = std::chrono::steady_clock::now() + 120s;
            while (thread_count(run.pid) <= 1 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(20ms);
            std::this_thread::sleep_for(3s);
            kill(run.pid, SIGTERM);
            const int status = wait_for(run.pid, 180s);
            const std::string error = read_bytes(run.error_path);
            EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status) << "\n" << error;
            if (c.what == "stray junk.bzs") {
                EXPECT_NE(error.find("junk.bzs is not an archive: skipped"), std::string::npos) << error;
            }
        }
        EXPECT_FALSE(fs::exists(folder + "minidump.dmp"));
        EXPECT_EQ(read_bytes(user + "config.dat"), k_player_options);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}

// The road to the quit question over the main menu, where `at_question` happens.
std::vector<Stage> quit_question_road(uint32_t window, std::function<void(WindowApplication&)> at_question) {
    std::vector<Stage> road = new_player_stages(window, {});
    road.back().act = [](WindowApplication& app) { return click_on(app, "quit_game -n"); };
    Stage question{"question", "Yes No Cancel Dialog", {}, {}, {}};
    question.check = std::move(at_question);
    road.push_back(std::move(question));
    return road;
}

// The chapter clock of the saved game in the profile file at `path`.
float saved_clock(const std::string& path) {
    orv::ho_game::GameScreen reader(nullptr, WindowApplication::k_design_width,
                                    WindowApplication::k_design_height);
    orv::base_game::Profile profile(L"", &reader);
    std::ifstream in(path, std::ios::binary);
    profile.load(in);
    EXPECT_FALSE(profile.load_failed()) << path;
    return reader.m_timer;
}

// What a run left in the per-user folder: the options, the players list naming "Ann", and her
// profile with the clock set just before the save under test.
void expect_saved(const std::string& user) {
    EXPECT_TRUE(fs::exists(user + "config.dat"));
    std::string listed = read_bytes(user + "default.pm");
    std::erase(listed, '\0');
    EXPECT_NE(listed.find("Ann"), std::string::npos) << listed;
    ASSERT_TRUE(fs::exists(user + "profile_0.profile"));
    EXPECT_EQ(saved_clock(user + "profile_0.profile"), k_clock_set);
}

class SignalRunTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalRunTest, WithTheQuitQuestionOpenTheProgramSavesAndEndsWithZero) {
    const int signal = GetParam();
    const std::string folder = orv::test::temp_folder();
    const std::string output = fs::current_path().string() + "/signal_run_" + std::to_string(signal) + "/";
    fs::create_directories(output);
    Player player(output, [signal](uint32_t window) {
        return quit_question_road(window, [signal](WindowApplication& app) {
            app.m_game_screen->m_timer = k_clock_set;
            std::raise(signal);
        });
    });
    const RunResult run = play_program(orv::test::plugin_folder(), folder + "xdg", player, {});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(player.finished()) << "waiting for " << player.waiting_for();
    expect_saved(folder + k_user_path);
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, SignalRunTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "Sigterm" : "Sighup"; });

// SDL's windows, with a display that can be taken away: once `gone`, the next look at the events
// finds the connection broken, as Xlib does when the X server ends.
class LosingBackend final : public platform::window::Backend {
public:
    bool create(platform::window::NativeWindow& window, const std::string& title, int x, int y, int width,
                int height) override {
        return sdl->create(window, title, x, y, width, height);
    }
    void free(platform::window::NativeWindow& window) override {
        ADD_FAILURE() << "a window was freed on a lost display";
        sdl->free(window);
    }
    void show(platform::window::NativeWindow& window, int command) override { sdl->show(window, command); }
    void raise(platform::window::NativeWindow& window) override { sdl->raise(window); }
    void move(platform::window::NativeWindow& window, int x, int y, int width, int height) override {
        sdl->move(window, x, y, width, height);
    }
    void apply_style(platform::window::NativeWindow& window) override { sdl->apply_style(window); }
    void poll(std::vector<platform::window::MSG>& messages) override {
        if (gone)
            platform::window::display_lost();
        sdl->poll(messages);
    }
    bool key_down(int virtual_key) override { return sdl->key_down(virtual_key); }
    platform::window::HKL keyboard_layout() override { return sdl->keyboard_layout(); }
    platform::window::UINT ansi_code_page() override { return sdl->ansi_code_page(); }

    std::shared_ptr<platform::window::Backend> sdl;  // the real one it stands in front of
    bool gone = false;
};

TEST(DisplayLossRunTest, ALostDisplaySavesTheOptionsPlayersAndProfileAndEndsWithoutTouchingIt) {
    const std::string folder = orv::test::temp_folder();
    const std::string output = fs::current_path().string() + "/display_loss/";
    fs::create_directories(output);
    // The program ends inside the run: it is played in a child process, whose working folder is
    // where a crash would write its dump.
    const int status = orv::test::run_in_child([&] {
        fs::current_path(folder);
        const auto backend = std::make_shared<LosingBackend>();
        backend->sdl = platform::window::set_backend(backend);
        Player player(output, [&](uint32_t window) {
            return quit_question_road(window, [&](WindowApplication& app) {
                // Changes the player made, which only the saves of the lost display keep.
                orv::base_game::get_options_file("config").get_float_parameter("sound.music_volume", 1.0f)->value = 0.25f;
                app.m_game_screen->m_timer = k_clock_set;
                backend->gone = true;
            });
        });
        play_program(orv::test::plugin_folder(), folder + "xdg", player, {});
        return 2;  // the run must not come back
    });
    EXPECT_EQ(status, 1);
    const std::string user = folder + k_user_path;
    expect_saved(user);
    EXPECT_NE(read_bytes(user + "config.dat").find("0.25"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder + "minidump.dmp"));
}

}  // namespace
