// DNA entries: targets told apart by length, the row's numbers and picture, and the leaving of
// the last target before the next waiting one shows.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/DNAItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ItemsWorld.h"

namespace orv::ho_game {
namespace {

class DNAItemTest : public ::testing::Test {
protected:
    // A target registered as the DNA stages do.
    std::shared_ptr<DNAItem> add(const std::string& kind, int32_t length, uint32_t chains) {
        // Only the number of controls matters to these tests, so null pointers do: `chains` of
        // them make that many chains still to form.
        return test::add_entry(*panel, std::make_shared<DNAItem>(&world.context, kind, length),
                               std::vector<user_interface::BaseControl*>(chains, nullptr));
    }

    test::ItemsWorld world;
    // Declared after `world` because its initializer uses the world, and members are built in
    // order of declaration.
    std::shared_ptr<ItemsContainer> panel = std::make_shared<ItemsContainer>(world.menu(), &world.context);
};

TEST_F(DNAItemTest, OneKindWithTwoLengthsMakesTwoEntriesButOneLengthOnlyOne) {
    const auto three = add("cell_b", 3, 1);
    const auto four = add("cell_b", 4, 1);
    // Entries are the same only if both kind and length agree.
    EXPECT_FALSE(three->is_same_item(*four));
    EXPECT_EQ(panel->entries.size(), 2u);
    EXPECT_EQ(panel->remaining_total(), 2u);
    // A second entry of the same kind and length is refused with an exception, and the list stays
    // as it was.
    EXPECT_THROW(panel->add_item(std::make_shared<DNAItem>(&world.context, "cell_b", 4)), Exception);
    EXPECT_EQ(panel->entries.size(), 2u);
}

TEST_F(DNAItemTest, TheRowShowsTheCountThePictureAndTheLength) {
    // Not yet given to a panel, so it has no picture either.
    auto fresh = std::make_shared<DNAItem>(&world.context, "cell_b", 3);
    EXPECT_FALSE(fresh->m_visible) << "invisible until the panel shows it";
    EXPECT_EQ(fresh->cell, nullptr);

    const auto entry = add("cell_b", 3, 2);
    EXPECT_TRUE(entry->m_visible);
    EXPECT_EQ(entry->background->local_transform().e41, 8.0f);
    EXPECT_EQ(entry->background->local_transform().e42, 6.0f);
    EXPECT_EQ(entry->count_text->m_text, L"2");
    EXPECT_EQ(entry->count_text->m_text_alignment, 20);
    EXPECT_EQ(entry->length_text->m_text, L"3");
    EXPECT_EQ(entry->length_text->m_text_alignment, 16);
    EXPECT_EQ(entry->length_text->local_transform().e41, 80.0f);
    ASSERT_NE(entry->cell, nullptr);
    EXPECT_EQ(entry->cell->m_name, "cell_b");
    // The picture hangs on the background, so the offsets 60 and 18 below are counted from there.
    EXPECT_EQ(entry->cell->parent(), entry->background.get());
    EXPECT_EQ(entry->cell->m_alignment, 0x12);
    EXPECT_EQ(entry->cell->local_transform().e41, 60.0f);
    EXPECT_EQ(entry->cell->local_transform().e42, 18.0f);

    base_game::AnimationInstance& pulse = *entry->cell->m_animation_instance;
    // Twenty steps of 0.05 make one second, enough for the pulse to end. It stops with its time
    // above zero, so the zero read after the next find shows a restart.
    for (int i = 0; i < 20; ++i)
        panel->update(0.05f);
    EXPECT_FALSE(pulse.playing);
    EXPECT_GT(pulse.time, 0.0f);

    panel->item_found(nullptr, entry);
    EXPECT_EQ(entry->count_text->m_text, L"1");
    EXPECT_EQ(pulse.time, 0.0f) << "the pulse plays again for the new number";
    EXPECT_TRUE(pulse.playing);
    EXPECT_EQ(panel->entries.size(), 1u) << "one chain is still to form";
    // The entry's own animation is the leaving one, which must wait for the last chain.
    EXPECT_FALSE(entry->m_animation_instance->playing);
}

TEST_F(DNAItemTest, TheNextTargetShowsOnlyOnceTheLastFoundOneHasFadedOut) {
    // Set before the entries are added, so that the second is outside the window from the start.
    panel->reserved_rows = 7;  // a window of one row
    const auto first = add("cell_a", 2, 1);
    const auto next = add("cell_c", 3, 1);
    EXPECT_FALSE(next->m_visible);

    panel->item_found(nullptr, first);
    EXPECT_EQ(first->count_text->m_text, L"0");
    // Read from the animation, so the test follows a change in the length of the fade.
    const float fade = first->m_animation_instance->animation->length();
    float elapsed = 0.0f;
    // The limit of ten seconds ends the loop if the next entry never shows; the checks after it
    // then fail.
    while (!next->m_visible && elapsed < 10.0f) {
        panel->update(0.05f);
        elapsed += 0.05f;
        // The found entry stays for half a second plus its fade. The 0.01 absorbs rounding in the
        // summed steps: with a fade of 0.4 the checks would run up to 0.85.
        if (elapsed < 0.5f + fade - 0.01f) {
            ASSERT_FALSE(next->m_visible) << elapsed;
            ASSERT_EQ(panel->entries.size(), 2u) << elapsed;
        }
    }
    EXPECT_TRUE(next->m_visible);
    EXPECT_TRUE(next->shown);
    EXPECT_EQ(panel->entries, (std::vector<std::shared_ptr<BaseItem>>{next}));
}

TEST_F(DNAItemTest, AKindWithoutAPictureShowsItsNumbersAlone) {
    const auto entry = add("no such kind", 5, 2);
    EXPECT_EQ(entry->cell, nullptr);
    EXPECT_EQ(entry->count_text->m_text, L"2");
    EXPECT_EQ(entry->length_text->m_text, L"5");
    // Counting down must also work with no picture to pulse.
    panel->item_found(nullptr, entry);
    EXPECT_EQ(entry->count_text->m_text, L"1");
}

}  // namespace
}  // namespace orv::ho_game
