// The level screens over the build's data: the level menu "level_menu" with its clock, hint and
// skip buttons, the option keys of the recharge times, the saved level state, and the three ends
// of a level (completed, time up, skipped) as the game screen sees them.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/ho_game/BaseGameLevelScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/OptionsScreen.h"
#include "orv/ho_game/PauseScreen.h"
#include "orv/ho_game/TimeIsUpScreen.h"
#include "orv/ho_game/TutorialPromtDialogScreen.h"
#include "orv/user_interface/CursorManager.h"

#include "platform/cursors/Cursors.h"
#include "platform/cursors/RecordingBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LevelRig.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;

// A level as the level classes write them: music and saved state in its build, a hint answer
// and a help flag the test sets.
class TestLevel : public SimpleGameLevelScreen {
public:
    // The level name is fixed to "test_level", so this class's option keys read "<level
    // id>_test_level" and its saved states are rooted at "test_level". A `default_skip_time` of 0
    // makes a level without a skip button.
    TestLevel(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game,
              float default_skip_time = 60.0f, const std::string& music = "")
        : SimpleGameLevelScreen(context, level_id, "test_level", game, default_skip_time), m_music(music) {}

    // The base class builds first and the saved state is applied on top of it. `state` may be
    // null, and `load_state` then leaves the timers at their defaults.
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override {
        music_name = m_music;
        SimpleGameLevelScreen::build_scene(state);
        load_state(state);
    }
    // False means there was nothing to hint at: `use_hint` then keeps the charge and plays no
    // sound. True lets the hint be spent.
    bool show_hint() override { return hint_answer; }
    void show_help() override { help_shown = true; }

    bool hint_answer = true;
    bool help_shown = false;

private:
    std::string m_music;
};

// Gives false both for a hidden control and for a name the menu doesn't have. It reads the
// control's own flag and not those of its parents.
bool menu_visible(const SimpleGameLevelScreen& level, const std::string& name) {
    const auto control = level.level_menu->find_control(name);
    return control && control->m_visible;
}

// The menu controls among `names` that are visible.
std::vector<std::string> visible_of(const SimpleGameLevelScreen& level, const std::vector<std::string>& names) {
    // The result follows the order of `names`, not that of the menu, so expected lists must be
    // written in the order the caller asked for.
    std::vector<std::string> visible;
    for (const std::string& name : names)
        if (menu_visible(level, name))
            visible.push_back(name);
    return visible;
}

// Units come first ("0" to "9"), then tens ("00" to "90"), each with `prefix` in front. A
// countdown at 23 therefore reads as {"3", "20"} and one at 7 as {"7", "00"}, because the tens
// figure is shown even when it is zero.
std::vector<std::string> countdown_names(const std::string& prefix) {
    std::vector<std::string> names;
    for (int d = 0; d <= 9; ++d)
        names.push_back(prefix + std::to_string(d));
    for (int d = 0; d <= 9; ++d)
        names.push_back(prefix + std::to_string(d) + "0");
    return names;
}

// The figure a clock digit shows ("" for none).
std::string clock_figure(const SimpleGameLevelScreen& level, int digit) {
    // The names of all visible figures are joined, so two figures left on in one place give
    // something like "25" and fail the comparison instead of passing unnoticed.
    std::string shown;
    for (const auto& figure : level.clock_digits[digit]->children())
        if (figure->m_visible)
            shown += figure->m_name;
    return shown;
}

// The base class is constructed directly here, to pin what a level class inherits when it
// overrides nothing. A null `get_state` is a valid answer meaning there is nothing to save.
TEST(LevelScreenTest, ALevelWithoutOverridesHasNoItemsAndNoState) {
    LevelRig rig;
    BaseGameLevelScreen level(&rig.world.context, "level_1", "plain_level", rig.world.game.get());
    EXPECT_EQ(level.m_name, "level_1");
    EXPECT_EQ(level.level_name, "plain_level");
    EXPECT_EQ(level.width(), 1024.0f);
    EXPECT_EQ(level.items_left(), 0u);
    EXPECT_EQ(level.get_state(), nullptr);
}

