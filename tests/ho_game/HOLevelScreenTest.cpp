#include "orv/base_game/AnimationInstance.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MoveControlModifier.h"
#include "orv/base_game/ScreenAnimationType.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/SoundSource.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/sound_system/BaseSound3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GenericHOLevel.h"
#include "LevelRig.h"

namespace orv::test {
namespace {

using Point = user_interface::BaseControl::Point;
using Strings = std::vector<std::string>;

Point position_of(const user_interface::BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// Puts a plain screen over the level and lets the transition end.
std::shared_ptr<base_game::BaseScreenControl> cover(LevelRig& rig) {
    auto screen = std::make_shared<base_game::BaseScreenControl>(&rig.world.context, "cover");
    screen->set_size(1024, 768);
    rig.world.manager->push_screen(screen, base_game::sat_fade, false);
    rig.settle();
    return screen;
}

TEST(HOLevelScreenTest, TheSceneLiesBesideThePanelInAViewItFills) {
    struct Case {
        const char* layer_file;
        Point plane;  // 195, then centred when lower than the screen
        Point view;   // the screen's width less 211, the scene's height up to the screen's
    };
    const Case cases[] = {{"ho_generic", {195, 34}, {813, 700}}, {"ho_generic_tall", {195, 0}, {813, 768}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer_file);
        LevelRig rig;
        auto level = rig.make<GenericHOLevel>("level_1");
        level->setup.layer_file = c.layer_file;
        level->build_scene(nullptr);
        EXPECT_EQ(level->scene, level->plane);
        EXPECT_EQ(level->plane->parent(), level->background_plane.get());
        EXPECT_EQ(position_of(*level->plane), c.plane);
        ASSERT_TRUE(level->panning_control);
        EXPECT_EQ(position_of(*level->panning_control), c.plane);
        EXPECT_EQ(level->panning_control->width(), c.view.x);
        EXPECT_EQ(level->panning_control->height(), c.view.y);
        EXPECT_EQ(level->children().back(), level->panning_control);  // hit before the scene and the panel
        EXPECT_TRUE(level->panning_control->m_pass_through);
        EXPECT_TRUE(level->scrollable_control->m_visible);
    }
}

TEST(HOLevelScreenTest, LayersReactInsideTheirOutlinesAndScenerySwallowsNoClick) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    // No items: a shown entry widens its objects.
    level->setup.story_count = 0;
    level->setup.tickets = false;
    level->build_scene(nullptr);
    for (const auto& control : level->layers->controls)
        EXPECT_EQ(control->m_hit_margin, -5) << control->m_name;
    for (const char* name : {"$background", "@frame", "particle_dust", "post_effect_glow", "crow 1", "lamp -t", "#plate"}) {
        SCOPED_TRACE(name);
        const auto control = level->layers->find_control(name);
        ASSERT_TRUE(control);
        const bool scenery = std::string(name).find_first_of("$@") != std::string::npos ||
                             std::string(name).starts_with("particle_") || std::string(name).starts_with("post_effect");
        EXPECT_EQ(control->m_enabled, !scenery);
        EXPECT_EQ(control->m_visible, name != std::string("#plate"));  // disabled scenery is still drawn
    }
    EXPECT_EQ(level->exclusion_patterns,
              (Strings{" -t", " -s", "$", "@", "#", "coin", "post_effect", "particle_", "ticket -"}));
    EXPECT_TRUE(level->include_patterns.empty());

    // The particles loop without end over the layer their track names.
    const auto particles = level->find_animation("particles");
    ASSERT_TRUE(particles);
    const auto dust = level->layers->find_control("particle_dust");
    for (int frame = 0; frame < 250; ++frame)  // five seconds: past the two-second end twice
        particles->update(0.02f);
    EXPECT_TRUE(particles->playing);
    EXPECT_GT(position_of(*dust).x, static_cast<float>(demo_data::generic_scene().object("particle_dust").x));
}

TEST(HOLevelScreenTest, TheOpeningGlideWaitsForTheShowThenEndsAtTheFarSide) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->build_scene(nullptr);
    level->update(1.0f);  // shown from construction, but the glide waits for the next show
    EXPECT_FALSE(level->pan_glide);
    EXPECT_EQ(level->plane_position(), (Point{195, 34}));

    level->finish_showing();
    level->update(0.02f);  // the queued glide starts
    ASSERT_TRUE(level->pan_glide);
    // From 195 to 195 + 813 - 1400 = -392: 587 pixels at 0.0045 s each.
    EXPECT_NEAR(level->pan_glide->m_duration, 587 * 0.0045f, 1e-3f);
    for (int frame = 0; frame < 140; ++frame)
        level->update(0.02f);
    EXPECT_EQ(level->plane_position(), (Point{-392, 34}));
}

TEST(HOLevelScreenTest, DraggingPansWithinTheViewAndOnlyAClickAsksForTheWrongClickSound) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    rig.run(3.0f);  // the opening glide ends at the far side
    ASSERT_EQ(level->plane_position(), (Point{-392, 34}));
    rig.world.sound.plays.clear();

    struct Drag {
        Point by;
        Point plane;  // after the drag
    };
    const Drag drags[] = {
        {{400, 0}, {8, 34}},       // right
        {{400, 0}, {195, 34}},     // its left end meets the view's left edge
        {{0, -200}, {195, 34}},    // as high as the view: it never moves up or down
        {{-1000, 0}, {-392, 34}},  // its right end meets the view's right edge
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(testing::Message() << drag.by.x << ", " << drag.by.y);
        rig.drag({600, 400}, {600 + drag.by.x, 400 + drag.by.y}, 8);
        EXPECT_EQ(level->plane_position(), drag.plane);
    }
    rig.run(0.1f);
    EXPECT_TRUE(rig.sounds().empty());

