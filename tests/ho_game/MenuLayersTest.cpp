// Menu layers: which control lights which, the hover animation played both ways, and the
// decorations that let clicks through. The layers are built in memory (controls without pictures
// hit by their boxes); the hover animations come from the build's data.
#include "orv/ho_game/MenuLayers.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/user_interface/Message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../base_game/LayerWorld.h"

namespace orv::ho_game {
namespace {

// A control's name with its top left corner and size; the tests' cursor positions use the same
// coordinates.
struct Box {
    std::string name;
    int x, y, width, height;
};

// Builds a layer description in memory, with the items in the order of the list. That order
// matters to the tests: a box listed later lies over the earlier ones where they overlap.
std::shared_ptr<base_game::LevelDesc> layer_of(const std::vector<Box>& boxes) {
    auto desc = std::make_shared<base_game::LevelDesc>();
    desc->m_original_width = 400;
    desc->m_original_height = 300;
    for (const Box& box : boxes) {
        base_game::LevelDescItem item;
        item.m_name = box.name;
        // Bounds are two corners, not a corner and a size: the box 100, 100, 80, 40 becomes (100,
        // 100) to (180, 140), and its texture bounds (0, 0) to (80, 40).
        item.m_bounds = {{box.x, box.y}, {box.x + box.width, box.y + box.height}};
        item.m_texture_bounds = {{0, 0}, {box.width, box.height}};
        item.m_opacity = 255.0f;
        desc->m_items.push_back(item);
    }
    return desc;
}

class MenuLayersTest : public ::testing::Test {
protected:
    // Root and screen get the 400 by 300 that layer_of writes into its descriptions, so a box's
    // coordinates can be sent unchanged as cursor positions.
    MenuLayersTest() {
        world.context.root()->set_size(400, 300);
        screen = std::make_shared<base_game::BaseScreenControl>(&world.context, "menu");
        screen->set_size(400, 300);
        world.context.root()->add_child(screen);
    }
    // Takes the screen out of the root and drops it while the world is still alive, since members
    // are destroyed only after this body.
    ~MenuLayersTest() override {
        screen->remove_from_parent();
        screen.reset();
    }

    // Goes through the dispatcher, so hit testing picks the receiving control. Hover and click
    // callbacks have run when this returns; the tests check them without an update in between.
    void send(user_interface::MessageType code, int32_t x, int32_t y) {
        user_interface::Message m;
        m.code = code;
        m.x = x;
        m.y = y;
        world.context.dispatcher().dispatch(m);
    }
    // A control without an instance gives an empty name, so a missing highlight shows up as a
    // failed comparison instead of a null dereference.
    static std::string animation_of(const base_game::MaskedControl& control) {
        return control.m_animation_instance ? control.m_animation_instance->animation->resource_id().name() : "";
    }

