// The journal over the build's data: the layer "journal" holds the controls of every entry,
// authored hidden; the screen shows those of the entries the player has.
#include "orv/ho_game/JournalScreen.h"

#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/user_interface/Message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"

namespace orv::ho_game {
namespace {

// Each test puts the journal state into the game through open() and then judges the screen by
// which layer controls are visible.
class JournalScreenTest : public ::testing::Test {
protected:
    std::shared_ptr<JournalScreen> open(std::vector<std::string> entries, std::string active) {
        // Both fields must be set before the screen is built, because its construction already
        // reads them and may rewrite the active entry.
        world.game->m_journal_entries = std::move(entries);
        world.game->m_active_journal_entry = std::move(active);
        return std::make_shared<JournalScreen>(&world.context, world.game.get());
    }
    static bool shown(const JournalScreen& journal, const std::string& name) {
        // The lookup result is used unchecked, so the name has to exist in the journal layer.
        return journal.journal_controls->find_control(name)->m_visible;
    }
    // The entries whose page ("e" and "e -c") shows.
    static std::vector<std::string> pages(const JournalScreen& journal) {
        // A page counts only when both of its controls show. The result follows the fixed order of
        // the list below, not the order in which the player got the entries.
        std::vector<std::string> shown_pages;
        for (const char* entry : {"vesk", "pellam", "dorvanis", "grail"})
            if (shown(journal, entry) && shown(journal, std::string(entry) + " -c"))
                shown_pages.push_back(entry);
        return shown_pages;
    }

    test::GameWorld world;
};

TEST_F(JournalScreenTest, ShowsTheOwnedButtonsAndTheActivePage) {
    const auto journal = open({"vesk", "pellam"}, "pellam");
    for (const char* name : {"vesk -n", "vesk -t", "vesk -r", "pellam -n", "pellam -t", "pellam -r"})
        EXPECT_TRUE(shown(*journal, name)) << name;
    for (const char* name : {"dorvanis -n", "dorvanis -t", "dorvanis -r"})
        EXPECT_FALSE(shown(*journal, name)) << name;
    EXPECT_EQ(pages(*journal), std::vector<std::string>{"pellam"});
    // Only buttons take the cursor.
    EXPECT_TRUE(journal->journal_controls->find_control("vesk -n")->m_enabled);
    EXPECT_FALSE(journal->journal_controls->find_control("vesk -t")->m_enabled);
    EXPECT_FALSE(journal->journal_controls->find_control("vesk -r")->m_enabled);
}

TEST_F(JournalScreenTest, AnEntryButtonSwitchesPageAndActiveEntryWithAClick) {
    const auto journal = open({"vesk", "pellam"}, "pellam");
    // Calls the button's callback directly, so neither cursor position nor the enabled state plays
    // a part.
    journal->journal_controls->find_control("vesk -n")->m_click_callback();
    EXPECT_EQ(pages(*journal), std::vector<std::string>{"vesk"});
    EXPECT_EQ(world.game->m_active_journal_entry, "vesk");
    EXPECT_EQ(world.sound.plays, std::vector<std::string>{"button_0.ogg"});
}

TEST_F(JournalScreenTest, AnActiveEntryThePlayerLacksShowsItsPageButStoresTheFirstEntry) {
    // "grail" is not among the owned entries: its page is still shown, but the game's active entry
    // is replaced by "vesk", the first owned one.
    const auto journal = open({"vesk", "pellam"}, "grail");
    EXPECT_EQ(pages(*journal), std::vector<std::string>{"grail"});
    EXPECT_EQ(world.game->m_active_journal_entry, "vesk");
}

TEST_F(JournalScreenTest, AnEmptyJournalShowsNoPageAndKeepsItsActiveEntry) {
    const auto journal = open({}, "");
    EXPECT_TRUE(pages(*journal).empty());
    EXPECT_EQ(world.game->m_active_journal_entry, "");
    // With no owned entries there is no first one to fall back on, so even an active entry the
    // player lacks stays stored.
    EXPECT_TRUE(open({}, "vesk") != nullptr);
    EXPECT_EQ(world.game->m_active_journal_entry, "vesk");
}

TEST_F(JournalScreenTest, EscapeClosesTheJournalOnlyOnceItHasSlidIn) {
    const auto journal = open({"vesk"}, "vesk");
    world.manager->push_screen(journal, base_game::sat_slide, false);
    user_interface::Message escape;
    escape.code = user_interface::mt_escape;
    // Long enough to start the slide but not to finish it.
    world.run(0.04f);
    journal->on_command(escape);
    world.run(0.04f);
    EXPECT_EQ(world.manager->children().back(), journal);  // still sliding in: nothing happens

    world.run(3.0f);
    // Being enabled is the sign that the slide has ended; without it the second escape would prove
    // nothing.
    ASSERT_TRUE(journal->m_enabled);
    journal->on_command(escape);
    world.run(3.0f);
    EXPECT_NE(world.manager->children().back(), journal);
    // Exactly one click sound: the escape sent during the slide played none.
    EXPECT_EQ(world.sound.plays, std::vector<std::string>{"button_0.ogg"});
}

}  // namespace
}  // namespace orv::ho_game
