// Entries of the panel on a stepped clock: captions and their fonts, the animation of a find
// and of the last find, and an entry animation without its markers.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/Dictionary.h"
#include "orv/ho_game/HOItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SimpleItem.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include "support/AnimationWorld.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ItemsWorld.h"

namespace orv::ho_game {
namespace {

using base_game::dictionary;

// Gives "no font" for a caption without a font, so a failed comparison names the problem instead
// of dereferencing null.
std::string font_of(const user_interface::TrueTypeTextControl& caption) {
    return caption.m_font ? caption.m_font->resource_id().name() : "no font";
}

// The expected name comes from the render system's own naming function, so the tests depend on the
// size and the bold flag but not on how font files are named.
std::string courier(int32_t size) {
    return render_system::true_type_font_file_name("courier", size, render_system::font_flag_bold);
}

class SimpleItemTest : public ::testing::Test {
protected:
    // The three forms differ from one another, so a caption's text alone shows which form was
    // picked.
    void SetUp() override { dictionary()["apple"] = {L"apple", L"apples2", L"apples5", 1}; }

    // An entry of `instances` registered as a level does.
    std::shared_ptr<SimpleItem> add(const std::string& name, uint32_t instances) {
        // The registered controls are null because only their number matters here: it becomes the
        // entry's count, so add("apple", 3) is captioned "3 apples2".
        return test::add_entry(*panel, std::make_shared<SimpleItem>(&world.context, name),
                               std::vector<user_interface::BaseControl*>(instances, nullptr));
    }

    // Each turn is an update of its own: step(0.1f, 10) is ten frames of a tenth of a second, not
    // one frame of a second.
    void step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i)
            panel->update(seconds);
    }

    // Declared before the panel, which is built from its menu and context, so it is constructed
    // first and destroyed last.
    test::ItemsWorld world;
    std::shared_ptr<ItemsContainer> panel = std::make_shared<ItemsContainer>(world.menu(), &world.context);
};

TEST_F(SimpleItemTest, TheCaptionShowsTheWordFormForTheCount) {
    auto fresh = std::make_shared<SimpleItem>(&world.context, "apple");
    EXPECT_EQ(fresh->caption->m_text, L"") << "no caption before the level's first update_caption";
    struct Case {
        uint32_t count;
        const wchar_t* text;
    };
    // The counts 0 and 1 show the first form without a number; from 2 on the number stands in
    // front, and 5 takes the third form.
    for (const Case& c : {Case{0, L"apple"}, Case{1, L"apple"}, Case{2, L"2 apples2"}, Case{5, L"5 apples5"}}) {
        fresh->count = c.count;
        fresh->update_caption();
        EXPECT_EQ(fresh->caption->m_text, c.text) << c.count;
    }
    // A word of the demo data, and a key the dictionary lacks, shown as given.
    fresh = std::make_shared<SimpleItem>(&world.context, "pocket watch");
    fresh->count = 2;
    fresh->update_caption();
    EXPECT_EQ(fresh->caption->m_text, L"2 pocket watches");
    fresh = std::make_shared<SimpleItem>(&world.context, "Unknown");
    fresh->update_caption();
    EXPECT_EQ(fresh->caption->m_text, L"Unknown");
}