    // Declared before the screen, which holds a pointer to this world's context: the world is
    // built first and destroyed last.
    test::LayerWorld world;
    std::shared_ptr<base_game::BaseScreenControl> screen;
};

TEST_F(MenuLayersTest, HitAreasPairWithTheirHighlightsByName) {
    const base_game::LayeredControls layer(&world.context, screen.get(),
                                           layer_of({{"close -b", 0, 0, 10, 10},
                                                     {"close", 0, 0, 10, 10},
                                                     {"ok -n", 20, 0, 10, 10},
                                                     {"ok -r", 20, 0, 10, 10},
                                                     {"both -b -n", 40, 0, 10, 10},
                                                     {"both", 40, 0, 10, 10},
                                                     {"both -b -r", 40, 0, 10, 10},
                                                     {"lonely -b", 60, 0, 10, 10},
                                                     {"alone -n", 80, 0, 10, 10}}));
    wire_button_highlights(layer);
    auto control = [&](const char* name) { return layer.find_control(name); };

    // "-b" lights the name without " -b", and the highlight stops taking the cursor.
    EXPECT_EQ(animation_of(*control("close")), "main_menu_on_mouse_over");
    EXPECT_FALSE(control("close")->m_enabled);
    // "-n" lights "-r", which this step leaves enabled (a screen's decorations step disables it).
    EXPECT_EQ(animation_of(*control("ok -r")), "new_main_menu_on_mouse_over");
    EXPECT_TRUE(control("ok -r")->m_enabled);
    // Colours only, posed at the start.
    for (const char* name : {"close", "ok -r", "both", "both -b -r"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(control(name)->m_animation_instance);
        EXPECT_EQ(control(name)->m_animation_instance->channels, 16u);
        EXPECT_FALSE(control(name)->m_animation_instance->playing);
        // The items were built with opacity 255, so the zero alpha comes from the pose at the
        // animation's start: a highlight is invisible until its button is hovered.
        EXPECT_EQ(control(name)->m_colour.a, 0.0f);
    }
    // Both marks: both highlights get an instance, and the "-n" pairing, applied last, owns the
    // hover callbacks.
    EXPECT_EQ(animation_of(*control("both")), "main_menu_on_mouse_over");
    EXPECT_EQ(animation_of(*control("both -b -r")), "new_main_menu_on_mouse_over");
    // Called directly, because the three "both" boxes coincide and a cursor move would also test
    // which of them is hit. The other highlight staying still shows that the callback was
    // replaced, not chained.
    control("both -b -n")->m_enter_callback();
    EXPECT_TRUE(control("both -b -r")->m_animation_instance->playing);
    EXPECT_FALSE(control("both")->m_animation_instance->playing);
    // Without a partner: no highlight and no callbacks.
    for (const char* name : {"lonely -b", "alone -n"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(control(name)->m_enter_callback);
        EXPECT_FALSE(control(name)->m_leave_callback);
        EXPECT_FALSE(control(name)->m_animation_instance);
    }
}

TEST_F(MenuLayersTest, LeavingMidHoverPlaysTheHighlightBackFromWhereItGot) {
    const base_game::LayeredControls layer(&world.context, screen.get(),
                                           layer_of({{"play -b", 100, 100, 80, 40}, {"play", 100, 100, 80, 40}}));
    disable_plain_controls(layer);
    wire_button_highlights(layer);
    const auto highlight = layer.find_control("play");
    // The same instance is watched throughout: leaving turns it round and does not start a new
    // one.
    base_game::AnimationInstance& hover = *highlight->m_animation_instance;
    // The length comes from the build's data, so all steps below are fractions of it and hold for
    // any positive length.
    const float length = hover.animation->length();
    ASSERT_GT(length, 0.0f);

    // The point lies in both boxes; the hover starts because the highlight, though listed last, no
    // longer takes the cursor.
    send(user_interface::mt_cursor_move, 120, 120);
    EXPECT_TRUE(hover.playing);
    EXPECT_FALSE(hover.reverse);
    screen->update(length / 2);  // the highlight, a child of the screen, advances its instance
    EXPECT_FLOAT_EQ(hover.time, length / 2);
    const float lit_alpha = highlight->m_colour.a;
    EXPECT_GT(lit_alpha, 0.0f);

    send(user_interface::mt_cursor_move, 10, 10);
    EXPECT_TRUE(hover.reverse);
    EXPECT_TRUE(hover.playing);
    screen->update(length / 4);
    // Half the length forward, then a quarter back, leaves a quarter; a restart from the end would
    // leave three quarters.
    EXPECT_FLOAT_EQ(hover.time, length / 4);
    EXPECT_LT(highlight->m_colour.a, lit_alpha);
    // Only a quarter is left to play back, so this step overshoots: the time stops at exactly 0
    // and does not go negative.
    screen->update(length);
    EXPECT_EQ(hover.time, 0.0f);
    EXPECT_FALSE(hover.playing);
    EXPECT_EQ(highlight->m_colour.a, 0.0f);
}

TEST_F(MenuLayersTest, DecorationsLetClicksThroughAndFindButtonPrefersTheBForm) {
    // Added before the layer is built, so the shade becomes the screen's first child and lies
    // beneath the layer's controls.
    add_back_shade(*screen);
    const base_game::LayeredControls layer(&world.context, screen.get(),
                                           layer_of({{"start -b", 100, 100, 80, 40},
                                                     {"start -n", 100, 100, 80, 40},
                                                     {"help -n", 200, 100, 80, 40},
                                                     {"frame", 0, 0, 400, 300}}));  // over everything
    disable_plain_controls(layer);
    wire_button_highlights(layer);
    ASSERT_FALSE(screen->children().empty());
    EXPECT_EQ(screen->children().front()->m_name, "background");
    EXPECT_EQ(screen->children().front()->width(), 400.0f);
    EXPECT_FALSE(layer.find_control("frame")->m_enabled);

    // With both forms present the "-b" one wins, "-n" is the fallback, and an unknown name gives
    // null, which a caller must check before setting a callback.
    EXPECT_EQ(find_button(layer, "start"), layer.find_control("start -b"));
    EXPECT_EQ(find_button(layer, "help"), layer.find_control("help -n"));
    EXPECT_EQ(find_button(layer, "quit"), nullptr);

    // A screen sets click callbacks on what find_button returns; the decoration over the
    // buttons takes no click.
    std::vector<std::string> clicks;
    find_button(layer, "start")->m_click_callback = [&] { clicks.push_back("start"); };
    find_button(layer, "help")->m_click_callback = [&] { clicks.push_back("help"); };
    // The point is inside "help -n" (200 to 280 by 100 to 140), outside both "start" boxes, and
    // under "frame", which would take the click if it were enabled.
    send(user_interface::mt_left_button_down, 220, 110);
    send(user_interface::mt_left_button_up, 220, 110);
    EXPECT_EQ(clicks, std::vector<std::string>{"help"});
}

}  // namespace
}  // namespace orv::ho_game
