/*
 * Checks how a control drives the animation instance it holds: updating the control moves the
 * instance's time on, and the instance writes the track's colour to its bound controls, here the
 * holder itself. One helper builds the animation and another the playing control. The tests follow
 * that pair through updates and through cloning, and also cover a control with no instance.
 */
#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/user_interface/AnimatedControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace orv::base_game {
namespace {

using Colour = image::Color4<float>;

// One track "pulse" of 2 s whose red is 0 before 1 s and 1 from then on.
std::shared_ptr<Animation> pulse_animation() {
    auto animation = std::make_shared<Animation>();
    auto pulse = std::make_shared<HierarchyAnimationTrack>();
    pulse->m_name = "pulse";
    pulse->m_own_life_time = 2.0f;
    pulse->m_diffuse_color = {};
    pulse->m_diffuse_color.add_key(Colour(0, 0, 0, 1), 0.0f);
    pulse->m_diffuse_color.add_key(Colour(1, 0, 0, 1), 1.0f);
    animation->m_tracks = {pulse};
    return animation;
}

// A control that plays its own instance on itself.
std::shared_ptr<AnimatedControl> pulsing_control() {
    auto control = std::make_shared<AnimatedControl>(nullptr, "button");
    control->m_animation_instance = std::make_shared<AnimationInstance>(pulse_animation());
    control->m_animation_instance->channels = 0x10;  // colours only
    control->m_animation_instance->bind("pulse", control);
    control->m_animation_instance->playing = true;
    return control;
}

TEST(GameAnimatedControlTest, FrameUpdateAdvancesItsInstanceOnItsBoundControls) {
    const auto control = pulsing_control();
    control->update(0.5f);
    EXPECT_FLOAT_EQ(control->m_animation_instance->time, 0.5f);
    EXPECT_EQ(control->m_colour.r, 0.0f);
    // 0.5 + 0.5 lands exactly on the second key, which counts from its own time on, so red is
    // already 1.
    control->update(0.5f);
    EXPECT_EQ(control->m_colour.r, 1.0f);

    AnimatedControl without(nullptr, "plain");
    without.update(0.5f);  // nothing to advance
}

TEST(GameAnimatedControlTest, CloneGetsItsOwnCopyOfTheInstanceWithoutBindingsOrCallback) {
    const auto control = pulsing_control();
    int finished = 0;
    // Set so that the empty callback on the clone shows it was dropped in copying, not absent from
    // the start.
    control->m_animation_instance->on_finished = [&] { ++finished; };
    control->update(0.5f);

    const auto clone = std::dynamic_pointer_cast<AnimatedControl>(control->clone());
    ASSERT_NE(clone, nullptr);
    // Two namespaces have an AnimatedControl; the clone must carry the type id of this one.
    EXPECT_EQ(clone->type_id(), AnimatedControl::static_type_id());
    EXPECT_NE(clone->type_id(), user_interface::AnimatedControl::static_type_id());
    const auto& copy = clone->m_animation_instance;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, control->m_animation_instance);
    // Only the playback state is duplicated; both instances point to the same Animation object.
    EXPECT_EQ(copy->animation, control->m_animation_instance->animation);
    EXPECT_FLOAT_EQ(copy->time, 0.5f);
    EXPECT_TRUE(copy->playing);
    EXPECT_TRUE(copy->bindings.empty());
    EXPECT_TRUE(copy->on_finished.empty());
    EXPECT_EQ(control->m_animation_instance->bindings.size(), 1u);

    // The copy plays on by itself and drives nothing, not even the control it was cloned from.
    clone->update(0.75f);
    EXPECT_FLOAT_EQ(copy->time, 1.25f);
    EXPECT_FLOAT_EQ(control->m_animation_instance->time, 0.5f);
    // The track is red at 1.25 s, so a binding carried over to the copy would have made this 1.
    EXPECT_EQ(control->m_colour.r, 0.0f);

    // The source is a temporary that is gone after this statement, and its null instance stays
    // null in the clone.
    const auto plain = std::dynamic_pointer_cast<AnimatedControl>(AnimatedControl(nullptr, "plain").clone());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_animation_instance, nullptr);
}

}  // namespace
}  // namespace orv::base_game