TEST_F(SimpleItemTest, CaptionFontsShrinkWithTheLengthOfTheText) {
    // Simple entries change size from 18 characters, hidden-object entries from 15.
    struct Case {
        bool hidden_object;
        std::size_t length;
        int32_t size;
    };
    // Each kind of entry is checked on both sides of its first limit: 17 and 18 characters for
    // simple entries, 14 and 15 for hidden-object ones. A text of 21 characters gets size 15 in
    // both.
    const Case cases[] = {{false, 17, 18}, {false, 18, 16}, {false, 21, 15},
                          {true, 14, 18},  {true, 15, 16},  {true, 21, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hidden_object << " " << c.length);
        const std::string key = "word" + std::to_string(c.length);
        const std::wstring form(c.length, L'w');
        // All three forms are the same text, so whichever one the entry picks has the wanted
        // length. A number in front would lengthen the caption and fail the size check below.
        dictionary()[key] = {form, form, form, 0};
        std::shared_ptr<user_interface::TrueTypeTextControl> caption;
        if (c.hidden_object) {
            auto entry = std::make_shared<HOItem>(&world.context, key, "", HOItem::Vector{}, HOItem::Vector{});
            EXPECT_EQ(entry->caption->m_text, form) << "a new hidden-object entry shows the form for one";
            caption = entry->caption;
        } else {
            auto entry = std::make_shared<SimpleItem>(&world.context, key);
            // Unlike the hidden-object entry above, which has its caption from construction, a
            // simple entry stays blank until this call.
            entry->update_caption();
            caption = entry->caption;
        }
        EXPECT_EQ(caption->m_text.size(), c.length);
        EXPECT_EQ(font_of(*caption), courier(c.size));
    }
}

TEST_F(SimpleItemTest, EntriesTakeTheSizeOfTheirAnimatedBackground) {
    const auto entry = add("apple", 1);
    EXPECT_EQ(entry->width(), 210.0f) << "set by the panel";
    EXPECT_EQ(entry->background->width(), 210.0f) << "the demo animation's first frame";
    EXPECT_EQ(entry->caption->width(), 210.0f);
    EXPECT_EQ(entry->caption->local_transform().e41, -7.0f);
    // A wrong size is set on purpose. Even an update of zero seconds applies the animation to the
    // background, so the height is 48 again and not 30.
    entry->background->set_size(100, 30);
    step(0.0f);
    EXPECT_EQ(entry->height(), 48.0f) << "the animation sizes the background again each frame";
    // With the animation gone nothing resizes the background, so the 100 by 30 set next survives
    // the update and the entry takes it over. This shows that the size passes from the background
    // to the entry.
    entry->m_animation_instance.reset();
    entry->background->set_size(100, 30);
    step(0.0f);
    EXPECT_EQ(entry->width(), 100.0f);
    EXPECT_EQ(entry->height(), 30.0f);
}

TEST_F(SimpleItemTest, AFindWaitsHalfASecondSwingsToChangeAndBackWithTheNewCount) {
    const auto entry = add("apple", 3);
    base_game::AnimationInstance& animation = *entry->m_animation_instance;
    const float did_appear = animation.animation->marker_time("did_appear");
    const float change = animation.animation->marker_time("change");
    ASSERT_LT(did_appear, change);
    // One second in all, enough to reach the marker. The exact comparison below holds because the
    // time is set to the marker and does not overshoot it.
    step(0.1f, 10);
    EXPECT_EQ(animation.time, did_appear) << "appear stops at its marker";
    EXPECT_FALSE(animation.playing);

    panel->item_found(nullptr, entry);
    EXPECT_EQ(entry->caption->m_text, L"3 apples2") << "unchanged until the change marker";
    // Two quarters use up exactly the half-second delay without moving the animation; the next 0.2
    // seconds carry it into the part but not as far as the change marker.
    step(0.25f, 2);
    EXPECT_EQ(animation.time, did_appear) << "the start delay";
    step(0.2f);
    ASSERT_TRUE(animation.playing);
    ASSERT_LT(animation.time, change);

    // A second find in the middle of the part starts it again, with a new delay.
    panel->item_found(nullptr, entry);
    EXPECT_EQ(animation.time, did_appear);
    // Only 0.45 seconds have passed since the second find, less than the new half-second delay.
    // Had the first find's timing been kept, the animation would have moved by now.
    step(0.45f);
    EXPECT_EQ(animation.time, did_appear);
    EXPECT_EQ(entry->caption->m_text, L"3 apples2");
    // One more second covers the last 0.05 of the delay, the way to the change marker and the way
    // back. The caption goes from 3 straight to the form for 1, since both finds count although
    // the marker was reached once.
    step(0.05f, 20);
    EXPECT_EQ(entry->caption->m_text, L"apple") << "the newest count at the newest change";
    EXPECT_FALSE(animation.playing);
    EXPECT_EQ(animation.time, did_appear) << "back to the appear look";
    EXPECT_EQ(panel->entries.size(), 1u);
}

