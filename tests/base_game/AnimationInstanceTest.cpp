/*
 * Pins down how an animation instance keeps time: an update moves it by the step, scaled by speed
 * and held back by a delay, and stops it at either end. The other tests cover what that time
 * drives, namely colours on bound controls and sound cues, then what a copy keeps and what the
 * finished callback may do to its own instance.
 */
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/user_interface/BaseControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/AnimationWorld.h"

namespace orv::base_game {
namespace {

using user_interface::BaseControl;
using Colour = image::Color4<float>;

// One track "glow" of `length` seconds whose colour's red is 0 before 1 s and 1 from then on,
// with a child "spark".
std::shared_ptr<Animation> glow_animation(float length = 2.0f) {
    auto animation = std::make_shared<Animation>();
    auto glow = std::make_shared<HierarchyAnimationTrack>();
    glow->m_name = "glow";
    glow->m_own_life_time = length;
    glow->m_diffuse_color = {};
    glow->m_diffuse_color.add_key(Colour(0, 0, 0, 1), 0.0f);
    glow->m_diffuse_color.add_key(Colour(1, 0, 0, 1), 1.0f);
    auto spark = std::make_shared<HierarchyAnimationTrack>();
    spark->m_name = "spark";
    // As a child, this track is bound by its full name "spark-glow", own name first.
    glow->add_child(spark, 0.0f);
    animation->m_tracks = {glow};
    animation->m_markers.emplace_back(1.5f, "half");
    return animation;
}

TEST(AnimationInstanceTest, PlaybackFinishesOnTheUpdateThatPassesTheEndAndCallsBackOnce) {
    AnimationInstance instance(glow_animation());
    int finished = 0;
    instance.on_finished = [&] { ++finished; };
    instance.playing = true;
    for (const float expected : {0.5f, 1.0f, 1.5f, 2.0f}) {
        instance.update(0.5f);
        EXPECT_FLOAT_EQ(instance.time, expected);
        // Also holds at 2.0: a time equal to the length has not yet passed the end.
        EXPECT_TRUE(instance.playing);
        EXPECT_EQ(finished, 0);
    }
    // 2.0 + 0.5 would be 2.5, so time is held at the length, and only now does playback stop.
    instance.update(0.5f);
    EXPECT_FLOAT_EQ(instance.time, 2.0f);
    EXPECT_FALSE(instance.playing);
    EXPECT_EQ(finished, 1);
    instance.update(0.5f);
    EXPECT_EQ(finished, 1);
}

TEST(AnimationInstanceTest, ReverseStopsAtZeroAndMarkersBoundForwardPlay) {
    AnimationInstance instance(glow_animation());
    instance.time = 1.0f;
    instance.reverse = true;
    instance.playing = true;
    // The third step would give 0.2 - 0.4 = -0.2, which is held at 0 and ends playback.
    for (const float expected : {0.6f, 0.2f, 0.0f}) {
        instance.update(0.4f);
        EXPECT_NEAR(instance.time, expected, 1e-6f);
    }
    EXPECT_FALSE(instance.playing);

    instance.reverse = false;
    // Also starts playback again, which the reverse run had stopped; otherwise the next update
    // would not move time.
    instance.play_until("half");
    EXPECT_FLOAT_EQ(instance.end_time, 1.5f);
    instance.update(5.0f);
    EXPECT_FLOAT_EQ(instance.time, 1.5f);
    // An unknown marker leaves -1, so the old bound of 1.5 is gone and time runs on from there:
    // 1.5 + 2 x 0.2 = 1.9, still short of the length.
    instance.play_until("missing");
    EXPECT_FLOAT_EQ(instance.end_time, -1.0f);
    instance.speed = 2.0f;
    instance.update(0.2f);
    EXPECT_FLOAT_EQ(instance.time, 1.9f);
    EXPECT_TRUE(instance.playing);
}

TEST(AnimationInstanceTest, TheStartDelayHoldsTimeAndCues) {
    test::AnimationWorld world;
    world.add_sound("tick.ogg");
    auto animation = glow_animation();
    animation->m_sounds = {{0.1f, "tick.ogg"}};
    AnimationInstance instance(animation);
    instance.delay = 1.0f;
    instance.playing = true;
    instance.update(0.6f);
    EXPECT_FLOAT_EQ(instance.time, 0.0f);
    EXPECT_NEAR(instance.delay, 0.4f, 1e-6f);
    EXPECT_TRUE(world.device.plays.empty());
    // Only 0.4 of the delay is left, so the other 0.2 of this step becomes playing time and passes
    // the cue at 0.1.
    instance.update(0.6f);
    EXPECT_NEAR(instance.time, 0.2f, 1e-6f);
    EXPECT_NEAR(instance.delay, -0.2f, 1e-6f);
    EXPECT_EQ(world.device.plays, std::vector<std::string>{"tick.ogg"});
    // This step starts at 0.2, behind the cue, so it is not played again.
    instance.update(0.5f);
    EXPECT_EQ(world.device.plays.size(), 1u);
}

TEST(AnimationInstanceTest, BindingsFollowTrackNamesAndSkipDestroyedControls) {
    AnimationInstance instance(glow_animation());
    auto kept = std::make_shared<BaseControl>("kept", nullptr);
    auto gone = std::make_shared<BaseControl>("gone", nullptr);
    auto spark = std::make_shared<BaseControl>("spark", nullptr);
    instance.bind("glow", kept);
    instance.bind("glow", gone);
    instance.bind("spark-glow", spark);
    // A name that matches no track adds nothing and leaves the control's earlier binding in place.
    instance.bind("no such track", spark);
    EXPECT_EQ(instance.bindings.size(), 3u);
    EXPECT_EQ(instance.bindings.at(spark)->m_name, "spark");

    gone.reset();
    // Uses the given time for this call only; the instance's own time stays 0, as the next call
    // shows.
    instance.apply_at(1.0f);
    EXPECT_EQ(kept->m_colour, Colour(1, 0, 0, 1));
    instance.apply_at(-1.0f);  // the instance's own time, 0
    EXPECT_EQ(kept->m_colour, Colour(0, 0, 0, 1));

    // bind() takes the full name, but unbind() compares the track's own name, so this removes
    // nothing.
    instance.unbind("spark-glow");  // own names only
    EXPECT_EQ(instance.bindings.size(), 3u);
    instance.unbind("spark");
    // The entry of the destroyed control still counts: "kept" and "gone" remain.
    EXPECT_EQ(instance.bindings.size(), 2u);
    instance.clear_bindings();
    EXPECT_TRUE(instance.bindings.empty());
}

TEST(AnimationInstanceTest, ACopyPlaysOnWithoutBindingsOrCallback) {
    AnimationInstance instance(glow_animation());
    instance.bind("glow", std::make_shared<BaseControl>("c", nullptr));
    instance.on_finished = [] {};
    // Time starts at 0 and speed at 1, so these values can only reach the copy by being copied.
    instance.time = 0.75f;
    instance.speed = 2.0f;
    instance.playing = true;
    instance.offset_x = 3.0f;
    const AnimationInstance copy(instance);
    EXPECT_EQ(copy.animation, instance.animation);
    EXPECT_FLOAT_EQ(copy.time, 0.75f);
    EXPECT_FLOAT_EQ(copy.speed, 2.0f);
    EXPECT_TRUE(copy.playing);
    EXPECT_FLOAT_EQ(copy.offset_x, 3.0f);
    EXPECT_TRUE(copy.bindings.empty());
    EXPECT_TRUE(copy.on_finished.empty());
}

TEST(AnimationInstanceTest, TheFinishedCallbackMayRestartOrReleaseTheInstance) {
    auto looping = std::make_shared<AnimationInstance>(glow_animation(1.0f));
    // Captures a raw pointer, because a shared one stored in the instance's own callback would
    // keep it alive for good.
    looping->on_finished = [instance = looping.get()] { instance->restart(); };
    looping->playing = true;
    looping->update(1.5f);
    // The callback runs after the stop at 1.0, and update() must not overwrite what restart() has
    // set.
    EXPECT_TRUE(looping->playing);
    EXPECT_FLOAT_EQ(looping->time, 0.0f);

    // The holder drops the instance from inside its own callback.
    auto dropped = std::make_shared<AnimationInstance>(glow_animation(1.0f));
    std::weak_ptr<AnimationInstance> watch = dropped;
    // Captured by reference, so that the callback empties the test's own pointer, the last one
    // outside update().
    dropped->on_finished = [&dropped] { dropped.reset(); };
    dropped->playing = true;
    AnimationInstance* raw = dropped.get();
    raw->update(1.5f);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace orv::base_game