    struct Wiggle {
        float distance;  // pixels away from the press
        bool sound;
    };
    for (const Wiggle wiggle : {Wiggle{15, true}, Wiggle{16, false}, Wiggle{0, true}}) {
        SCOPED_TRACE(wiggle.distance);
        rig.world.sound.plays.clear();
        level->error_level = 0;
        rig.drag(k_floor, {k_floor.x + wiggle.distance, k_floor.y}, 3);
        rig.frames(1);
        EXPECT_EQ(rig.sounds(), wiggle.sound ? Strings{"error_0.ogg"} : Strings{});
    }
}

TEST(HOLevelScreenTest, WrongClicksClimbTheErrorSoundsWhichSettleOnlyWhileTheLevelIsShown) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    rig.world.sound.plays.clear();
    for (int i = 0; i < 7; ++i) {
        rig.click(k_floor.x, k_floor.y);
        rig.frames(1, 0.0f);
    }
    EXPECT_EQ(rig.sounds(), (Strings{"error_0.ogg", "error_1.ogg", "error_2.ogg", "error_3.ogg", "error_4.ogg",
                                     "error_5.ogg", "error_5.ogg"}));
    EXPECT_FLOAT_EQ(level->error_level, 5.999f);

    const auto dialog = cover(rig);
    level->error_level = 3.0f;
    rig.run(2.0f);
    EXPECT_FLOAT_EQ(level->error_level, 3.0f);
    rig.world.manager->pop_screen();
    rig.settle();
    level->error_level = 3.0f;
    rig.frames(50);
    EXPECT_NEAR(level->error_level, 2.5f, 1e-4f);
    rig.run(10.0f);
    EXPECT_EQ(level->error_level, 0.0f);
}

TEST(HOLevelScreenTest, APressStopsAGlideAndAGlideTakesAboutFourAndAHalfMillisecondsAPixel) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.layer_file = "ho_generic_tall";  // 1700 x 900: the view can glide 813 pixels
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    level->pan_to({406.5f, 384.0f});  // the top-left corner back in the view
    rig.run(6.0f);
    ASSERT_EQ(level->plane_position(), (Point{195, 0}));

    // A point already in the middle: no glide, and a running one is dropped.
    level->pan_to({1219.5f, 384.0f});
    ASSERT_TRUE(level->pan_glide);
    level->pan_to({406.5f, 384.0f});
    EXPECT_FALSE(level->pan_glide);

    level->pan_to({1219.5f, 384.0f});  // 813 pixels to the left
    ASSERT_TRUE(level->pan_glide);
    EXPECT_NEAR(level->pan_glide->m_duration, 3.66f, 0.005f);
    rig.run(1.0f);
    const Point stopped_at = level->plane_position();
    EXPECT_LT(stopped_at.x, 195.0f);
    send(rig.world, user_interface::mt_cursor_move, 600, 400);
    send(rig.world, user_interface::mt_left_button_down, 600, 400);
    EXPECT_FALSE(level->pan_glide);
    rig.run(1.0f);
    send(rig.world, user_interface::mt_left_button_up, 600, 400);
    EXPECT_EQ(level->plane_position(), stopped_at);

    level->pan_to({1219.5f, 384.0f});
    rig.run(3.7f);
    EXPECT_EQ(level->plane_position(), (Point{-618, 0}));
}

TEST(HOLevelScreenTest, SourcesAreSilentUntilTheLevelComesAndFollowThePan) {
    SourcesDevice sound;
    LevelRig rig;
    std::shared_ptr<sound_system::BaseSound3D> clock;
    {
        auto idle = rig.make<GenericHOLevel>("level_2", true);
        idle->build_scene(nullptr);
        ASSERT_EQ(idle->sound_sources->sources.size(), 2u);
        EXPECT_EQ(idle->sound_sources->sources[1]->sounds.size(), 2u);
        clock = idle->sound_sources->sources[0]->current;
        ASSERT_TRUE(clock);
        EXPECT_TRUE(clock->is_looped());
        idle->update(2.0f);
        EXPECT_EQ(clock->volume(), 0.0f);  // never activated
    }

    auto level = rig.make<GenericHOLevel>("level_1", true);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    rig.run(3.0f);  // faded in; the glide has ended at the far side
    ASSERT_EQ(level->sound_sources->sources[0]->current, clock);
    rig.drag({600, 400}, {800, 400});
    rig.frames(1);
    const float x = clock->position().x;
    // The clock's centre in the scene, heard from the view's middle.
    const demo_data::SceneObject& object = demo_data::generic_scene().object("clock 1");
    EXPECT_FLOAT_EQ(x, object.x + object.width / 2.0f - ho_game::SoundSource::k_listener_x - 192.0f);
    EXPECT_GT(clock->volume(), 0.0f);
    rig.drag({600, 400}, {500, 400});
    rig.frames(1);
    EXPECT_FLOAT_EQ(clock->position().x, x - 100.0f);

    const auto dialog = cover(rig);
    rig.run(1.0f);
    EXPECT_EQ(clock->volume(), 0.0f);
    EXPECT_EQ(level->sound_sources->sources[0]->current, clock);  // still running, unheard
}

}  // namespace
}  // namespace orv::test
