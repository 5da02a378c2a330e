// The items panel: the shown window and the entries waiting below it, the count and its word,
// duplicates, and the removal of entries that finished leaving.
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SimpleItem.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemsWorld.h"

namespace orv::ho_game {
namespace {

// An entry without artwork that counts the panel's calls; the test ends its leaving itself.
class RecordingItem : public BaseItem {
public:
    RecordingItem(user_interface::UserInterfaceContext* context, const std::string& name,
                  const std::string& tool = std::string())
        : BaseItem(name, context, tool) {}

    // Left empty because the entry has no text to draw, while add_entry calls this for each
    // instance it registers.
    void update_caption() override {}
    // Counting instead of setting a flag lets a test tell a single promotion into the window from
    // a repeated one.
    void appear() override { ++appears; }
    // Nothing here starts a leaving, so a found entry stays in the panel until the test calls
    // notify_removed itself.
    void on_found(user_interface::BaseControl*) override { ++finds; }

    int appears = 0;
    int finds = 0;
};

class ItemsContainerTest : public ::testing::Test {
protected:
    // An entry added as the levels do: added, then its first instance counted.
    std::shared_ptr<RecordingItem> add(const std::string& name, uint32_t instances = 1) {
        // The parentheses matter: they build a vector of `instances` null pointers. add_entry
        // raises the count once per element, so add("thing", 12) leaves a count of 12 with no
        // scene control behind it.
        return test::add_entry(*panel, std::make_shared<RecordingItem>(&world.context, name),
                               std::vector<user_interface::BaseControl*>(instances, nullptr));
    }

    // e42 is the vertical translation relative to the parent, so this is the row's offset inside
    // the panel and not a screen position.
    float y_of(const BaseItem& entry) const { return entry.local_transform().e42; }

