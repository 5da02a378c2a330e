// The intro over the build's "intro_new": the frames chaining to the end, a skip that stops the
// frame on screen, what does not end it, one finished call however it ends, and its music.
#include "orv/ho_game/IntroScreen.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/SimpleMusicTheme.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/user_interface/Message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"

namespace orv::ho_game {
namespace {

constexpr float k_frame = 0.02f;
constexpr int k_frame_limit = 2000;  // 40 s of updates: far more than the five frames take

// An intro standing alone (its own updates drive it), shown once.
struct Intro {
    Intro() {
        screen = std::make_shared<IntroScreen>(1024.0f, 768.0f, &world.context);
        screen->finished_callback = [this] { ++finished; };
        screen->finish_showing();
    }
    // The number of the frame that plays now, 0 for none.
    int frame() const {
        for (int n = 1; n <= 5; ++n)
            if (screen->current_frame() == screen->find_animation("intro_new_" + std::to_string(n)).get())
                return n;
        return 0;
    }
    // Updates until `done`, or the limit.
    template <class Done>
    void run_until(Done done) {
        for (int i = 0; i < k_frame_limit && !done(); ++i)
            screen->update(k_frame);
    }
    void message(user_interface::MessageType code) {
        user_interface::Message m;
        m.code = code;
        screen->on_cursor_message(m, 0);
    }

    test::GameWorld world;
    std::shared_ptr<IntroScreen> screen;
    int finished = 0;
};

TEST(IntroScreenTest, FramesPlayOneAfterTheOtherToTheEndAndEscapeOrARightClickDoNotCut) {
    Intro intro;
    intro.screen->on_command(user_interface::Message{user_interface::mt_escape});
    intro.message(user_interface::mt_right_button_up);  // no cheat mode
    std::vector<int> frames;
    intro.run_until([&] {
        if (frames.empty() || frames.back() != intro.frame())
            frames.push_back(intro.frame());
        return intro.finished > 0;
    });
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(intro.finished, 1);
    EXPECT_TRUE(intro.screen->m_animation_instance->playing);  // the background loops on
}

TEST(IntroScreenTest, ASkipInFrameThreeStopsItWhereItStandsAndFrameFourNeverStarts) {
    Intro intro;
    // Frame 3 also shows a copy of the scene's lamp.
    bool has_copy = false;
    for (const auto& child : intro.screen->children())
        has_copy = has_copy || child->m_name == "lamp$1";
    EXPECT_TRUE(has_copy);
    intro.run_until([&] { return intro.frame() == 3 && intro.screen->current_frame()->time > 0.5f; });
    ASSERT_EQ(intro.frame(), 3);
    intro.screen->finish();
    intro.screen->update(k_frame);
    EXPECT_EQ(intro.finished, 1);
    const float stopped_at = intro.screen->current_frame()->time;
    EXPECT_FALSE(intro.screen->current_frame()->playing);
    for (int i = 0; i < 300; ++i)
        intro.screen->update(k_frame);
    EXPECT_EQ(intro.frame(), 3);
    EXPECT_EQ(intro.screen->current_frame()->time, stopped_at);
    EXPECT_FALSE(intro.screen->find_animation("intro_new_4")->playing);
    EXPECT_EQ(intro.finished, 1);
}

TEST(IntroScreenTest, ASkipInTheUpdateWhereTheLastFrameEndsCallsBackOnce) {
    Intro intro;
    intro.run_until([&] {
        const auto last = intro.screen->find_animation("intro_new_5");
        return intro.frame() == 5 && last->time + k_frame >= last->animation->length();
    });
    ASSERT_EQ(intro.frame(), 5);
    intro.screen->finish();      // the skip button
    intro.screen->update(k_frame);  // the frame ends too: a second finish
    for (int i = 0; i < 10; ++i)
        intro.screen->update(k_frame);
    EXPECT_EQ(intro.finished, 1);
}

TEST(IntroScreenTest, InCheatModeARightButtonReleaseEndsTheIntro) {
    Intro intro;
    application::cheat_mode = true;
    intro.message(user_interface::mt_right_button_up);
    intro.screen->update(k_frame);
    application::cheat_mode = false;
    EXPECT_EQ(intro.finished, 1);
}

TEST(IntroScreenTest, ItsMusicIsPushedOnceWhenShownAndPoppedWhenItLeaves) {
    base_game::MusicThemeManager& music = base_game::MusicThemeManager::instance();
    Intro intro;  // shown once
    const auto stack = music.stack();
    ASSERT_EQ(stack.size(), 1u);
    const auto theme = std::dynamic_pointer_cast<base_game::SimpleMusicTheme>(stack.back());
    ASSERT_TRUE(theme && theme->sound());
    EXPECT_EQ(theme->sound()->resource_id().name(), "intro_1_1_pre.ogg");
    intro.screen->on_deactivate();
    EXPECT_TRUE(music.stack().empty());
    music.stop();
}

}  // namespace
}  // namespace orv::ho_game
