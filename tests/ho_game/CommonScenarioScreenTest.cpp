// The cutscene screen over the build's "cutscene1" and "cutscene10": how each kind of record
// ends (by itself, through the continue button, after a second scene), what it leaves behind
// (journal entry, music, resource group), and the ways to end it early, each counted once.
#include "orv/ho_game/CommonScenarioScreen.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/PairMusicTheme.h"
#include "orv/user_interface/Message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenInput.h"

namespace orv::ho_game {
namespace {

constexpr float k_frame = 0.02f;
constexpr int k_frame_limit = 1000;  // 20 s: far longer than any demo cutscene

const ScenarioDesc k_street("cutscene1", "cutscene1", false, "street_0.ogg", "cutscene_1.ogg", "belcaro");
const ScenarioDesc k_two_scenes("cutscene10", "cutscene10_en", "cutscene10_1", "cutscene10_1", "forest_0.ogg",
                                "cutscene_0.ogg", "england");

// A cutscene pushed over the game screen with a fade, its end counted.
struct Cutscene {
    explicit Cutscene(const ScenarioDesc& record) {
        world.context.root()->set_size(1024, 768);
        world.context.root()->children().front()->set_size(1024, 768);
        screen = std::make_shared<CommonScenarioScreen>(&world.context, record.layer, world.game.get(), record,
                                                        [this] { ++finished; });
        world.manager->push_screen(screen, base_game::sat_fade, false);
    }
    ~Cutscene() {
        base_game::MusicThemeManager::instance().stop();
        application::cheat_mode = false;
    }
    template <class Done>
    void run_until(Done done) {
        for (int i = 0; i < k_frame_limit && !done(); ++i)
            world.context.root()->update(k_frame);
    }
    // Until the transition has ended and the update after it has started the first animation.
    void shown() {
        run_until([this] { return screen->m_enabled; });
        world.context.root()->update(k_frame);
    }
    static bool all_visible(const std::shared_ptr<base_game::LayeredControls>& layer, bool visible) {
        for (const auto& control : layer->controls)
            if (control->m_visible != visible)
                return false;
        return true;
    }

