/*
 * Follows tickets from the names of their controls to the end of a level. A name such as "ticket
 * -2 -1 [hammer -t]" gives the ticket's number, the tickets it requires and the object it lies on;
 * setup turns this into entries keyed by object, and linking turns the numbers into pointers. The
 * first two tests switch tickets off in the setup, build the scene and then call these steps
 * themselves. The last one plays a whole level with clicks: finds uncover tickets, the last find
 * opens the checking, and the last ticket completes the level.
 */
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/HOItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/Ticket.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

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

// The number stamped on a checked ticket; empty when none.
std::wstring stamped_number(const ho_game::Ticket& ticket) {
    // Looks at direct children only, so the number has to hang on the ticket's own control.
    for (const auto& child : ticket.control->children())
        if (child->m_name == "ticket_number")
            if (const auto* text = dynamic_cast<const user_interface::TrueTypeTextControl*>(child.get()))
                return text->m_text;
    return {};
}

// The first number is the ticket's id, the others are the tickets it requires: "ticket -5 -2 -1
// [x]" is ticket 5 and needs 2, then 1. The brackets may be missing.
TEST(HOLevelTicketsTest, TicketNamesGiveTheirIdsAndTheTicketsTheyRequire) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.tickets = false;
    level->build_scene(nullptr);
    struct Case {
        const char* name;
        Strings required;  // their names, in order
    };
    // The first ticket requires two that come after it, so linking has to know all tickets before
    // it resolves a number.
    const Case cases[] = {
        {"ticket -3 -1 -2 [key -t]", {"ticket -1 [lamp -t]", "ticket -2 -1 [hammer -t]"}},
        {"ticket -1 [lamp -t]", {}},
        {"ticket -2 -1 [hammer -t]", {"ticket -1 [lamp -t]"}},
        {"ticket -4 -9 -1 [crate]", {"ticket -1 [lamp -t]"}},  // no ticket 9: left out
        {"ticket -5 -2 -1 [x]", {"ticket -2 -1 [hammer -t]", "ticket -1 [lamp -t]"}},
        {"ticket -6 -1", {"ticket -1 [lamp -t]"}},
    };
    int key = 0;
    for (const Case& c : cases) {
        auto ticket = std::make_shared<ho_game::Ticket>();
        ticket->control = std::make_shared<user_interface::BaseControl>(c.name, &rig.world.context);
        // The keys, "dependency 0" to "dependency 5", say nothing about the ids, so the numbers
        // can come only from the control names.
        level->tickets["dependency " + std::to_string(key++)] = ticket;
    }
    level->link_ticket_prerequisites();
    // The second loop must count the same way as the first to meet each case's own ticket.
    key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings required;
        for (const ho_game::Ticket* ticket : level->tickets["dependency " + std::to_string(key++)]->prerequisites)
            required.push_back(ticket->control->m_name);
        // Order counts too: ticket 5 lists 2 before 1, as its name does.
        EXPECT_EQ(required, c.required);
    }
}

