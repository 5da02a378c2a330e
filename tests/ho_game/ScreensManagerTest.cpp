// The game's screen transitions over the build's "menu_slide" and "slide_up": which screens the
// tracks drive, where each transition starts and ends, what the slide control shows, and that
// every move finishes, also one asked for while another runs.
#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/ho_game/ScreensManager.h"
#include "orv/low_level_logic/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameWorld.h"
#include "base_game/RecordingScreen.h"

namespace orv::ho_game {
namespace {

using base_game::BaseScreenControl;
using base_game::ScreenAnimationType;
using base_game::sat_fade;
using base_game::sat_none;
using base_game::sat_slide;

// The name of the screen bound to `track`, or "" when none is.
std::string bound_to(const base_game::AnimationInstance& instance, const std::string& track) {
    // Goes through the bindings for the track's name. Controls are held weakly, so one that has
    // been destroyed is passed over and the search goes on.
    for (const auto& [control, bound_track] : instance.bindings)
        if (bound_track->m_name == track)
            if (const auto locked = control.lock())
                return locked->m_name;
    return "";
}

// The last child is the one in front, so this tells whether the slide control covers the manager
// or lies below it.
bool slide_in_front(test::GameWorld& world) {
    return world.scaled->children().back() == world.manager->slide_control();
}

std::shared_ptr<BaseScreenControl> screen(test::GameWorld& world, const std::string& name) {
    auto made = std::make_shared<BaseScreenControl>(&world.context, name);
    made->set_size(1024, 768);
    return made;
}

// Rest: the pose every shown screen has once a transition is over.
void expect_at_rest(const user_interface::BaseControl& control) {
    SCOPED_TRACE(control.m_name);
    // These two matrix elements are the horizontal and vertical shift, so zero means that a slide
    // has left no offset behind.
    EXPECT_EQ(control.local_transform().e41, 0.0f);
    EXPECT_EQ(control.local_transform().e42, 0.0f);
    EXPECT_EQ(control.m_colour.a, 1.0f);
    EXPECT_TRUE(control.m_visible);
}

// Checks the state before any move: the panel is already bound to its track, while "from" stays
// unbound until a transition names its screens.
TEST(ScreensManagerTest, OnEnterBuildsTheHiddenSlideControlBesideTheManager) {
    test::GameWorld world;
    const auto& slide = world.manager->slide_control();
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->m_name, "slide control");
    EXPECT_EQ(slide->parent(), world.scaled.get());
    EXPECT_EQ(world.scaled->children().front(), slide);  // below the manager until a push or pop
    EXPECT_FALSE(slide->m_visible);
    EXPECT_FALSE(slide->m_clip_children);
    EXPECT_EQ(slide->width(), 1024.0f);
    EXPECT_EQ(slide->height(), 768.0f);
    const auto& instance = *slide->m_animation_instance;
    EXPECT_EQ(instance.animation->resource_id().name(), "slide_up");
    EXPECT_EQ(instance.channels, 0x33u);
    ASSERT_FALSE(slide->children().empty());
    EXPECT_EQ(bound_to(instance, "panel"), "panel");
    EXPECT_EQ(bound_to(instance, "from"), "");
}

// Each case starts one move in a new world, checks the slide control before any frame has run,
// then lets the time pass and checks that everything has been let go and the right screen is at
// rest.
TEST(ScreensManagerTest, EachMoveAndTypePlaysItsPartOfTheAnimationAndFinishes) {
    struct Case {
        const char* what;
        // Brings the stack to the state before the move (game screen below), then moves.
        std::function<void(test::GameWorld&)> move;
        bool slide_shown, in_front, reverse;
        const char* start_marker;  // "" for time 0
        const char* end_marker;
        const char* from;
        const char* to;
        const char* top;  // the shown screen after the move
    };
    // Each helper returns the move as a function that holds the type by value, because the
    // helper's own parameter is gone when the move runs.
    const auto push = [](ScreenAnimationType type) {
        return [type](test::GameWorld& w) { w.manager->push_screen(screen(w, "A"), type, false); };
    };
    // pop_screen takes no type: it goes by the one the screen was pushed with. The push must be
    // over first, hence the two seconds.
    const auto pop = [](ScreenAnimationType pushed_with) {
        return [pushed_with](test::GameWorld& w) {
            w.manager->push_screen(screen(w, "A"), pushed_with, false);
            w.run(2.0f);
            // With the slide control sent back, finding it in front afterwards proves that the pop
            // itself raised it.
            w.scaled->children().front()->bring_to_front();  // the manager: sends the slide control back
            w.manager->pop_screen();
        };
    };
    // A is pushed without a transition and so is in place at once; the only transition seen is the
    // switch from A to B.
    const auto swap = [](ScreenAnimationType type) {
        return [type](test::GameWorld& w) {
            w.manager->push_screen(screen(w, "A"), sat_none, false);
            w.manager->switch_screen(screen(w, "B"), type, false);
        };
    };
    // A popped fade keeps the bindings of the push and runs backwards from fade_out to fade_in,
    // whereas a popped slide runs forwards with the two screens exchanged. A switch leaves the
    // slide control behind the manager, and a switch of type none plays the slide.
    const Case cases[] = {
        {"push slide", push(sat_slide), true, true, false, "", "slide", "game screen", "A", "A"},
        {"push fade", push(sat_fade), false, true, false, "fade_in", "fade_out", "game screen", "A", "A"},
        {"pop slide", pop(sat_slide), true, true, false, "", "slide", "A", "game screen", "game screen"},
        {"pop fade", pop(sat_fade), false, true, true, "fade_out", "fade_in", "game screen", "A", "game screen"},
        {"switch slide", swap(sat_slide), true, false, false, "", "slide", "A", "B", "B"},
        {"switch fade", swap(sat_fade), false, false, false, "swap_start", "swap_end", "A", "B", "B"},
        {"switch none", swap(sat_none), true, false, false, "", "slide", "A", "B", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameWorld world;
        c.move(world);
        const auto& slide = *world.manager->slide_control();
        const auto& instance = *slide.m_animation_instance;
        const auto& animation = *instance.animation;
        ASSERT_TRUE(world.manager->transition_running());
        EXPECT_EQ(slide.m_visible, c.slide_shown);
        EXPECT_EQ(slide_in_front(world), c.in_front);
        EXPECT_EQ(instance.reverse, c.reverse);
        EXPECT_TRUE(instance.playing);
        // An empty marker name stands for time 0 and must not be looked up in the animation.
        EXPECT_FLOAT_EQ(instance.time, *c.start_marker ? animation.marker_time(c.start_marker) : 0.0f);
        EXPECT_FLOAT_EQ(instance.end_time, animation.marker_time(c.end_marker));
        EXPECT_EQ(bound_to(instance, "from"), c.from);
        EXPECT_EQ(bound_to(instance, "to"), c.to);

        // Two seconds are longer than each of these transitions; a longer animation would need
        // more time here.
        world.run(2.0f);
        EXPECT_FALSE(world.manager->transition_running());
        EXPECT_FALSE(slide.m_visible);
        EXPECT_EQ(bound_to(instance, "from"), "");
        EXPECT_EQ(bound_to(instance, "to"), "");
        const auto& top = *world.manager->screen_stack()[0].screen;
        EXPECT_EQ(top.m_name, c.top);
        EXPECT_TRUE(top.m_shown && top.m_enabled);
        expect_at_rest(top);
    }
}

TEST(ScreensManagerTest, APushWithoutTransitionShowsAtOnceAndItsPopIsRefused) {
    test::GameWorld world;
    world.manager->push_screen(screen(world, "A"), sat_none, false);
    EXPECT_FALSE(world.manager->transition_running());
    EXPECT_TRUE(world.manager->screen_stack()[0].screen->m_shown);
    // Caught by hand so that the message can be compared. Its full text is pinned, with the number
    // and the spelling, so a change to either must be made here as well.
    try {
        world.manager->pop_screen();
        FAIL() << "popping a screen pushed without transition";
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), "UNRECHABLE POINT REACHED AT ScreensManager(102) : animation_type == sat_none");
    }
}

