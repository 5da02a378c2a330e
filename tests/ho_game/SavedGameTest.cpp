// The saved game the game screen writes into the profile: its layout, its round trips through
// every archive kind, and what a damaged profile does to it.
#include "orv/base_game/GameResources.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/Profile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/resource_manager/BinaryInputArchive.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "support/ArchiveTestSupport.h"
#include "support/OptionsWorld.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orv::ho_game {
namespace {

using base_game::Parameter;
using Names = std::vector<std::string>;

// Builds a small tree, a root with an "items" node holding one true flag under the given name and
// a "hints" node of 2. Each call makes new nodes, so two level states never share a subtree, and
// only the name tells them apart.
std::shared_ptr<Parameter> level_state(const std::string& found) {
    auto root = std::make_shared<Parameter>("state");
    auto items = std::make_shared<Parameter>("items");
    items->parameters().push_back(std::make_shared<Parameter>(found, true));
    root->parameters().push_back(items);
    root->parameters().push_back(std::make_shared<Parameter>("hints", 2));
    return root;
}

// A player in the middle of a timed chapter whose clock has run out.
void fill(GameScreen& screen) {
    screen.m_current_chapter_name = "chapter_1";
    // The XML layout test reads the first level written and expects this key, level_7 with
    // photos_level_0. A key added here that is written ahead of it breaks that test, and the same
    // goes for painting_level_1 among the complete levels.
    screen.m_progress_levels[{"level_7", "photos_level_0"}] = level_state("cup");
    screen.m_progress_levels[{"level_8", "ho_level_5"}] = level_state("key");
    screen.m_level_numbers = {{"level_7", 3}, {"level_8", 11}};
    screen.m_complete_levels = {{"level_6", "painting_level_1"}, {"level_8", "colombia_picture_ho_level"}};
    screen.m_journal_entries = {"vesk", "pellam", "dorvanis"};
    screen.m_active_journal_entry = "dorvanis";
    screen.m_stored_journal_entry = "pellam";
    screen.m_stored_journal_entries = {"vesk", "pellam"};
    // This number, like 95.25 and 301 below, has an exact binary form, so the exact comparisons
    // after a trip through text or XML do not hang on rounding.
    screen.m_timer = -12.5f;
    // Relaxed mode, free play and the help screen get the opposite of what a new screen holds, so
    // a loader that skips one of these flags leaves a visible difference.
    screen.m_is_relaxed_mode = false;
    screen.m_is_freeplay_mode_available = true;
    screen.m_level_timings = {{"level1", 95.25f}, {"level12", 301.0f}};
    screen.m_need_help_screen = false;
    screen.m_need_help_promt = true;
}

// Flattens a tree, parent before children, so that two trees can be compared by content; comparing
// the shared pointers would only compare addresses. With v for each value, the state for "cup"
// becomes state=v{items=v{cup=v{}}hints=v{}}. The order of children counts, and a null child is
// not allowed.
std::string tree_text(const Parameter& p) {
    std::string text = p.name() + "=" + p.value() + "{";
    for (const auto& child : p.parameters())
        text += tree_text(*child);
    return text + "}";
}

// Compares the saved members one by one. A failing ASSERT leaves only this helper, not the test
// that called it, so later checks in the test still run. A newly saved member has to be added here
// and in fill() to be covered by the round trips.
void expect_same_saved_game(const GameScreen& read, const GameScreen& written) {
    EXPECT_EQ(read.m_current_chapter_name, written.m_current_chapter_name);
    // Equal sizes together with finding every written key below prove that the two key sets are
    // the same; without this line extra levels in the read screen would go unnoticed.
    ASSERT_EQ(read.m_progress_levels.size(), written.m_progress_levels.size());
    for (const auto& [key, state] : written.m_progress_levels) {
        // Stops before at(), which would throw on a missing key.
        ASSERT_TRUE(read.m_progress_levels.count(key)) << key.first;
        EXPECT_EQ(tree_text(*read.m_progress_levels.at(key)), tree_text(*state));
    }
    EXPECT_EQ(read.m_level_numbers, written.m_level_numbers);
    EXPECT_EQ(read.m_complete_levels, written.m_complete_levels);
    EXPECT_EQ(read.m_journal_entries, written.m_journal_entries);
    EXPECT_EQ(read.m_active_journal_entry, written.m_active_journal_entry);
    EXPECT_EQ(read.m_stored_journal_entry, written.m_stored_journal_entry);
    EXPECT_EQ(read.m_stored_journal_entries, written.m_stored_journal_entries);
    EXPECT_EQ(read.m_timer, written.m_timer);
    EXPECT_EQ(read.m_is_relaxed_mode, written.m_is_relaxed_mode);
    EXPECT_EQ(read.m_is_freeplay_mode_available, written.m_is_freeplay_mode_available);
    EXPECT_EQ(read.m_level_timings, written.m_level_timings);
    EXPECT_EQ(read.m_need_help_screen, written.m_need_help_screen);
    EXPECT_EQ(read.m_need_help_promt, written.m_need_help_promt);
}

std::string xml_of(const GameScreen& screen) {
    std::ostringstream out;
    {
        // The archive writes its closing tag when it is destroyed, so it must go out of scope
        // before the text is taken from the stream.
        boost::archive::xml_oarchive archive(out);
        screen.save_xml(archive);
    }
    return out.str();
}

// A new start of the program over the same per-user folder, with `screen` as the game screen.
void restart(GameScreen& screen) {
    // The order matters: the profile context lets go of what it holds first, then the new screen
    // becomes the provider, and only then are the profiles loaded, so that the saved game goes
    // into this screen. The provider is set by address, so the caller keeps the screen alive while
    // it is in use.
    resource_manager::resource_context_manager()
        .find_context(resource_manager::ResourceID(base_game::rt_profile_id(), "", 0))
        ->release_device_resources(0);
    base_game::set_profiles_manager_provider(&screen);
    base_game::load_profiles_manager();
}

// Gives each test its own interface context and as many independent screens as it asks for, so one
// can be written and another read side by side. The screens are locals of the test body and so are
// destroyed before the context they were built on.
class SavedGameTest : public ::testing::Test {
protected:
    std::unique_ptr<GameScreen> screen() { return std::make_unique<GameScreen>(&context, 1024.0f, 768.0f); }