    // Must stay declared before the panel, whose initializer uses its menu and context; members
    // are destroyed in reverse, so the panel also goes first.
    test::ItemsWorld world;
    std::shared_ptr<ItemsContainer> panel = std::make_shared<ItemsContainer>(world.menu(), &world.context);
};

TEST_F(ItemsContainerTest, TheWindowShowsEightRowsLessTheReservedOnesAndPromotesTheFirstWaitingEntry) {
    for (const int reserved : {0, 3}) {
        SCOPED_TRACE(reserved);
        panel = std::make_shared<ItemsContainer>(world.menu(), &world.context);
        panel->reserved_rows = reserved;
        // The reserved rows come off the top of the eight: 0 leaves a window of 8, 3 leaves 5.
        const int window = 8 - reserved;
        std::vector<std::shared_ptr<RecordingItem>> entries;
        // The bound is inclusive on purpose, giving one entry more than fits: nine for a window of
        // 8, six for a window of 5.
        for (int i = 0; i <= window; ++i)
            entries.push_back(add("item " + std::to_string(i)));
        // A zero time step lays out the rows without advancing any animation.
        panel->update(0.0f);

        for (int i = 0; i < window; ++i) {
            EXPECT_TRUE(entries[i]->shown) << i;
            EXPECT_EQ(entries[i]->appears, 1) << i;
            // With three reserved rows the first entry sits at 144 and the fifth at 336, so its
            // 48-high row ends at 384.
            EXPECT_EQ(y_of(*entries[i]), 48.0f * (reserved + i)) << i;
        }
        const auto& waiting = entries.back();
        EXPECT_FALSE(waiting->shown);
        EXPECT_EQ(waiting->appears, 0);
        EXPECT_EQ(y_of(*waiting), 384.0f) << "below the window: clipped";
        EXPECT_TRUE(panel->m_clip_children);
        // find_item also answers for waiting entries, whereas find_shown_item is limited to those
        // inside the window.
        EXPECT_EQ(panel->find_item(waiting->m_name), waiting);
        EXPECT_EQ(panel->find_shown_item(waiting->m_name), nullptr);
        EXPECT_EQ(panel->find_shown_item("item 1"), entries[1]);

        // The second entry leaves: the waiting one only moves up once the leaving has ended.
        panel->item_found(nullptr, entries[1]);
        EXPECT_EQ(entries[1]->finds, 1);
        EXPECT_EQ(panel->entries.size(), static_cast<std::size_t>(window + 1));
        EXPECT_EQ(waiting->appears, 0);
        // Stands in for the end of a leaving animation. The promotion happens within this call, as
        // the checks below run before the next update.
        entries[1]->notify_removed();
        EXPECT_TRUE(waiting->shown);
        EXPECT_EQ(waiting->appears, 1);
        EXPECT_EQ(panel->find_item("item 1"), nullptr);
        // Removal detaches the entry from the panel; the test's own pointer is what keeps it alive
        // for this check.
        EXPECT_EQ(entries[1]->parent(), nullptr);
        EXPECT_EQ(panel->find_shown_item(waiting->m_name), waiting);

        panel->update(0.0f);
        // Row positions follow from the update, not from the removal check above. With three
        // reserved rows, entries[2] moves from 240 to 192 and the promoted entry takes the last
        // row at 336.
        EXPECT_EQ(y_of(*entries[2]), 48.0f * (reserved + 1)) << "the rows close up";
        EXPECT_EQ(y_of(*waiting), 48.0f * (reserved + window - 1));
    }
}

TEST_F(ItemsContainerTest, RowsStackByEachEntrysCurrentHeight) {
    const auto first = add("first");
    const auto second = add("second");
    const auto third = add("third");
    // Only the 7 survives; the 300 is overwritten by the row position on the update.
    first->set_position(7, 300);  // the column keeps an entry's own x
    // A fractional height shows that rows land on whole units: 48 + 20.4 is 68.4, and the third
    // entry is expected at 68.
    second->set_size(210, 20.4f);
    panel->update(0.0f);
    EXPECT_EQ(first->local_transform().e41, 7.0f);
    EXPECT_EQ(y_of(*first), 0.0f);
    EXPECT_EQ(y_of(*second), 48.0f);
    EXPECT_EQ(y_of(*third), 68.0f);
}

TEST_F(ItemsContainerTest, TheLabelShowsTheTotalAndTheWordForIt) {
    struct Case {
        uint32_t total;
        const wchar_t* label;
        bool singular;
    };
    // Zero takes the singular word just as one does; the plural starts at two.
    for (const Case& c : {Case{0, L"0", true}, Case{1, L"1", true}, Case{2, L"2", false}, Case{12, L"12", false}}) {
        SCOPED_TRACE(c.total);
        const auto menu = world.menu();
        panel = std::make_shared<ItemsContainer>(menu, &world.context);
        if (c.total > 0)
            add("thing", c.total);
        // Needed for the zero case, where no entry is added and so nothing else in the test has
        // called update_count.
        panel->update_count();
        EXPECT_EQ(panel->remaining_total(), c.total);
        EXPECT_EQ(panel->count_label->m_text, c.label);
        EXPECT_EQ(panel->count_label->parent(), menu->find_control("items_count").get());
        EXPECT_EQ(panel->count_label->m_text_alignment, 0x12);
        EXPECT_EQ(panel->count_label->width(), 60.0f);
        EXPECT_EQ(menu->find_control("object_total")->m_visible, c.singular);
        EXPECT_EQ(menu->find_control("objects_total")->m_visible, !c.singular);
    }
}

TEST_F(ItemsContainerTest, AMenuWithoutTheLabelOrAWordStillCounts) {
    const auto no_count = world.menu(false, true, true);
    panel = std::make_shared<ItemsContainer>(no_count, &world.context);
    add("thing", 2);
    // The label exists and keeps its text even without "items_count" to hang under, so code that
    // uses it needs no null check here.
    EXPECT_EQ(panel->count_label->parent(), nullptr);
    EXPECT_EQ(panel->count_label->m_text, L"2");

    // Only the plural word: it still follows the total.
    const auto plural_only = world.menu(true, false, true);
    panel = std::make_shared<ItemsContainer>(plural_only, &world.context);
    const auto entry = add("thing", 1);
    EXPECT_FALSE(plural_only->find_control("objects_total")->m_visible);
    // Writing the count directly does not touch the words; they follow on the next update_count.
    entry->count = 3;
    panel->update_count();
    EXPECT_TRUE(plural_only->find_control("objects_total")->m_visible);
}

TEST_F(ItemsContainerTest, ASecondEntryOfTheSameItemIsRefusedAndChangesNothing) {
    const auto first = add("key");
    // A try block is used in place of EXPECT_THROW so that the exception's format arguments can be
    // inspected.
    try {
        panel->add_item(std::make_shared<RecordingItem>(&world.context, "key"));
        FAIL() << "no exception";
    } catch (const Exception& failure) {
        const MessageFormat& format = failure.format();
        EXPECT_EQ(format.template_text, "UNRECHABLE POINT REACHED AT {0}({1}) : {2}");
        EXPECT_EQ(format.arguments[0].text, "ItemsContainer");
        EXPECT_EQ(format.arguments[1].number, 54.0);
        EXPECT_EQ(format.arguments[2].text, "try to add the same items");
    }
    // The entry list and the child controls are separate, so both are checked for a leftover of
    // the refused entry.
    EXPECT_EQ(panel->entries.size(), 1u);
    EXPECT_EQ(panel->children().size(), 1u);

    // Another tool name makes another item; lookups answer the first one added.
    const auto tool = std::make_shared<RecordingItem>(&world.context, "key", "lock");
    // Identity is the name together with the tool: "key" without a tool and "key" with "lock" can
    // coexist.
    EXPECT_NO_THROW(panel->add_item(tool));
    EXPECT_EQ(panel->entries.size(), 2u);
    EXPECT_EQ(panel->find_item("key"), first);
    EXPECT_EQ(panel->find_item("Key"), nullptr) << "names compare exactly";
}

TEST_F(ItemsContainerTest, AFindOnAnEntryWithNothingLeftChangesNothing) {
    const auto entry = add("key");
    panel->item_found(nullptr, entry);
    ASSERT_EQ(entry->count, 0u);
    // Emptied so that the check further down can tell whether the second find installs a removal
    // callback again.
    entry->on_removed.clear();
    panel->item_found(nullptr, entry);
    EXPECT_EQ(entry->count, 0u) << "the unsigned count must not wrap";
    EXPECT_EQ(entry->finds, 1);
    EXPECT_FALSE(entry->on_removed);
    EXPECT_EQ(panel->remaining_total(), 0u);
    // all_found goes by the remaining total, so it holds although the entry is still listed.
    EXPECT_TRUE(panel->all_found());
}

TEST_F(ItemsContainerTest, TheLastEntryShowsZeroWhileItLeavesAndIsRemovedWhenItsAnimationEnds) {
    EXPECT_TRUE(panel->all_found()) << "an empty panel";
    auto entry = std::make_shared<SimpleItem>(&world.context, "candle");
    panel->add_item(entry);
    // The same steps as add_entry, written out without a scene control.
    ++entry->count;
    entry->update_caption();
    panel->update_count();
    EXPECT_FALSE(panel->all_found());

    panel->item_found(nullptr, entry);
    EXPECT_EQ(panel->count_label->m_text, L"0");
    EXPECT_TRUE(panel->all_found());
    EXPECT_EQ(panel->entries.size(), 1u) << "still leaving";
    float elapsed = 0.0f;
    // The ten-second bound ends the loop if the entry is never removed, so the test fails instead
    // of hanging.
    while (!panel->entries.empty() && elapsed < 10.0f) {
        panel->update(0.05f);
        elapsed += 0.05f;
    }
    EXPECT_TRUE(panel->entries.empty());
    EXPECT_TRUE(panel->children().empty());
    // Half a second of delay, then the leaving part of the demo animation (0.9 s to 1.5 s).
    EXPECT_GT(elapsed, 0.5f + 0.6f - 0.01f);
}

TEST_F(ItemsContainerTest, ClearDropsEveryEntryAndKeepsTheReservedRows) {
    panel->reserved_rows = 3;
    add("a");
    add("b");
    panel->clear();
    EXPECT_TRUE(panel->entries.empty());
    EXPECT_TRUE(panel->children().empty());
    EXPECT_EQ(panel->reserved_rows, 3);
    // The name "a" is accepted again because duplicates are judged against the current entries
    // only.
    const auto again = add("a");
    // Three reserved rows of 48 give 144. No update ran in this test, so adding an entry already
    // places it.
    EXPECT_EQ(y_of(*again), 144.0f);
}

}  // namespace
}  // namespace orv::ho_game