TEST(LevelScreenTest, CursorIsHiddenWhileTheLevelSlidesInAndThePointerAfter) {
    for (const bool image_cursor : {false, true}) {
        SCOPED_TRACE(image_cursor ? "image cursor" : "system cursor");
        LevelRig rig;
        const auto recorder = std::make_shared<platform::cursors::RecordingBackend>();
        // The backend is shared beyond this rig, so the one in use before is kept and put back at
        // the end of the pass.
        const auto previous = platform::cursors::set_backend(recorder);
        user_interface::CursorManager& cursors = *rig.world.context.cursor_manager();
        auto hand = std::make_shared<user_interface::BaseControl>("hand", &rig.world.context);
        if (image_cursor) {
            cursors.register_image_cursor("hand", hand);
            cursors.set_cursor("hand");
        }
        const auto level = rig.make<TestLevel>("level_1");
        // Drops the calls made while the cursor was registered and the level constructed. The
        // indices checked below then count from `on_activate`.
        recorder->clear_calls();
        level->on_activate();
        EXPECT_FALSE(recorder->cursor_shown());
        // In the system cursor pass `hand` was never registered with the manager, so its
        // visibility means nothing there and the condition leaves it out.
        EXPECT_FALSE(hand->m_visible && image_cursor);
        level->on_shown();
        // The list covers both `on_activate` and `on_shown`. With an image cursor the second call
        // is "show 0", as the image stands in for the system cursor; the last call is "show 1" in
        // both passes, once the level's pointer is selected.
        const std::vector<std::string>& calls = recorder->calls();
        ASSERT_GE(calls.size(), 3u);
        // Shown again (as an image or the system's), then the level's pointer selected.
        EXPECT_EQ(calls[1], image_cursor ? "show 0" : "show 1");
        EXPECT_TRUE(image_cursor ? hand->m_visible : true);
        EXPECT_TRUE(recorder->cursor_shown());
        EXPECT_EQ(calls.back(), "show 1");
        platform::cursors::set_backend(previous);
    }
}

// Each case presets options, constructs a level and checks the times it ends up with. Cheat mode,
// for example, gives a hint time of 2 although the option says 7, while the skip time stays at 60.
TEST(LevelScreenTest, RechargeTimesComeFromTheGameOptions) {
    struct Case {
        const char* what;
        bool freeplay;
        bool cheat;
        float default_skip;
        float hint_option;  // "levels_hint." or "levels_freeplay_hint." preset, when >= 0 or NaN
        float skip_option;  // "levels_skip." preset
        float hint_time;
        float skip_time;
        // Decided by `default_skip` alone: with a default of 0 and an option of 30, `skip_time`
        // becomes 30 but there is still no button.
        bool has_skip;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"story", false, false, 60, 7, 45, 7, 45, true},
        {"story, fresh options", false, false, 60, -1, -1, 10, 60, true},
        {"free play ignores the skip option", true, false, 60, 4, 5, 4, 60, true},
        {"cheat", false, true, 60, 7, -1, 2, 60, true},
        {"no skip whatever the option", false, false, 0, -1, 30, 10, 30, false},
        {"no number", false, false, 60, nan, -1, 10, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRig rig;
        // The mode, the cheat flag and the options must all be set before `make`, because the
        // times are checked straight after construction, with no scene built in between.
        rig.world.game->m_is_freeplay_mode = c.freeplay;
        application::cheat_mode = c.cheat;
        const std::string story_key = "level_5_test_level";
        const std::string hint_key = c.freeplay ? "levels_freeplay_hint.level_5" : "levels_hint." + story_key;
        auto& options = base_game::get_options_file("game");
        // NaN fails every ordered comparison, so `>= 0` alone would skip the "no number" case. The
        // fallback 0 only creates the key; the value is overwritten at once.
        if (c.hint_option >= 0 || std::isnan(c.hint_option))
            options.get_float_parameter(hint_key, 0)->value = c.hint_option;
        if (c.skip_option >= 0)
            options.get_float_parameter("levels_skip." + story_key, 0)->value = c.skip_option;

        const auto level = rig.make<TestLevel>("level_5", c.default_skip);
        EXPECT_FLOAT_EQ(level->hint_time, c.hint_time);
        EXPECT_FLOAT_EQ(level->skip_time, c.skip_time);
        EXPECT_EQ(level->skip_button != nullptr, c.has_skip);
        EXPECT_EQ(level->find_animation("skip") != nullptr, c.has_skip);
        if (!c.has_skip) {
            for (const auto& control : level->level_menu->controls)
                if (control->m_name.find("skip") != std::string::npos) {
                    EXPECT_FALSE(control->m_visible) << control->m_name;
                }
        }
        // Only "story, fresh options" gets in here; the NaN case doesn't, since NaN < 0 is false.
        // `game_option` falls back to -1, so a key the level failed to add shows up as a mismatch.
        if (!c.freeplay && c.hint_option < 0 && c.skip_option < 0) {
            // A fresh file gains both keys with their defaults.
            EXPECT_FLOAT_EQ(LevelRig::game_option("levels_hint." + story_key), 10.0f);
            EXPECT_FLOAT_EQ(LevelRig::game_option("levels_skip." + story_key), c.default_skip);
        }
    }
}

