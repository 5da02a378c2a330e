#pragma once
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/user_interface/BaseControl.h"

#include <gtest/gtest.h>

#include "LevelRig.h"

namespace orv::test {

// Plays a hidden-object level in the rig as a player would: the scene is panned until the object
// is in the view, then the object is clicked on its mask.
struct HOLevelPlay {
    using Point = user_interface::BaseControl::Point;

    // Pans the scene at once so that `control`'s centre is as near the view's middle as the scene
    // allows; returns a screen point of its hit area (the view's corner when it has none).
    Point bring_into_view(const user_interface::BaseControl& control) {
        const auto& view = level.panning_control->local_transform();
        const auto& at = control.world_transform();
        const Point middle{view.e41 + level.panning_control->width() / 2,
                           view.e42 + level.panning_control->height() / 2};
        level.pan_scene(level.press_origin, {middle.x - (at.e41 + control.width() / 2),
                                             middle.y - (at.e42 + control.height() / 2)});
        const auto point = LevelRig::point_on(control);
        if (!point) {
            ADD_FAILURE() << control.m_name << " has no point to click";
            return {view.e41, view.e42};
        }
        return *point;
    }
    // A click on `control`, brought into the view.
    void click(const user_interface::BaseControl& control) {
        const Point point = bring_into_view(control);
        rig.click(point.x, point.y);
    }

    // Right after the last find: hints are off at once, and the level ends a second later (not
    // 0.9 s later) with the completion dialog on top.
    void expect_completion() {
        EXPECT_FALSE(level.hints_enabled);
        EXPECT_FALSE(level.hint_button->m_visible);
        rig.frames(45);
        EXPECT_FALSE(level.level_done);
        rig.frames(10);
        EXPECT_TRUE(level.level_done);
        rig.settle();
        EXPECT_TRUE(rig.top_as<ho_game::CompleteLevelScreen>());
    }

    LevelRig& rig;
    ho_game::BaseHOLevelScreen& level;
};

}  // namespace orv::test
