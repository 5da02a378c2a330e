#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/Ticket.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GenericHOLevel.h"
#include "HOLevelPlay.h"
#include "LevelRig.h"

namespace orv::test {
namespace {

using Point = user_interface::BaseControl::Point;
using Strings = std::vector<std::string>;

base_game::AnimatedControl* picture_back(const GenericHOLevel& level) {
    return dynamic_cast<base_game::AnimatedControl*>(LevelRig::find(*level.plane, "picture back"));
}

Strings error_sounds(const LevelRig& rig) {
    Strings errors;
    for (const std::string& sound : rig.sounds())
        if (sound.starts_with("error_"))
            errors.push_back(sound);
    return errors;
}

TEST(HOLevelHintsTest, WaitingOrAFindBringsTheWrongClickSoundBackToTheFirst) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.inclusions = {"bell"};
    level->setup.tickets = false;
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    HOLevelPlay play{rig, *level};
    const auto miss = [&] {
        rig.click(k_floor.x, k_floor.y);
        rig.frames(1, 0.0f);
    };

    rig.world.sound.plays.clear();
    miss();
    rig.run(2.0f);  // the counter falls from 1 to 0
    miss();
    EXPECT_EQ(error_sounds(rig), (Strings{"error_0.ogg", "error_0.ogg"}));

    rig.run(3.0f);
    for (int i = 0; i < 4; ++i)
        miss();
    rig.world.sound.plays.clear();
    play.click(*level->layers->find_control("bell"));
    rig.frames(1, 0.0f);
    EXPECT_EQ(error_sounds(rig), Strings{});
    miss();
    EXPECT_EQ(error_sounds(rig), Strings{"error_0.ogg"});
}

// The whole play of one hint: the object chosen among the shown entries, the picture laid over it
// without moving it, no second hint meanwhile, the loop, and a click that plays it out.
TEST(HOLevelHintsTest, TheCameraPictureCoversAShownObjectUntilAClickFindsIt) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.story_count = -1;  // 42 entries, eight of them shown
    level->setup.tickets = false;
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    rig.run(3.0f);

    // Whatever the draw, only an object whose entry is shown gets the picture.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::srand(seed);
        ASSERT_TRUE(level->show_hint());
        SCOPED_TRACE(level->hinted_item);
        const auto entry = level->items_panel->find_item(ho_game::item_base_name(level->hinted_item));
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->shown);
        // Put back as it was for the next draw.
        auto* back = picture_back(*level);
        ASSERT_TRUE(back);
        const auto item = level->layers->find_control(level->hinted_item);
        const Point at = world_position(*item);
        item->remove_from_parent();
        level->plane->add_child(item);
        item->set_position(at.x - level->plane->world_transform().e41, at.y - level->plane->world_transform().e42);
        back->remove_from_parent();
        level->hints_available = true;
        level->hinted_item.clear();
    }

    // An object of 100 x 50 under the picture of 200 x 200: 0.75 of it, centred on the object.
    const auto item = level->layers->find_control("feather");
    item->set_size(100, 50);
    const Point was = world_position(*item);
    level->show_camera_picture("feather");
    EXPECT_EQ(level->hinted_item, "feather");
    EXPECT_FALSE(level->hints_available);
    EXPECT_FALSE(level->hints_enabled);
    auto* back = picture_back(*level);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->parent(), level->plane.get());
    EXPECT_EQ(level->plane->children().back().get(), back);
    EXPECT_EQ(back->children().back(), item);
    EXPECT_EQ(back->width(), 150.0f);
    EXPECT_EQ(back->height(), 150.0f);
    const Point now = world_position(*item);
    EXPECT_NEAR(now.x, was.x, 1e-3f);
    EXPECT_NEAR(now.y, was.y, 1e-3f);
    const Point corner = world_position(*back);
    EXPECT_NEAR(corner.x, was.x - 25.0f, 1e-3f);
    EXPECT_NEAR(corner.y, was.y - 50.0f, 1e-3f);
    const auto* picture = LevelRig::find(*back, "picture");
    ASSERT_TRUE(picture);
    const auto& turn = picture->local_transform();
    EXPECT_NEAR(std::hypot(turn.e11, turn.e12), 0.75f, 1e-5f);
    const float degrees = std::atan2(turn.e12, turn.e11) * 180.0f / 3.14159265f;
    EXPECT_NEAR(degrees, std::round(degrees), 1e-3f);
    EXPECT_LE(std::fabs(degrees), 15.0f);
    // The picture's centre is the back's centre.
    const auto centre = user_interface::BaseControl::Matrix::transform({100, 100, 0, 1}, turn);
    EXPECT_NEAR(centre.x, 75.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 75.0f, 1e-3f);

    EXPECT_FALSE(level->show_hint());
    level->use_hint();
    EXPECT_EQ(level->hinted_item, "feather");

    // It arrives up to "idle", then loops between "idle" and "idle_end".
    auto& instance = *back->m_animation_instance;
    const float idle = instance.animation->marker_time("idle");
    const float idle_end = instance.animation->marker_time("idle_end");
    ASSERT_LT(idle, idle_end);
    rig.run(7.3f);
    EXPECT_TRUE(instance.playing);
    EXPECT_GE(instance.time, idle);
    EXPECT_LE(instance.time, idle_end);
    EXPECT_TRUE(back->m_visible);

    // A press that pans leaves it; a click on the picture away from the object plays it out.
    HOLevelPlay play{rig, *level};
    play.bring_into_view(*item);
    const Point on_item = *LevelRig::point_on(*item);
    rig.drag(on_item, {on_item.x + 30, on_item.y}, 3);
    EXPECT_EQ(level->hinted_item, "feather");
    const Point inside = world_position(*back);
    rig.click(inside.x + 75, inside.y + 20);
    EXPECT_EQ(level->hinted_item, "");
    EXPECT_TRUE(level->hints_available);
    EXPECT_TRUE(level->hints_enabled);
    EXPECT_EQ(level->found_items, Strings{"feather"});
    EXPECT_FALSE(back->m_enabled);
    rig.run(3.0f);
    EXPECT_FALSE(back->m_visible);
}

