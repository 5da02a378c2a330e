// Hidden-object entries: the caption's look follows where the item's instances lie in the view
// as the scene pans, the instances' hit margins follow the entry into the window, and tool items
// carry their gears beside the caption.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/ho_game/HOItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ItemsWorld.h"

namespace orv::ho_game {
namespace {

using user_interface::BaseControl;

// Each test hangs plain controls on a scene plane, lists them as instances of an entry in the
// items panel, and steps the panel by hand. Moving the plane pans its children under a fixed view,
// so an entry sees its instances enter or leave without being told.
class HOItemTest : public ::testing::Test {
protected:
    // The scene pans by moving `scene`; its objects are its children.
    std::shared_ptr<BaseControl> object(float x, float y, float w = 40, float h = 40) {
        auto made = std::make_shared<BaseControl>("object", &world.context);
        made->set_position(x, y);
        made->set_size(w, h);
        made->m_hit_margin = -5;  // as the level builds its scene
        scene->add_child(made);
        return made;
    }

    // Entries get raw pointers, so the controls must outlive their use; the scene holds each one
    // as a child besides the pointer the test keeps.
    std::shared_ptr<HOItem> add(const std::string& name, std::initializer_list<BaseControl*> instances) {
        return test::add_entry(*panel, std::make_shared<HOItem>(&world.context, name, "", view_position, view_size),
                               instances);
    }

    // Only the panel is updated, in steps of 0.05: step(20) advances it by 1.0 in total.
    void step(int frames) {
        for (int i = 0; i < frames; ++i)
            panel->update(0.05f);
    }