TEST_F(SimpleItemTest, TheLastFindDuringAChangeLeavesAndIsRemovedOnlyAtTheEnd) {
    // Two instances make the first find an ordinary change, leaving one, and the second find the
    // last.
    const auto entry = add("apple", 2);
    step(0.1f, 10);
    panel->item_found(nullptr, entry);
    // Longer than the half-second delay, so the change part is already running when the last find
    // interrupts it.
    step(0.6f);  // inside the change part
    ASSERT_TRUE(entry->m_animation_instance->playing);
    panel->item_found(nullptr, entry);
    base_game::AnimationInstance& animation = *entry->m_animation_instance;
    EXPECT_EQ(animation.time, animation.animation->marker_time("disappear"));
    // What remains from the disappear marker to the end of the animation. After the half-second
    // delay, the steps below stop 0.05 seconds short of that end and then pass it by 0.05, so the
    // removal is pinned to the end itself.
    const float leaving = animation.animation->length() - animation.time;
    step(0.25f, 2);
    step(leaving - 0.05f);
    EXPECT_EQ(panel->entries.size(), 1u) << "still leaving";
    EXPECT_EQ(entry->caption->m_text, L"2 apples2") << "the earlier change never came";
    step(0.1f);
    EXPECT_TRUE(panel->entries.empty());
}

TEST(SimpleItemMarkersTest, WithoutItsMarkersTheEntryPlaysFromTheStartToTheEnd) {
    // An entry animation of one second with none of the three markers.
    base_game::Animation bare;
    auto text = std::make_shared<base_game::HierarchyAnimationTrack>();
    text->m_name = "text_control";
    text->m_dimensions = {210, 48};
    text->m_own_life_time = 1.0f;
    bare.m_tracks.push_back(text);
    const std::string folder = test::temp_folder() + "animations/";
    std::filesystem::create_directories(folder);
    // The file has to be in place under this name before the world and its entry are made, so that
    // the entry plays this animation.
    test::write_file(folder + "HOItem", test::binary_file(bare));
    test::ItemsWorld bare_world(folder);
    // This test does not use the fixture, so its SetUp has not put the word into the dictionary.
    dictionary()["apple"] = {L"apple", L"apples2", L"apples5", 1};
    ItemsContainer bare_panel(bare_world.menu(), &bare_world.context);

    auto entry = std::make_shared<SimpleItem>(&bare_world.context, "apple");
    bare_panel.add_item(entry);
    // The entry is added without instances, so its count is set by hand; one find then leaves 1,
    // captioned "apple".
    entry->count = 2;
    entry->update_caption();
    base_game::AnimationInstance& animation = *entry->m_animation_instance;
    EXPECT_EQ(animation.end_time, -1.0f) << "appear runs to the end";
    // Three seconds against a length of one: the time must stay at the end and not run past it.
    for (int i = 0; i < 30; ++i)
        bare_panel.update(0.1f);
    EXPECT_EQ(animation.time, 1.0f);

    bare_panel.item_found(nullptr, entry);
    EXPECT_EQ(animation.time, 0.0f) << "a missing start marker is 0";
    EXPECT_EQ(animation.end_time, -1.0f) << "a missing end marker is the end";
    // These 1.6 seconds are the half-second delay, one second forward to the end and 0.1 of the
    // way back, so the animation is caught playing in reverse.
    for (int i = 0; i < 16; ++i)
        bare_panel.update(0.1f);
    EXPECT_TRUE(animation.reverse) << "the change was reached at the end";
    EXPECT_EQ(entry->caption->m_text, L"apple");
    // The way back takes a second at most, so 1.2 seconds bring the time to 0 and stop it there.
    for (int i = 0; i < 12; ++i)
        bare_panel.update(0.1f);
    EXPECT_EQ(animation.time, 0.0f) << "and played back to the start";
    EXPECT_FALSE(animation.playing);
}

}  // namespace
}  // namespace orv::ho_game