TEST(HOLevelTicketsTest, ATicketLiesHiddenOnItsObjectWhereItWasAndAToolBecomesAnEntryOfItsOwn) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.inclusions = {"bell"};
    // With tickets off the build leaves their controls in the plane, which gives the test time to
    // pan and rename before it calls setup_tickets.
    level->setup.tickets = false;
    level->build_scene(nullptr);
    // With the plane moved, scene and world coordinates differ, so a conversion that ignores the
    // plane's offset shows up below.
    level->pan_scene(level->press_origin, {-100, 0});  // the plane is not at the origin
    const auto first = level->layers->find_control("ticket -1 [lamp -t]");
    const auto lamp = level->layers->find_control("lamp -t");
    // Taken before the ticket changes its parent.
    const Point was = world_position(*first);
    // Damaged names are left as the layer file shows them.
    const auto no_bracket = level->layers->find_control("ticket -3 [door -s]");
    // Without brackets no object can be read from the name. The next one has brackets, but names
    // an object the scene does not have.
    no_bracket->m_name = "ticket -3 door -s";
    const auto no_object = level->layers->find_control("ticket -2 -1 [hammer -t]");
    no_object->m_name = "ticket -2 -1 [anvil -t]";

    level->setup_tickets();
    // Three ticket controls less the two damaged ones.
    ASSERT_EQ(level->tickets.size(), 1u);
    const auto& ticket = level->tickets.at("lamp -t");
    EXPECT_EQ(ticket->control, first);
    EXPECT_EQ(first->parent(), lamp.get());
    EXPECT_EQ(lamp->children().back(), first);
    EXPECT_FALSE(first->m_visible);
    EXPECT_FALSE(lamp->m_clip_children);
    const Point now = world_position(*first);
    // Under a new parent the local position has to change for the world position to stay the same.
    EXPECT_NEAR(now.x, was.x, 1e-3f);
    EXPECT_NEAR(now.y, was.y, 1e-3f);
    // The reveal is registered under the name of the ticket's control, not of its object.
    const auto reveal = level->find_animation("ticket -1 [lamp -t]");
    ASSERT_TRUE(reveal);
    EXPECT_EQ(reveal->channels, 0x10u);
    EXPECT_EQ(level->ticket_control_name("lamp -t"), "ticket -1 [lamp -t]");
    EXPECT_EQ(level->ticket_control_name("hammer -t"), "");

    for (const auto& left : {no_bracket, no_object}) {
        EXPECT_TRUE(left->m_visible);
        EXPECT_EQ(left->parent(), level->plane.get());
    }
    // The lamp is found for its ticket: an entry with the gears, in no stage.
    const auto tool = std::dynamic_pointer_cast<ho_game::HOItem>(level->items_panel->find_item("lamp"));
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->tool);
    EXPECT_EQ(tool->count, 1u);
    EXPECT_FALSE(level->items_panel->find_item("hammer"));
    ASSERT_EQ(level->stages.size(), 1u);
    EXPECT_EQ(level->stages.front().items.size(), 1u);  // the bell alone

    // Reaches the two controls that never became tickets as well, so no damaged one stays in view.
    level->hide_tickets();
    EXPECT_FALSE(no_bracket->m_visible);
    EXPECT_FALSE(no_object->m_visible);
}