    // Declared first because the panel and the scene take its context when they are built; members
    // are destroyed in reverse order, so both go before it.
    test::ItemsWorld world;
    std::shared_ptr<ItemsContainer> panel = std::make_shared<ItemsContainer>(world.menu(), &world.context);
    std::shared_ptr<BaseControl> scene = std::make_shared<BaseControl>("background plane", &world.context);
    // With the size below, the view covers x 100..500 and y 50..350; the edge cases in the tests
    // are worked out from these bounds.
    HOItem::Vector view_position{100, 50};
    HOItem::Vector view_size{400, 300};
};

TEST_F(HOItemTest, TheCaptionLooksInHalfOrOutOfViewAsTheSceneMoves) {
    const auto thing = object(300, 100);  // 40 x 40
    const auto entry = add("candle", {thing.get()});
    base_game::AnimationInstance& look = *entry->visibility->m_animation_instance;
    // The look is one animation read at three times: 0 for out of view, this marker for partly in
    // view, the full length for wholly inside. The asserts below keep the three distinct, or the
    // cases could not tell them apart.
    const float half_view = look.animation->marker_time("half_view");
    const float in_view = look.animation->length();
    ASSERT_GT(half_view, 0.0f);
    ASSERT_LT(half_view, in_view);

    struct Case {
        float pan_x, pan_y;
        bool overlaps, inside;
        float look_time;
    };
    // Pans are absolute positions, not added up, but the look carries over from one row to the
    // next, so the order also tests the changes between looks.
    const Case cases[] = {
        {0, 0, true, true, in_view},          // 300..340 inside 100..500
        {-220, 0, true, false, half_view},    // 80..120: cut by the left edge
        {-240, 0, true, false, half_view},    // 60..100: touching counts
        {-241, 0, false, false, 0.0f},        // 59..99
        {0, -100, false, false, 0.0f},        // above the view
        {160, 210, true, true, in_view},      // 460..500, 310..350: the far corner, inside
        {161, 0, true, false, half_view},     // 461..501
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pan_x << ", " << c.pan_y);
        scene->set_position(c.pan_x, c.pan_y);
        EXPECT_EQ(entry->overlaps_view(*thing), c.overlaps);
        EXPECT_EQ(entry->inside_view(*thing), c.inside);
        step(20);
        EXPECT_EQ(look.time, c.look_time);
        // Partly in view is not a reversed look: from the first row to the second the time drops
        // from the full length to the marker, yet the flag stays false.
        EXPECT_EQ(look.reverse, !c.overlaps);
    }
}

TEST_F(HOItemTest, FindingTheVisibleInstanceTurnsTheCaptionToTheOutOfViewLook) {
    const auto seen = object(200, 100);
    // Spans x 900..940, far past the view's right edge at 500.
    const auto hidden = object(900, 100);
    const auto entry = add("candle", {seen.get(), hidden.get()});
    base_game::AnimationInstance& look = *entry->visibility->m_animation_instance;
    step(20);
    EXPECT_EQ(look.time, look.animation->length()) << "one instance in view is enough";

    panel->item_found(seen.get(), entry);
    EXPECT_EQ(entry->scene_controls, (std::vector<BaseControl*>{hidden.get()}));
    step(20);
    EXPECT_EQ(look.time, 0.0f);
    EXPECT_TRUE(look.reverse);
    EXPECT_EQ(entry->caption->m_text, L"candle");

    // With every instance found the list is empty and the caption looks in view as it leaves.
    panel->item_found(hidden.get(), entry);
    step(4);
    EXPECT_FALSE(look.reverse);
    EXPECT_EQ(look.end_time, -1.0f);
}

TEST_F(HOItemTest, InstancesBecomeEasierToHitOnceTheirEntryIsShown) {
    // Set before any entry is added, so that the second one has to wait.
    panel->reserved_rows = 7;  // a window of one row
    const auto first_thing = object(200, 100);
    const auto first = add("candle", {first_thing.get()});
    const auto waiting_thing = object(300, 100);
    const auto waiting = add("feather", {waiting_thing.get()});
    EXPECT_EQ(first_thing->m_hit_margin, 5) << "registered on a shown entry";
    EXPECT_EQ(waiting_thing->m_hit_margin, -5) << "its entry waits below the window";
    const auto later_thing = object(400, 100);
    // The count is raised by hand here, ahead of listing a second instance for the entry.
    ++waiting->count;
    waiting->add_scene_control(later_thing.get());
    EXPECT_EQ(later_thing->m_hit_margin, -5);
    waiting->add_scene_control(nullptr);
    EXPECT_EQ(waiting->scene_controls.size(), 2u) << "nothing to list for a null control";

    panel->item_found(first_thing.get(), first);
    // Waits at most 60 steps, 3.0 in total; the assert after the loop reports an entry that never
    // came up.
    for (int i = 0; i < 60 && !waiting->shown; ++i)
        step(1);
    ASSERT_TRUE(waiting->shown);
    EXPECT_EQ(waiting_thing->m_hit_margin, 5);
    // An instance listed while the entry waited gets the wider margin too, not just the first one.
    EXPECT_EQ(later_thing->m_hit_margin, 5);
}

TEST_F(HOItemTest, TheGearsSitFivePixelsLeftOfTheCentredCaption) {
    const auto thing = object(200, 100);
    const auto entry = add("feather", {thing.get()});
    // Called twice on purpose: the count of "tool" children at the end must still be one.
    entry->add_tool_icon();
    entry->add_tool_icon();
    ASSERT_NE(entry->tool, nullptr);
    EXPECT_EQ(entry->tool->parent(), entry->background.get());
    EXPECT_EQ(entry->tool->width(), 24.0f) << "the size of the layer file \"gears\"";
    // Measures the current caption on each call, so it can be used again after the text changes.
    // For an entry 200 wide and a text 100 wide, the text starts at 50 and the gears at 50 - 24 -
    // 5 = 21.
    const auto gears_x = [&] {
        const float text = entry->caption->m_font->text_width(entry->caption->m_text);
        return (entry->width() - text) * 0.5f - entry->tool->width() - 5.0f;
    };
    EXPECT_EQ(entry->tool->local_transform().e41, gears_x());
    EXPECT_EQ(entry->tool->local_transform().e42, (48.0f - 24.0f) * 0.5f);
    const float short_x = entry->tool->local_transform().e41;

    entry->count = 5;
    entry->update_caption();
    EXPECT_EQ(entry->caption->m_text, L"5 feathers");
    EXPECT_EQ(entry->tool->local_transform().e41, gears_x());
    // A longer centred text starts further left, by half the added width, and the gears move with
    // it.
    EXPECT_LT(entry->tool->local_transform().e41, short_x);

    std::size_t tools = 0;
    for (const auto& child : entry->background->children())
        tools += child->m_name == "tool";
    EXPECT_EQ(tools, 1u);

    // Never added to the panel, so the gears can only come from its construction.
    const auto named = std::make_shared<HOItem>(&world.context, "key", "lock", view_position, view_size);
    EXPECT_NE(named->tool, nullptr) << "a tool name brings the gears at once";
}

}  // namespace
}  // namespace orv::ho_game