TEST(LevelScreenTest, StateKeepsTheBaseKeysInTheirOrderWithTheSkipPairSwapped) {
    LevelRig rig;
    const auto level = rig.make<TestLevel>("level_2");
    level->hint_timer = 3.5f;
    level->set_hint_enabled(true);
    level->skip_timer = 12.0f;
    const auto state = level->get_state();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->name(), "test_level");
    EXPECT_EQ(state->value(), "");
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& child : state->parameters())
        keys.emplace_back(child->name(), child->value());
    // The names are crossed: "base_skip_timer" holds the recharge time (60) and "base_skip_time"
    // the charge so far (12). Loading crosses them the same way, so both sides have to change
    // together.
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, std::string>>{
                        {"base_hint", "3.5"}, {"base_skip_timer", "60"}, {"base_skip_time", "12"}}));
    // The enabled flag is nested under "base_hint", which is why the list of top-level keys above
    // doesn't contain it.
    const auto enabled = state->find_child("base_hint")->find_child("hint_enabled");
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(enabled->value(), "true");
}

TEST(LevelScreenTest, AChargeSavedFullIsReadyAgainAfterLoading) {
    LevelRig rig;
    const auto saved = rig.make<TestLevel>("level_2");
    saved->set_hint_enabled(true);
    saved->hint_timer = saved->hint_time;
    saved->skip_timer = saved->skip_time;
    const auto state = saved->get_state();

    const auto level = rig.make<TestLevel>("level_2");
    level->set_hint_button_enabled(true);
    level->load_state(state);
    // Loading holds a full hint charge just below the mark, 9.999 of 10, so that the next update
    // crosses it and runs the usual ready steps: sound, "ready" control, button and animation.
    EXPECT_NEAR(level->hint_timer, level->hint_time - 0.001f, 1e-5f);
    EXPECT_FALSE(level->hint_button->m_enabled);
    // The skip is ready at once and silently.
    EXPECT_TRUE(level->skip_button->m_enabled);
    EXPECT_TRUE(menu_visible(*level, "skip_ready"));
    EXPECT_TRUE(rig.sounds().empty());

    level->on_update(0.02f);
    EXPECT_EQ(rig.sounds(), std::vector<std::string>{"hint_ready_0.ogg"});
    EXPECT_TRUE(menu_visible(*level, "ready"));
    EXPECT_TRUE(level->hint_button->m_enabled);
    EXPECT_TRUE(level->find_animation("hint")->playing);
}

