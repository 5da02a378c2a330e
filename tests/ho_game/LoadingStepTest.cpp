// A loading step driven by a test body: when the thread starts, the frame's order, the progress,
// the group, the hand-off on the main thread, the held window close and the joining destructor.
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/ho_game/LoadingScreen.h"
#include "orv/resource_manager/ResourceContextManager.h"

#include <boost/bind/bind.hpp>
#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../base_game/LayerWorld.h"
#include "GameWorld.h"

namespace orv::ho_game {
namespace {

// What a body did, in order, from either thread.
struct Journal {
    void note(const std::string& what) {
        const std::lock_guard lock(m_lock);
        m_entries.push_back(what);
    }
    std::vector<std::string> entries() const {
        const std::lock_guard lock(m_lock);
        return m_entries;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_entries;
};

class LoadingStepTest : public ::testing::Test {
protected:
    // The body: loads the layer file "pause" inside the menus' group "default" and hands off.
    boost::function<void()> body(GameScreen::LoadingEnd end) {
        return [this, end] {
            GameScreen& game = *world.game;
            game.run_loader_body(
                "default", end, [this] { journal.note("prepare"); },
                [this, &game]() -> boost::function<void()> {
                    world.resources.device->clear_log();
                    fetched = base_game::get_level_desc("pause");
                    journal.note("build");
                    return [this, &game] {
                        journal.note(std::this_thread::get_id() == main_thread ? "hand-off on main" : "hand-off elsewhere");
                        game.release_loader_thread();
                    };
                });
            journal.note("body done");
        };
    }
    // Frames until the hand-off ran (or a generous bound).
    void run_until_handed_off() {
        world.frames_until([this] { return !world.game->m_is_loading; });
    }
    std::vector<std::string> device_hooks() const {
        std::vector<std::string> hooks;
        for (const std::string& call : world.resources.device->calls())
            if (call.find("loading(") != std::string::npos)
                hooks.push_back(call);
        return hooks;
    }

    test::GameWorld world;
    Journal journal;
    std::shared_ptr<base_game::LevelDesc> fetched;
    const std::thread::id main_thread = std::this_thread::get_id();
};

TEST_F(LoadingStepTest, TheThreadStartsOnceTheScreenIsShownAndTheHandOffRunsOnceOnTheMainThread) {
    world.game->start_loading_step(body(GameScreen::LoadingEnd::before_group_closes), true);
    ASSERT_TRUE(world.game->m_loading_screen);
    EXPECT_EQ(world.manager->screen_stack().front().screen, world.game->m_loading_screen);
    world.run(0.1f);  // the slide is still running
    EXPECT_FALSE(world.game->m_loader_thread);
    EXPECT_TRUE(journal.entries().empty());

    run_until_handed_off();
    ASSERT_FALSE(world.game->m_is_loading);
    EXPECT_FALSE(world.game->m_loader_thread);
    world.run(0.1f);
    const std::vector<std::string> entries = journal.entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "hand-off on main"), 1);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 2),
              (std::vector<std::string>{"prepare", "build"}));
    EXPECT_EQ(device_hooks(), std::vector<std::string>{"end_loading()"});  // the log was cleared in build
    EXPECT_GT(world.game->m_loading_screen->progress(), 0.0f);

    // The body's fetches belong to the group: unloading it drops them from the cache.
    ASSERT_TRUE(fetched);
    const std::weak_ptr<base_game::LevelDesc> cached = fetched;
    fetched.reset();
    resource_manager::resource_context_manager().unload_group("default");
    EXPECT_TRUE(cached.expired());
}

TEST_F(LoadingStepTest, TheDeviceHooksFrameTheBodyAsItsEndSays) {
    struct Case {
        GameScreen::LoadingEnd end;
        std::vector<std::string> hooks;  // after the build
    };
    const Case cases[] = {{GameScreen::LoadingEnd::before_group_closes, {"end_loading()"}},
                          {GameScreen::LoadingEnd::after_group_closes, {"end_loading()"}},
                          {GameScreen::LoadingEnd::never, {}}};
    for (const Case& c : cases) {
        world.resources.device->clear_log();
        world.game->m_loading_screen = std::make_shared<LoadingScreen>(1024.0f, 768.0f, &world.context);
        std::vector<std::string> before_build;
        world.game->run_loader_body(
            "default", c.end, [] {},
            [&]() -> boost::function<void()> {
                before_build = device_hooks();
                world.resources.device->clear_log();
                return [] {};
            });
        EXPECT_EQ(before_build, std::vector<std::string>{"begin_loading(loading)"});
        EXPECT_EQ(device_hooks(), c.hooks);
    }
    // The closed group keeps its progress function for good; it must not keep the screen, which
    // would then outlive its user-interface context.
    const std::weak_ptr<LoadingScreen> screen = world.game->m_loading_screen;
    world.game->m_loading_screen.reset();
    EXPECT_TRUE(screen.expired());
}

TEST_F(LoadingStepTest, AWindowCloseDuringTheStepWaitsForTheUpdateAfterTheHandOff) {
    world.game->start_loading_step(body(GameScreen::LoadingEnd::before_group_closes), true);
    world.game->on_window_close();
    EXPECT_EQ(world.quits, 0);
    EXPECT_FALSE(world.saved());
    run_until_handed_off();
    EXPECT_EQ(world.quits, 0);  // not in the update that ran the hand-off
    world.run(0.02f);
    EXPECT_EQ(world.quits, 1);
    EXPECT_TRUE(world.saved());
    world.run(0.1f);
    EXPECT_EQ(world.quits, 1);
}

TEST(LoadingStepDestructorTest, TheGameScreenJoinsARunningBodyAndDetachesAReplacedOne) {
    const auto finished = std::make_shared<std::atomic<int>>(0);
    test::LayerWorld world;
    auto game = std::make_unique<GameScreen>(&world.context, 1024.0f, 768.0f);
    game->start_loader_thread([finished] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++*finished;
    });
    // Replaced while it runs: detached, so dropping its handle does not end the process.
    game->start_loader_thread([finished] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        *finished += 10;
    });
    game.reset();
    EXPECT_GE(*finished, 10);
}

}  // namespace
}  // namespace orv::ho_game