    test::GameWorld world;
    std::shared_ptr<CommonScenarioScreen> screen;
    int finished = 0;
};

TEST(CommonScenarioScreenTest, ARecordThatDoesNotWaitEndsByItselfAtDefaultEndWithTheSkipShownUntilThen) {
    Cutscene cutscene(k_street);
    EXPECT_FALSE(cutscene.screen->continue_layer());
    EXPECT_EQ(cutscene.screen->children().back()->m_name, "black_panel");  // over everything
    const auto first = cutscene.screen->find_animation("cutscene1");
    cutscene.shown();
    EXPECT_TRUE(first->playing);
    cutscene.run_until([&] { return cutscene.finished > 0; });
    EXPECT_EQ(cutscene.finished, 1);
    EXPECT_TRUE(Cutscene::all_visible(cutscene.screen->skip_layer(), true));
    // Ended at the marker, short of the animation's own end.
    EXPECT_FLOAT_EQ(first->time, first->animation->marker_time("default_end"));
    EXPECT_LT(first->time, first->animation->length());
    // The black panel comes back over the scene.
    const auto fade = cutscene.screen->find_animation("fade");
    EXPECT_TRUE(fade->reverse);
    EXPECT_TRUE(fade->playing);
}

TEST(CommonScenarioScreenTest, TwoScenesSwapAtTheFirstEndThenTheContinueButtonReplacesTheSkip) {
    Cutscene cutscene(k_two_scenes);
    const auto& first = cutscene.screen->first_scene();
    const auto& second = cutscene.screen->second_scene();
    ASSERT_TRUE(second);
    const auto first_animation = cutscene.screen->find_animation("cutscene10_en");
    const auto second_animation = cutscene.screen->find_animation("cutscene10_1");
    EXPECT_TRUE(Cutscene::all_visible(second, false));
    EXPECT_TRUE(Cutscene::all_visible(cutscene.screen->continue_layer(), false));
    cutscene.shown();
    cutscene.run_until([&] { return !first_animation->playing; });
    cutscene.world.context.root()->update(k_frame);
    EXPECT_TRUE(Cutscene::all_visible(first, false));
    EXPECT_TRUE(second->find_control("background")->m_visible);
    EXPECT_TRUE(second_animation->playing);
    EXPECT_TRUE(Cutscene::all_visible(cutscene.screen->skip_layer(), true));

    cutscene.run_until([&] { return !second_animation->playing; });
    EXPECT_TRUE(Cutscene::all_visible(cutscene.screen->continue_layer(), true));
    EXPECT_TRUE(Cutscene::all_visible(cutscene.screen->skip_layer(), false));
    cutscene.run_until([] { return false; });  // it waits for the player
    EXPECT_EQ(cutscene.finished, 0);
    test::click(cutscene.world, 890, 715);  // "continue -n"
    EXPECT_EQ(cutscene.finished, 1);
}

TEST(CommonScenarioScreenTest, TheJournalEntryComesWithTheSceneEvenWhenSkippedAtOnce) {
    Cutscene cutscene(k_street);
    const auto& journal = cutscene.world.game->m_journal_entries;
    EXPECT_EQ(journal, std::vector<std::string>{"belcaro"});
    EXPECT_EQ(cutscene.world.game->m_active_journal_entry, "belcaro");
    cutscene.shown();
    test::click(cutscene.world, 890, 715);  // "skip_it -n"
    EXPECT_EQ(cutscene.finished, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"belcaro"});
}

TEST(CommonScenarioScreenTest, EscapeEndsItOnlyOnceShownAndEveryWayToEndItCallsBackOnce) {
    Cutscene cutscene(k_street);
    user_interface::Message escape;
    escape.code = user_interface::mt_escape;
    cutscene.screen->on_command(escape);  // the transition into it still runs
    EXPECT_EQ(cutscene.finished, 0);
    cutscene.shown();
    cutscene.screen->on_command(escape);
    EXPECT_EQ(cutscene.finished, 1);
    // The screen is still there while the next one comes: the skip button, a cheat click and the
    // animation's end reach it too, and must not switch screens a second time.
    application::cheat_mode = true;
    test::click(cutscene.world, 890, 715);
    test::send(cutscene.world, user_interface::mt_right_button_down, 500, 300);
    cutscene.screen->find_animation("cutscene1")->playing = true;
    cutscene.run_until([] { return false; });
    EXPECT_EQ(cutscene.finished, 1);
}

TEST(CommonScenarioScreenTest, InCheatModeARightButtonPressEndsIt) {
    Cutscene cutscene(k_street);
    cutscene.shown();
    application::cheat_mode = true;
    test::send(cutscene.world, user_interface::mt_right_button_down, 500, 300);
    EXPECT_EQ(cutscene.finished, 1);
}

TEST(CommonScenarioScreenTest, TheMusicPairIsPushedOnlyWithALocationAndPoppedWhenItLeaves) {
    base_game::MusicThemeManager& music = base_game::MusicThemeManager::instance();
    {
        Cutscene cutscene(k_street);
        ASSERT_EQ(music.stack().size(), 1u);
        EXPECT_TRUE(std::dynamic_pointer_cast<base_game::PairMusicTheme>(music.stack().back()));
        cutscene.shown();
        cutscene.world.manager->pop_screen();
        EXPECT_TRUE(music.stack().empty());
    }
    ScenarioDesc silent = k_street;
    silent.location_music.clear();  // the cutscene's own music alone is not played
    Cutscene cutscene(silent);
    EXPECT_TRUE(music.stack().empty());
    cutscene.shown();
    cutscene.world.manager->pop_screen();
    EXPECT_TRUE(music.stack().empty());
}

TEST(CommonScenarioScreenTest, ItsResourceGroupIsUnloadedWhenTheScreenGoes) {
    Cutscene cutscene(k_street);
    EXPECT_EQ(cutscene.world.resources.manager().closed_groups().back().name, "cutscene1");
    // Cached through the cutscene's group: only an unload lets it go.
    const std::weak_ptr<base_game::LevelDesc> scene = base_game::get_level_desc("cutscene1");
    cutscene.shown();
    cutscene.world.manager->pop_screen();
    cutscene.run_until([&] { return cutscene.world.manager->children().size() == 1; });
    EXPECT_FALSE(scene.expired());  // the screen lives on in the test, and its group with it
    cutscene.screen.reset();
    EXPECT_TRUE(scene.expired());
}

}  // namespace
}  // namespace orv::ho_game
