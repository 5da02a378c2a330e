#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsResourceContext.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/ProfilesResourceContext.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/ScreensManager.h"
#include "orv/render_system/RenderContext.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "support/AnimationWorld.h"
#include "support/ResourceWorld.h"
#include "support/TempFiles.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "demo_data/BuildDataFolder.h"

namespace orv::test {

// A game screen that counts its saves, and that takes the road to the main menu on entering only
// when asked to: most tests put their own screens over it.
class CountingGameScreen : public ho_game::GameScreen {
public:
    using GameScreen::GameScreen;
    void on_enter(base_game::BaseScreensManager* manager) override {
        if (starts)
            GameScreen::on_enter(manager);
        else
            BaseGameScreen::on_enter(manager);
    }
    void save_binary(boost::archive::binary_oarchive& archive) const override {
        ++saves;
        GameScreen::save_binary(archive);
    }
    mutable int saves = 0;
    bool starts = false;
};

// Music themes that an earlier test of the same process left on the process's one stack (a test
// binary run whole, not case by case under ctest): popped and faded out at once, so that every
// world starts without music, as in a process of its own.
inline void clear_music_themes() {
    base_game::MusicThemeManager& music = base_game::MusicThemeManager::instance();
    while (!music.stack().empty())
        music.pop_theme();
    music.update(60.0f);
}

// The application's screen tree over the build's data: the root, a window control and the
// "scaled" control holding the slide control and the screens manager, whose first screen is the
// game screen; profiles in a per-user folder of the test, with the player "Ann" current unless
// `with_player` is false. With `starts` the game screen starts the game as the program does.
struct GameWorld {
    explicit GameWorld(bool starts = false, bool with_player = true) {
        clear_music_themes();
        paths_for_profiles();
        auto window = std::make_shared<user_interface::BaseControl>("window", &context);
        context.root()->add_child(window);
        scaled = std::make_shared<user_interface::BaseControl>("scaled", &context);
        scaled->set_size(1024, 768);
        window->add_child(scaled);
        game = std::make_shared<CountingGameScreen>(&context, 1024.0f, 768.0f);
        game->m_quit_hook = [this] { ++quits; };
        game->starts = starts;
        base_game::set_profiles_manager_provider(game.get());
        if (with_player)
            base_game::profiles_manager_provider()->profiles_manager()->add_profile(L"Ann");
        manager = std::make_shared<ho_game::ScreensManager>(&context, game, "");
        manager->set_size(1024, 768);
        manager->on_enter();
        scaled->add_child(manager);
    }
    ~GameWorld() {
        context.root()->remove_all_children();
        base_game::set_profiles_manager_provider(nullptr);
    }

    // Frames of 1/50 s for `seconds`.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f)
            context.root()->update(0.02f);
    }

    // Frames of 1/50 s until `done()` holds, asked before each; false when it never does. The
    // frames run while a loader thread works are not counted: each gives the thread a little time,
    // and a busy machine builds slowly, so only a step that never ends gives up (after minutes).
    // `frame_limit` bounds the other frames; `after_frame` runs after each frame.
    template <class Done>
    bool frames_until(Done done, int frame_limit = 3000, const std::function<void()>& after_frame = {}) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        for (int frame = 0; frame < frame_limit && std::chrono::steady_clock::now() < give_up;) {
            if (done())
                return true;
            context.root()->update(0.02f);
            if (after_frame)
                after_frame();
            if (game->m_is_loading || game->m_loader_thread)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            else
                ++frame;
        }
        return done();
    }

    bool saved() const { return std::filesystem::exists(user + "default.pm"); }

    // Options read and written as in the program: the per-user folder of the test, with the
    // defaults in an empty program folder beside it. The options stay cached for the process:
    // the caller clears them (base_game::clear_options_files) when it is done.
    void use_options_folders() {
        const std::string program = user + "../program/";
        std::filesystem::create_directories(program);
        auto url = [](const std::string& path) { return L"file://" + std::wstring(path.begin(), path.end()); };
        resources.paths().set_root(base_game::rt_options_id(), url(user));
        resources.paths().set_root(base_game::rt_default_options_id(), url(program));
        resources.manager().register_context(
            base_game::rt_options_id(),
            std::make_shared<base_game::OptionsResourceContext>(
                std::make_shared<resource_manager::GameResourceStreamManager>(&resources.paths())));
    }

    ResourceWorld resources{build_data_folder()};
    NotingSoundDevice sound;
    std::string user = temp_folder() + "user/";
    std::shared_ptr<render_system::RenderContext> render_context = std::make_shared<render_system::RenderContext>(
        std::shared_ptr<graphics::GraphicsDevice>(resources.device.get(), [](graphics::GraphicsDevice*) {}));
    user_interface::UserInterfaceContext context{render_context};
    std::shared_ptr<user_interface::BaseControl> scaled;
    std::shared_ptr<CountingGameScreen> game;
    std::shared_ptr<ho_game::ScreensManager> manager;
    int quits = 0;

private:
    void paths_for_profiles() {
        std::filesystem::create_directories(user);
        const std::wstring root = L"file://" + std::wstring(user.begin(), user.end());
        resources.paths().set_root(base_game::rt_profile_id(), root);
        resources.paths().set_root(base_game::rt_profiles_manager_id(), root);
        auto profiles = std::make_shared<base_game::ProfilesResourceContext>(
            std::make_shared<resource_manager::GameResourceStreamManager>(&resources.paths()));
        resources.manager().register_context(base_game::rt_profile_id(), profiles);
        resources.manager().register_context(base_game::rt_profiles_manager_id(), profiles);
    }
};

}  // namespace orv::test