TEST(LevelScreenTest, DamagedStatesKeepTheDefaults) {
    auto tree = [](std::vector<std::pair<std::string, std::string>> keys) {
        auto root = std::make_shared<base_game::Parameter>("test_level");
        for (const auto& [name, value] : keys)
            root->parameters().push_back(std::make_shared<base_game::Parameter>(name, value));
        return root;
    };
    // The bad values cover trailing letters, NaN, infinities and 1e39, which is beyond the range
    // of a float. In the last case 5 lands in `skip_timer`, while `skip_time` keeps its default of
    // 60.
    const std::pair<const char*, std::shared_ptr<base_game::Parameter>> cases[] = {
        {"no state", nullptr},
        {"empty root", tree({})},
        {"words for numbers", tree({{"base_hint", "lots"}, {"base_skip_timer", "1e99x"}, {"base_skip_time", "nan"}})},
        {"huge numbers", tree({{"base_hint", "1e39"}, {"base_skip_timer", "inf"}, {"base_skip_time", "-inf"}})},
        {"only a skip charge", tree({{"base_skip_time", "5"}})},
    };
    for (const auto& [what, state] : cases) {
        SCOPED_TRACE(what);
        LevelRig rig;
        const auto level = rig.make<TestLevel>("level_2");
        level->load_state(state);
        EXPECT_FLOAT_EQ(level->hint_timer, 0.0f);
        EXPECT_FLOAT_EQ(level->skip_time, 60.0f);
        EXPECT_FLOAT_EQ(level->skip_timer, std::string(what) == "only a skip charge" ? 5.0f : 0.0f);
        level->on_update(0.02f);  // and the countdowns cope
    }
}