    user_interface::UserInterfaceContext context;
};

// Fixes the order and the nesting of the saved items. The binary and text forms carry no item
// names, so there the order is the format: moving, adding or dropping an item makes existing saves
// unreadable or misread.
TEST_F(SavedGameTest, TheXmlFormNamesTheItemsInTheirFixedOrder) {
    auto written = screen();
    fill(*written);
    const std::string xml = xml_of(*written);
    Names top;
    // Keeps the top-level items and whatever lies under Base, and drops the insides of the other
    // members: "Base/Base" stays, "m_level_numbers/count" goes. The rfind from position 0 is a
    // test for a prefix.
    for (const std::string& path : test::xml_item_paths(xml))
        if (path.find('/') == std::string::npos || path.rfind("Base/", 0) == 0)
            top.push_back(path);
    EXPECT_EQ(top, (Names{"Base", "Base/Base", "m_current_chapter_name", "m_progress_levels", "m_level_numbers",
                          "m_complete_levels", "m_journal_entries", "m_active_journal_entry", "m_stored_journal_entry",
                          "m_stored_journal_entries", "m_timer", "m_is_relaxed_mode",
                          "m_is_freeplay_mode_available", "m_level_timings", "m_need_help_screen",
                          "m_need_help_promt"}));
    // boost's container forms: count, item_version, items of first and second; level states by
    // pointer with the Parameter items.
    const std::string levels = "boost_serialization/_this/m_progress_levels/";
    EXPECT_EQ(test::xml_element_text(xml, levels + "count"), "2");
    EXPECT_EQ(test::xml_element_text(xml, levels + "item_version"), "0");
    EXPECT_EQ(test::xml_element_text(xml, levels + "item/first/first"), "level_7");
    EXPECT_EQ(test::xml_element_text(xml, levels + "item/first/second"), "photos_level_0");
    // The px step is the name under which boost writes the raw pointer inside a shared_ptr.
    EXPECT_EQ(test::xml_element_text(xml, levels + "item/second/px/m_name"), "state");
    EXPECT_EQ(test::xml_element_text(xml, "boost_serialization/_this/m_complete_levels/item/second"),
              "painting_level_1");
    EXPECT_EQ(test::xml_element_text(xml, "boost_serialization/_this/m_is_relaxed_mode"), "0");
    // Class version 0 for the screen and its saved base.
    EXPECT_NE(xml.find("<_this class_id=\"0\" tracking_level=\"0\" version=\"0\">"), std::string::npos) << xml;
    // Boost numbers classes in the order they first appear in the archive, so the screen gets 0
    // and its base 1. A class written ahead of the base would shift the number, and a raised class
    // version changes this text too.
    EXPECT_NE(xml.find("<Base class_id=\"1\" tracking_level=\"0\" version=\"0\">"), std::string::npos) << xml;
}

// Saves a screen straight from its constructor, without fill(), and so pins the default of each
// saved member.
TEST_F(SavedGameTest, AFreshPlayersSavedGame) {
    const std::string xml = xml_of(*screen());
    const std::string at = "boost_serialization/_this/";
    for (const char* item : {"m_current_chapter_name", "m_active_journal_entry", "m_stored_journal_entry"})
        EXPECT_EQ(test::xml_element_text(xml, at + item), "") << item;
    for (const char* item : {"m_progress_levels", "m_level_numbers", "m_complete_levels", "m_journal_entries",
                             "m_stored_journal_entries", "m_level_timings"})
        EXPECT_EQ(test::xml_element_text(xml, at + item + "/count"), "0") << item;
    // Compared as a number because the archive chooses the notation in which a float is written.
    EXPECT_EQ(std::stof(test::xml_element_text(xml, at + "m_timer")), 0.0f);
    EXPECT_EQ(test::xml_element_text(xml, at + "m_is_relaxed_mode"), "1");
    EXPECT_EQ(test::xml_element_text(xml, at + "m_is_freeplay_mode_available"), "0");
    EXPECT_EQ(test::xml_element_text(xml, at + "m_need_help_screen"), "1");
    EXPECT_EQ(test::xml_element_text(xml, at + "m_need_help_promt"), "1");
}

// For each kind, one screen is written and a second one, already holding other values, is loaded
// from the same stream.
TEST_F(SavedGameTest, EveryArchiveKindReadsBackWhatItWroteAndReplacesOnlyTheSavedMembers) {
    auto written = screen();
    fill(*written);
    const char* kinds[] = {"binary", "text", "xml"};
    for (const std::string kind : kinds) {
        SCOPED_TRACE(kind);
        auto read = screen();
        // Old contents that must vanish: a loader that appends to the containers would leave
        // "stale" beside the three names and level3 beside the two timings.
        read->m_journal_entries = {"stale"};
        read->m_level_timings = {{"level3", 1.0f}};
        read->m_elapsed_time = 4.0f;
        read->m_current_chapter_name = "chapter_4";
        std::stringstream stream;
        if (kind == "binary") {
            { boost::archive::binary_oarchive archive(stream); written->save_binary(archive); }
            // The binary form is written by boost's own archive but read by the game's, so this
            // case also checks that the two agree on the byte layout.
            resource_manager::BinaryInputArchive archive(stream);
            read->load_binary(archive);
        } else if (kind == "text") {
            { boost::archive::text_oarchive archive(stream); written->save_text(archive); }
            boost::archive::text_iarchive archive(stream);
            read->load_text(archive);
        } else {
            { boost::archive::xml_oarchive archive(stream); written->save_xml(archive); }
            boost::archive::xml_iarchive archive(stream);
            read->load_xml(archive);
        }
        expect_same_saved_game(*read, *written);
        EXPECT_EQ(read->m_elapsed_time, 4.0f);  // not saved, so not read
    }
}

// The damage sits at the very end, so every earlier member has been read well by the time the
// error comes. The test passes only if the loader holds back what it has read until the whole
// saved game is in.
TEST_F(SavedGameTest, ADamagedSavedGameRaisesAndChangesNothing) {
    auto written = screen();
    fill(*written);
    std::stringstream stream;
    { boost::archive::binary_oarchive archive(stream); written->save_binary(archive); }
    const std::string bytes = stream.str();
    std::string bad_flag = bytes;
    // Works because this flag is the last item saved and takes the last byte; an item saved after
    // it would move the damage elsewhere.
    bad_flag[bad_flag.size() - 1] = 7;  // the help-prompt flag: neither 0 nor 1
    // Cutting three bytes takes both help flags, one byte each, and the last byte of the final
    // level timing.
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 3), bad_flag}) {
        auto read = screen();
        // Neither 42 nor chapter_4 is a default or a value in the file, so both a partial load and
        // a reset would show.
        read->m_timer = 42.0f;
        read->m_current_chapter_name = "chapter_4";
        std::istringstream in(damaged);
        resource_manager::BinaryInputArchive archive(in);
        EXPECT_ANY_THROW(read->load_binary(archive));
        EXPECT_EQ(read->m_timer, 42.0f);
        EXPECT_EQ(read->m_current_chapter_name, "chapter_4");
        EXPECT_TRUE(read->m_progress_levels.empty());
    }
}