TEST(ScreensManagerTest, TheFadeLeavesTheCoveredScreenAtRestThroughout) {
    test::GameWorld world;
    world.manager->push_screen(screen(world, "A"), sat_fade, false);
    // Twenty steps of 0.02 s cover the first 0.4 s. The pose is checked after each step because a
    // shift or fade in the middle would be gone by the end.
    for (int frame = 0; frame < 20; ++frame) {
        world.run(0.02f);
        expect_at_rest(*world.game);
    }
}

TEST(ScreensManagerTest, AChangeAskedForDuringATransitionWaitsAndBothFinish) {
    test::GameWorld world;
    base_game::test::Log log;
    auto a = std::make_shared<base_game::test::RecordingScreen>("A", log);
    auto b = std::make_shared<base_game::test::RecordingScreen>("B", log);
    // The slide is only 0.1 s old when the fade is asked for, so the second push has to wait its
    // turn.
    world.manager->push_screen(a, sat_slide, false);
    world.run(0.1f);
    world.manager->push_screen(b, sat_fade, false);
    // The slide goes on with its own screens.
    EXPECT_EQ(bound_to(*world.manager->slide_control()->m_animation_instance, "to"), "A");
    // Long enough for the rest of the slide and the whole fade after it.
    world.run(3.0f);
    EXPECT_FALSE(world.manager->transition_running());
    EXPECT_NE(std::find(log.begin(), log.end(), "A.shown"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "A.hidden"), log.end());
    // Guards back(), which must not be called on an empty log.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "B.shown");
    EXPECT_TRUE(b->m_shown && b->m_enabled);
    // The game screen, A and B: the waiting push was neither lost nor put in A's place.
    EXPECT_EQ(world.manager->screen_stack().size(), 3u);
    EXPECT_EQ(bound_to(*world.manager->slide_control()->m_animation_instance, "from"), "");
}

}  // namespace
}  // namespace orv::ho_game