// The clock drops fractions: 125.9 s is 2 minutes 5 seconds, shown as 0 2 0 5. At 6000 s there are
// 100 minutes, so the tens place would need a figure 10, which doesn't exist, and stays blank.
TEST(LevelScreenTest, ClockShowsMinutesAndSecondsAlsoWhileCovered) {
    struct Case {
        const char* what;
        bool freeplay;
        float clock;
        std::vector<std::string> figures;
    };
    const Case cases[] = {
        {"story", false, 125.9f, {"0", "2", "0", "5"}},
        {"an hour and more", false, 6000.0f, {"", "0", "0", "0"}},  // the tens of minutes pass 9
        {"free play counts up", true, 61.0f, {"0", "1", "0", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRig rig;
        GameScreen& game = *rig.world.game;
        game.m_is_freeplay_mode = c.freeplay;
        (c.freeplay ? game.m_elapsed_time : game.m_timer) = c.clock;
        if (c.freeplay)
            game.m_timer = -5.0f;  // the story clock plays no part
        const auto level = rig.make<TestLevel>("level_1");
        // Stands for a level covered by another screen; the clock must still be refreshed by
        // `on_update`.
        level->m_shown = false;
        level->on_update(0.02f);
        EXPECT_EQ((std::vector<std::string>{clock_figure(*level, 0), clock_figure(*level, 1), clock_figure(*level, 2),
                                            clock_figure(*level, 3)}),
                  c.figures);
    }
}

TEST(LevelScreenTest, HintCountdownShowsTheSecondsStillToWait) {
    LevelRig rig;
    const auto level = rig.make<TestLevel>("level_1");
    level->set_hint_button_enabled(true);
    const std::vector<std::string> digits = countdown_names("");
    struct Case {
        float hint_time;
        float charge;
        std::vector<std::string> shown;
    };
    // The figure is the recharge time less the charge, with the fraction dropped and a limit of
    // 99: 30 - 6.3 = 23.7 shows 23, 10 - 2.8 = 7.2 shows 7, and 150 shows 99.
    for (const Case& c : {Case{30.0f, 6.3f, {"3", "20"}}, Case{10.0f, 2.8f, {"7", "00"}}, Case{150.0f, 0.0f, {"9", "90"}}}) {
        SCOPED_TRACE(c.hint_time);
        level->hint_time = c.hint_time;
        level->hint_timer = c.charge;
        level->show_hint_countdown(true);
        EXPECT_EQ(visible_of(*level, digits), c.shown);
        level->show_hint_countdown(false);
        EXPECT_TRUE(visible_of(*level, digits).empty());
    }
}

TEST(LevelScreenTest, UsingAHintStartsANewChargeUnlessThereWasNothingToHint) {
    LevelRig rig;
    const auto level = rig.make<TestLevel>("level_1");
    level->set_hint_button_enabled(true);
    level->set_hint_enabled(true);
    EXPECT_TRUE(menu_visible(*level, "get_hint -n"));
    EXPECT_FALSE(menu_visible(*level, "infinity"));
    level->hint_timer = level->hint_time;
    level->set_hint_enabled(true);  // a full charge enables the button at once
    ASSERT_TRUE(level->hint_button->m_enabled);

    level->hint_answer = false;
    level->use_hint();
    EXPECT_FLOAT_EQ(level->hint_timer, level->hint_time);
    EXPECT_TRUE(level->hint_button->m_enabled);
    EXPECT_TRUE(rig.sounds().empty());

    level->hint_answer = true;
    level->use_hint();
    EXPECT_EQ(rig.sounds(), std::vector<std::string>{"hint_0.ogg"});
    EXPECT_FLOAT_EQ(level->hint_timer, 0.0f);
    EXPECT_FALSE(level->hint_button->m_enabled);
    EXPECT_FALSE(menu_visible(*level, "ready"));
    level->on_update(0.02f);
    // The charge is 0.02 s after one update, which leaves 9.98 s of the default 10 and so shows 9.
    EXPECT_EQ(visible_of(*level, countdown_names("")), (std::vector<std::string>{"9", "00"}));

    // Disabled hints do not charge and show "infinity".
    level->set_hint_enabled(false);
    // The 5 seconds must not be added: the charge stays at the 0.02 left by the previous update.
    level->on_update(5.0f);
    EXPECT_FLOAT_EQ(level->hint_timer, 0.02f);
    EXPECT_TRUE(menu_visible(*level, "infinity"));
}

TEST(LevelScreenTest, AReadyHintFlashesAgainFromAppearTenSecondsAfterEachFlash) {
    LevelRig rig;
    const auto level = rig.make<TestLevel>("level_1");
    level->set_hint_button_enabled(true);
    level->set_hint_enabled(true);
    // Starts 0.01 s short of full so that the 0.02 s update below crosses the mark, which is what
    // starts the animation.
    level->hint_timer = level->hint_time - 0.01f;
    level->on_update(0.02f);
    const auto hint = level->find_animation("hint");
    ASSERT_TRUE(hint->playing);
    const float appear = hint->animation->marker_time("appear");
    // Advances in frames of 0.02 s, as in play, instead of one long update, so the end of the
    // flash and the wait after it fall in separate updates.
    auto seconds = [&](float length) {
        for (float t = 0; t < length; t += 0.02f)
            level->on_update(0.02f);
    };
    seconds(2.0f);  // the flash has ended and waits at "appear"
    EXPECT_FLOAT_EQ(hint->time, appear);
    // This brings the time since the hint became ready to about 11 s, still waiting; one more
    // second must see the animation move past "appear". A flash animation of another length would
    // shift both checks.
    seconds(9.0f);
    EXPECT_FLOAT_EQ(hint->time, appear);
    seconds(1.0f);
    EXPECT_GT(hint->time, appear);
}

}  // namespace
}  // namespace orv::ho_game
