/*
 * Checks how a control plays keyframe tracks: a curve is picked by kind, a track is sampled at a
 * time, and update carries the sampled colour and size into the control while firing timed
 * callbacks. The static functions are tested alone first, then a whole run on a control attached
 * to a context's root. A run needs reset_animation before time moves, because that call seeds the
 * tracks from the control's present state. The last test covers what a clone keeps.
 */
#include "orv/user_interface/AnimatedControl.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv::user_interface {
namespace {

using Colour = BaseControl::Colour;

// Kinds 2 and 3 meet at the ends and the middle but bend opposite ways: at s = 0.25 kind 2 gives
// 0.5 - 0.5 * 0.7071 = 0.146 and kind 3 gives 0.354. Numbers without a curve, such as 6 and -1,
// fall back to linear.
TEST(AnimatedControlTest, InterpolationFactorTable) {
    struct Case {
        int32_t kind;
        float s;
        float f;
    };
    const float c = std::cos(3.1415927f * 0.25f);  // cos(pi/4) in single precision
    const Case cases[] = {
        {0, 0.5f, 0.0f},
        {1, 0.25f, 0.25f},
        {2, 0.0f, 0.0f},
        {2, 0.5f, 0.5f},
        {2, 0.25f, 0.5f - 0.5f * c},
        {3, 0.0f, 0.0f},
        {3, 0.5f, 0.5f},
        {3, 0.25f, -0.5f * std::cos(0.75f * 3.1415927f)},
        {3, 0.75f, 0.5f * std::cos(1.25f * 3.1415927f) + 1},
        {4, 0.5f, 1 - c},
        {4, 1.0f, 1.0f},
        {5, 0.5f, c},
        {5, 0.0f, 0.0f},
        {6, 0.3f, 0.3f},
        {-1, 0.7f, 0.7f},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(AnimatedControl::interpolation_factor(k.kind, k.s), k.f, 1e-6f)
            << "kind " << k.kind << " s " << k.s;
}

TEST(AnimatedControlTest, TrackEvaluation) {
    AnimatedControl control(nullptr, "a");
    std::vector<AnimatedControl::ColourKey> track;
    EXPECT_EQ(AnimatedControl::evaluate(track, 1), Colour(0, 0, 0, 0));
    // The kind stored with the later key shapes the segment leading up to it. The step kind on the
    // key at time 0 therefore holds nothing, and at 0.25 the linear kind of the key at time 1
    // gives 1 - 0.25 = 0.75.
    control.add_colour_key(track, {1, 1, 1, 1}, 0, 0);
    control.add_colour_key(track, {0, 0, 0, 0}, 1, 1);
    EXPECT_EQ(AnimatedControl::evaluate(track, 0.25f), Colour(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_EQ(AnimatedControl::evaluate(track, -1), Colour(1, 1, 1, 1));
    EXPECT_EQ(AnimatedControl::evaluate(track, 1), Colour(0, 0, 0, 0));

    std::vector<AnimatedControl::ColourKey> steep;
    control.add_colour_key(steep, {0, 0, 0, 0}, 3, 3);  // added out of order
    control.add_colour_key(steep, {1, 1, 1, 1}, 1, 0);
    // Progress is relative to the two key times: (2 - 1) / (3 - 1) = 0.5, where kind 3 also yields
    // 0.5.
    EXPECT_NEAR(AnimatedControl::evaluate(steep, 2).r, 0.5f, 1e-6f);

    control.add_colour_key(steep, {0.2f, 0.2f, 0.2f, 0.2f}, 3, 0);  // same time: replaces
    ASSERT_EQ(steep.size(), 2u);
    EXPECT_EQ(AnimatedControl::evaluate(steep, 2.9f), Colour(1, 1, 1, 1)) << "step holds the earlier value";
}

TEST(AnimatedControlTest, FadeAndCallbacksPlayThroughFrames) {
    UserInterfaceContext context;
    auto control = std::make_shared<AnimatedControl>(&context, "fade");
    context.root()->add_child(control);
    control->set_size(30, 40);
    control->on_update(1.0f);  // never reset: stays stopped
    EXPECT_TRUE(control->m_stopped);
    EXPECT_EQ(control->m_time, 0);

    control->reset_animation();
    control->add_colour_key(control->m_colour_keys, {0, 0, 0, 0}, 1, 1);
    control->m_end_time = 1;
    std::vector<std::string> fired;
    control->add_callback_key([&] { fired.push_back("start"); }, 0);
    control->add_callback_key(
        [&] {
            fired.push_back("end");
            // This changes the callback list during the very update that fires it, so the walk
            // over the keys has to survive growth.
            control->add_callback_key([&] { fired.push_back("added by a callback"); }, 5);
        },
        2.0f);
    EXPECT_EQ(control->m_end_time, 2.0f);

    control->update(0.25f);
    EXPECT_EQ(control->combined_colour(), Colour(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_EQ(control->width(), 30) << "the seeded size holds";
    EXPECT_EQ(fired, (std::vector<std::string>{"start"}));
    control->update(1.75f);  // lands exactly on 2.0
    EXPECT_TRUE(control->m_stopped);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "end"}));
    // Total time would now pass 5, yet the key added at 5 stays silent because the control has
    // already stopped.
    control->update(5.0f);
    EXPECT_EQ(fired.size(), 2u) << "nothing more once stopped";
}

TEST(AnimatedControlTest, ResetSeedsTheCombinedColours) {
    UserInterfaceContext context;
    auto parent = std::make_shared<BaseControl>("p", &context);
    parent->m_colour = {0.5f, 0.5f, 0.5f, 1};
    parent->update_world_colours();
    auto control = std::make_shared<AnimatedControl>(&context, "a");
    parent->add_child(control);
    // The seed is the colour after the parent's 0.5 is multiplied in, not the control's own
    // colour.
    control->reset_animation();
    ASSERT_EQ(control->m_colour_keys.size(), 1u);
    EXPECT_EQ(control->m_colour_keys[0].colour, Colour(0.5f, 0.5f, 0.5f, 1));
}

TEST(AnimatedControlTest, CloneIsAButtonWithoutTracksOrUpDownCallbacks) {
    UserInterfaceContext context;
    AnimatedControl control(&context, "a");
    int clicks = 0;
    control.m_click_callback = [&] { ++clicks; };
    control.m_button_up_callback = [] {};
    control.m_button_down_callback = [] {};
    control.reset_animation();
    auto copy = std::dynamic_pointer_cast<BaseButtonControl>(control.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type_id(), BaseButtonControl::static_type_id());
    EXPECT_FALSE(copy->m_button_up_callback);
    EXPECT_FALSE(copy->m_button_down_callback);
    copy->click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace orv::user_interface