TEST(HOLevelTicketsTest, TicketsAreCheckedOnlyInTheirStageInTheOrderTheyAllowAndTheLastEndsTheLevel) {
    LevelRig rig;
    auto level = rig.make<GenericHOLevel>("level_1");
    level->setup.inclusions = {"bell"};
    Strings handled;
    // A handler's key may be any part of the ticket's name. "-2" and "hammer" both fit "ticket -2
    // -1 [hammer -t]", so that ticket calls two handlers.
    for (const char* key : {"-2", "hammer", "lamp -t]"})
        level->setup.ticket_handlers[key] = [&handled, key](bool restore) {
            handled.push_back(std::string(key) + (restore ? " restored" : ""));
        };
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    HOLevelPlay play{rig, *level};
    const auto lamp = level->layers->find_control("lamp -t");
    const auto& first = *level->tickets.at("lamp -t");
    const auto& second = *level->tickets.at("hammer -t");
    const auto& third = *level->tickets.at("door -s");
    // The door has a ticket but is not a tool, so it is not asked for.
    EXPECT_EQ(level->items_panel->remaining_total(), 3u);  // the bell and two tools

    // Finding the lamp uncovers its ticket, which cannot be collected yet.
    play.click(*lamp);
    EXPECT_EQ(level->revealed_tickets, Strings{"lamp -t"});
    EXPECT_TRUE(level->found_items.empty());
    EXPECT_TRUE(first.control->m_visible);
    EXPECT_TRUE(level->find_animation(first.control->m_name)->playing);
    EXPECT_TRUE(lamp->m_visible);
    EXPECT_TRUE(lamp->m_enabled);
    // The lamp stays in the scene, because its ticket hangs on it, but can no longer be clicked as
    // a find.
    EXPECT_TRUE(lamp->m_click_callback.empty());
    // Lets the reveal play before the click; the sounds so far are then dropped, so that only the
    // click's own is compared.
    rig.run(1.0f);
    rig.world.sound.plays.clear();
    play.click(*first.control);
    rig.frames(1);
    // This ticket requires no other, so it is refused only because objects are still to be found.
    EXPECT_FALSE(first.checked);
    EXPECT_EQ(rig.sounds(), Strings{"error_0.ogg"});

    // The ticket on the statue waits for a level handler.
    level->tickets.at("door -s")->dependency = "particle_statue";
    play.click(*level->layers->find_control("bell"));
    // The last find, made with the door's side of the scene out of view.
    const auto door = level->layers->find_control("door -s");
    // The glide checked below proves something only if the door starts out of view, so the side to
    // pan to is chosen by where the door lies.
    level->pan_scene(level->press_origin, {door->local_transform().e41 > 700 ? 2000.0f : -2000.0f, 0});
    const auto hammer = level->layers->find_control("hammer -t");
    level->on_item_clicked(hammer.get());
    ASSERT_TRUE(level->help_panel);
    const auto entry = level->items_panel->find_item("ticket");
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->m_visible);
    EXPECT_EQ(entry->count, 3u);
    EXPECT_TRUE(second.control->m_visible);
    // The door's ticket stays hidden after the last find, until reveal_ticket is called with the
    // object's name.
    EXPECT_FALSE(third.control->m_visible);
    EXPECT_EQ(second.control->m_hit_margin, 5);
    EXPECT_TRUE(lamp->m_always_receive);
    level->reveal_ticket("door -s");
    EXPECT_TRUE(third.control->m_visible);
    // The scene glides to the first ticket's object, the door.
    rig.run(3.0f);
    // Measured at the middle of the door: its left edge in the world plus half its width.
    const float door_x = door->world_transform().e41 + door->width() / 2;
    EXPECT_GT(door_x, 195.0f);
    EXPECT_LT(door_x, 1008.0f);

    struct Click {
        const ho_game::Ticket* ticket;
        const char* sound;
        const wchar_t* number;  // stamped after the click
        Strings handled;        // by then
    };
    // The stamp counts the checks and not the ids: ticket 3 on the door is checked first and gets
    // 1. The hammer's ticket is refused once and accepted after the lamp's.
    const Click clicks[] = {
        {&second, "error_0.ogg", L"", {}},  // the first ticket is not checked yet
        {&third, "ticket_mark.wav", L"1", {}},
        {&first, "ticket_mark.wav", L"2", {"lamp -t]"}},
        {&second, "ticket_mark.wav", L"3", {"lamp -t]", "-2", "hammer"}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.ticket->control->m_name);
        rig.world.sound.plays.clear();
        // Cleared each time, so the refused click does not weigh on the ones after it.
        level->error_level = 0.0f;
        play.click(*click.ticket->control);
        rig.frames(1);
        EXPECT_EQ(rig.sounds(), Strings{click.sound});
        EXPECT_EQ(stamped_number(*click.ticket), click.number);
        // A ticket can be clicked exactly as long as it has no number.
        EXPECT_EQ(click.ticket->control->m_enabled, std::wstring(click.number).empty());
        EXPECT_EQ(handled, click.handled);
    }
    // The first entry is the dependency set above and not "door -s": checked tickets are recorded
    // under that text.
    EXPECT_EQ(level->checked_tickets, (Strings{"particle_statue", "lamp -t", "hammer -t"}));
    EXPECT_EQ(level->ticket_number, 3);
    play.expect_completion();
}

}  // namespace
}  // namespace orv::test