TEST_F(SavedGameTest, ATruncatedProfileResetsTheProgressThroughTheProfileCode) {
    test::OptionsWorld world;
    auto first = screen();
    fill(*first);
    // The provider has to be set before its manager is asked for, and it is this screen's progress
    // that the manager resets and saves.
    base_game::set_profiles_manager_provider(first.get());
    auto& manager = *base_game::profiles_manager_provider()->profiles_manager();
    manager.add_profile(L"Ann");
    fill(*first);  // adding a player resets the progress
    ASSERT_TRUE(base_game::save_profiles_manager(base_game::profiles_manager_provider()->profiles_manager()));

    // A restart reads it back whole.
    auto second = screen();
    restart(*second);
    expect_same_saved_game(*second, *first);

    const std::string profile = world.user + "profile_0.profile";
    const std::string bytes = test::read_file(profile);
    test::write_file(profile, bytes.substr(0, bytes.size() - 6));
    auto third = screen();
    // The screen starts with marks of its own, so the checks below can tell a reset, which empties
    // the journal, from members left as they were.
    third->m_timer = 42.0f;
    third->m_journal_entries = {"stale"};
    restart(*third);
    EXPECT_EQ(third->m_current_chapter_name, "");
    EXPECT_TRUE(third->m_journal_entries.empty());
    EXPECT_TRUE(third->m_progress_levels.empty());
    // The file was written with false here and with -12.5 on the timer, so true and the untouched
    // 42 show that neither came from it.
    EXPECT_TRUE(third->m_need_help_screen);
    EXPECT_EQ(third->m_timer, 42.0f);  // nothing of the damaged file was taken
}