// Bell found: the tools' entries are all the panel shows, so hints find them, then check tickets.
TEST(HOLevelHintsTest, WithoutAStageObjectToShowAHintFindsAToolThenChecksATicket) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.inclusions = {"bell"};
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    HOLevelPlay play{rig, *level};
    play.click(*level->layers->find_control("bell"));
    ASSERT_EQ(level->stages.size(), 1u);  // done, but the tools hold it back

    std::srand(3);
    ASSERT_TRUE(level->show_hint());
    ASSERT_EQ(level->revealed_tickets.size(), 1u);
    const std::string first = level->revealed_tickets.front();
    EXPECT_FALSE(LevelRig::find(*level->plane, "picture back"));
    // The found tool is never hinted again: the other one is found next.
    ASSERT_TRUE(level->show_hint());
    ASSERT_EQ(level->revealed_tickets.size(), 2u);
    EXPECT_NE(level->revealed_tickets.back(), first);
    ASSERT_TRUE(level->stages.empty());
    ASSERT_TRUE(level->help_panel);

    // The ticket stage: tickets 1 (on the lamp) and 3 (on the door) are free, 2 needs 1.
    ho_game::Ticket& lamp = *level->tickets.at("lamp -t");
    ho_game::Ticket& hammer = *level->tickets.at("hammer -t");
    ho_game::Ticket& door = *level->tickets.at("door -s");
    std::srand(5);
    ASSERT_TRUE(level->show_hint());
    ASSERT_EQ(level->checked_tickets.size(), 1u);
    EXPECT_EQ(level->ticket_number, 1);
    EXPECT_NE(level->checked_tickets.front(), "hammer -t");
    const auto* number = dynamic_cast<const user_interface::TrueTypeTextControl*>(
        LevelRig::find(*level->tickets.at(level->checked_tickets.front())->control, "ticket_number"));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->m_text, L"1");

    // Every ticket left is blocked: no hint, and no endless draw.
    door.checked = lamp.checked = false;
    level->checked_tickets.clear();
    lamp.prerequisites = {&hammer};
    door.prerequisites = {&hammer};
    EXPECT_FALSE(level->show_hint());
    EXPECT_EQ(level->ticket_number, 1);
}

}  // namespace
}  // namespace orv::test
