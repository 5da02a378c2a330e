/*
 * Moves a control to a target over a given time and checks where it stands after each update, when
 * the callback runs and when the modifier turns inactive. The control has no context, since only
 * its position matters here. The tests drive update() by hand, with steps that make the boundary
 * cases exact.
 */
#include "orv/base_game/MoveControlModifier.h"
#include "orv/user_interface/BaseControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace orv::base_game {
namespace {

// With the easing share a, the position is the start plus a times the distance. On the first step
// x is 10 + 100 * 0.1464 = 24.64, cut to 24, and y is 20 - 40 * 0.1464 = 14.14, cut to 14.
TEST(MoveControlModifierTest, EasesToTheTargetInWholePixelsAndFinishesOnTheStepPastTheDuration) {
    user_interface::BaseControl control("c", nullptr);
    control.set_position(10, 20);
    int finished = 0;
    MoveControlModifier move(&control, {110, -20}, 1.0f, [&] {
        ++finished;
        control.set_position(0, 0);  // the final position is set after the callback
    });
    // a = 0.1464, 0.5, 0.8536, 1.0; positions truncated toward zero, so -14.14 gives -14
    const float xs[] = {24, 60, 95, 110};
    const float ys[] = {14, 0, -14, -20};
    for (int i = 0; i < 4; ++i) {
        move.update(0.25f);
        EXPECT_EQ(control.local_transform().e41, xs[i]) << "step " << i;
        EXPECT_EQ(control.local_transform().e42, ys[i]) << "step " << i;
    }
    // Four steps of 0.25 add up to exactly 1.0 in floating point, so this really tests the
    // boundary.
    EXPECT_TRUE(move.m_active) << "reaching the duration exactly does not finish";
    EXPECT_EQ(finished, 0);
    move.update(0.25f);
    EXPECT_FALSE(move.m_active);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(move.m_elapsed, 1.0f);
    EXPECT_EQ(control.local_transform().e41, 110);
    EXPECT_EQ(control.local_transform().e42, -20);
    move.update(0.25f);
    EXPECT_EQ(finished, 1);
}

TEST(MoveControlModifierTest, ZeroDurationFinishesAtOnceOnTheTarget) {
    // A step of 0 must finish too, so the first update ends the move even when no time has passed.
    for (const float dt : {0.0f, 0.1f}) {
        SCOPED_TRACE(dt);
        user_interface::BaseControl control("c", nullptr);
        int finished = 0;
        MoveControlModifier move(&control, {30, 40}, 0.0f, [&] { ++finished; });
        move.update(dt);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(move.m_active);
        EXPECT_EQ(control.local_transform().e41, 30);
        EXPECT_EQ(control.local_transform().e42, 40);
    }
}

TEST(MoveControlModifierTest, OwnerMayDropTheModifierFromItsCallback) {
    user_interface::BaseControl control("c", nullptr);
    auto move = std::make_unique<MoveControlModifier>(&control, MoveControlModifier::Point{5, 5}, 0.5f,
                                                      MoveControlModifier::Callback());
    // The callback is set after construction because it refers to the pointer that owns the
    // modifier. It destroys the modifier while update() is running, so update() must not use its
    // own members after the callback returns, yet it still has to place the control.
    move->m_on_finished = [&] { move.reset(); };
    move->update(1.0f);
    EXPECT_EQ(move, nullptr);
    EXPECT_EQ(control.local_transform().e41, 5);
}

}  // namespace
}  // namespace orv::base_game