// The free-play map shows m_level_timings, and the next save keeps them: a player added after
// another, or one whose saved game is missing, must start without the other's best times and
// journal copies, while the first player gets hers back with her profile.
TEST_F(SavedGameTest, ANewPlayerStartsWithoutTheBestTimesOfTheFormerOne) {
    test::OptionsWorld world;
    auto game = screen();
    base_game::set_profiles_manager_provider(game.get());
    const auto manager = base_game::profiles_manager_provider()->profiles_manager();
    manager->add_profile(L"Ann");
    fill(*game);
    ASSERT_TRUE(base_game::save_profiles_manager(manager));
    // A copy, since adding the next player empties the map in the screen.
    const auto anns_times = game->m_level_timings;

    manager->add_profile(L"Bob");
    EXPECT_TRUE(game->m_level_timings.empty());
    EXPECT_TRUE(game->m_stored_journal_entries.empty());
    EXPECT_EQ(game->m_stored_journal_entry, "");
    // Gives Bob a file of his own, which is removed further down.
    ASSERT_TRUE(base_game::save_profiles_manager(manager));

    // Index 1 means Ann here but Bob three lines on: a player's place in the list changes with who
    // is current, and with two players this index picks the other one.
    manager->select_profile(1);
    EXPECT_EQ(game->m_level_timings, anns_times);
    std::filesystem::remove(world.user + manager->m_profile_files.at(L"Bob"));
    // Selecting a player whose file is gone still makes him current, but with empty progress
    // rather than Ann's, which the screen held until now.
    manager->select_profile(1);
    EXPECT_EQ(manager->current->m_name, L"Bob");
    EXPECT_TRUE(game->m_level_timings.empty());
}

}  // namespace
}  // namespace orv::ho_game
