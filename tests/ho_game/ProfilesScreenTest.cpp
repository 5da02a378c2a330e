// The profiles screen over the build's layers: the five slots, choosing, deleting and creating
// players as a player clicks them, and what reaches the profiles list and the game screen.
#include "orv/ho_game/ProfilesScreen.h"

#include "orv/base_game/Profile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/YesNoDialogScreen.h"
#include "orv/ho_game/CreateNewProfileScreen.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "ScreenInput.h"

namespace orv::ho_game {
namespace {

using Names = std::vector<std::wstring>;

// Slot i lies at (283, 267 + 48 i); its name's hit area and its delete button inside it.
int slot_y(int slot) {
    return 267 + 48 * slot + 22;
}
constexpr int k_name_x = 283 + 224, k_delete_x = 283 + 412;
constexpr int k_create_x = 512, k_create_y = 545;
// "delete_profile_dialog".
constexpr int k_yes_x = 422, k_no_x = 602, k_answer_y = 449;

class ProfilesScreenTest : public ::testing::Test {
protected:
    // The players, first (current) to last, after "Ann" of the world: each is added in front.
    void players(const std::vector<std::wstring>& later_first) {
        for (auto name = later_first.rbegin(); name != later_first.rend(); ++name)
            profiles->add_profile(*name);
    }
    void open() { test::open(world, screen); }
    void delete_slot(int slot, bool yes) {
        test::click(world, k_delete_x, slot_y(slot));
        world.run(2.0f);
        ASSERT_TRUE(test::top_screen<base_game::YesNoDialogScreen>(world));
        test::click(world, yes ? k_yes_x : k_no_x, k_answer_y);
        world.run(2.0f);
    }
    // The names the slots show; "-" for an empty cell.
    Names shown() const {
        Names names;
        for (const ProfileCell& cell : screen->cells()) {
            EXPECT_NE(cell.profile_cell->m_visible, cell.empty_cell->m_visible);
            names.push_back(cell.profile_cell->m_visible ? cell.name_text->m_text : L"-");
        }
        return names;
    }
    std::string current_file() const { return profiles->current->resource_id().name(); }

    test::GameWorld world;
    test::GameFonts fonts;
    std::shared_ptr<base_game::ProfilesManager> profiles = base_game::profiles_manager_provider()->profiles_manager();
    std::shared_ptr<ProfilesScreen> screen = std::make_shared<ProfilesScreen>(&world.context);
};

TEST_F(ProfilesScreenTest, DeletingSlotOneOfFourMovesTheLaterNamesUpAndNoChangesNothing) {
    players({L"Bob", L"Cid", L"Dan"});  // Bob, Cid, Dan, Ann
    open();
    EXPECT_EQ(shown(), (Names{L"Bob", L"Cid", L"Dan", L"Ann", L"-"}));

    delete_slot(1, false);
    EXPECT_EQ(profiles->names, (Names{L"Bob", L"Cid", L"Dan", L"Ann"}));
    EXPECT_FALSE(world.saved());

    delete_slot(1, true);
    EXPECT_EQ(profiles->names, (Names{L"Bob", L"Dan", L"Ann"}));
    EXPECT_EQ(shown(), (Names{L"Bob", L"Dan", L"Ann", L"-", L"-"}));
    EXPECT_TRUE(world.saved());
    EXPECT_EQ(test::top_screen<ProfilesScreen>(world), screen);
    // The name keeps its file, for a later player of that name.
    EXPECT_EQ(profiles->m_profile_files.count(L"Cid"), 1u);
}

TEST_F(ProfilesScreenTest, DeletingTheLastPlayerLeadsToANewPlayerThatCannotBeCancelled) {
    open();
    delete_slot(0, true);
    world.run(2.0f);
    EXPECT_TRUE(profiles->names.empty());
    const auto create = test::top_screen<CreateNewProfileScreen>(world);
    ASSERT_TRUE(create);
    EXPECT_FALSE(create->can_cancel());
    test::send(world, user_interface::mt_escape);
    world.run(2.0f);
    EXPECT_EQ(test::top_screen<CreateNewProfileScreen>(world), create);
}

TEST_F(ProfilesScreenTest, ChoosingSlotThreeSwapsItWithTheCurrentPlayerAndCloses) {
    players({L"Bob", L"Cid", L"Dan"});
    open();
    test::click(world, k_name_x, slot_y(3));
    EXPECT_EQ(profiles->names, (Names{L"Ann", L"Cid", L"Dan", L"Bob"}));
    EXPECT_EQ(current_file(), profiles->m_profile_files.at(L"Ann"));
    EXPECT_TRUE(world.saved());
    EXPECT_EQ(world.sound.plays, std::vector<std::string>{"button_0.ogg"});
    world.run(2.0f);
    EXPECT_EQ(world.manager->screen_stack().size(), 1u);
}

TEST_F(ProfilesScreenTest, AtFivePlayersCreateOnlyClicks) {
    players({L"Bob", L"Cid", L"Dan", L"Eve", L"Fay"});  // six: the last one is never shown
    open();
    EXPECT_EQ(shown(), (Names{L"Bob", L"Cid", L"Dan", L"Eve", L"Fay"}));
    test::click(world, k_create_x, k_create_y);
    world.run(2.0f);
    EXPECT_EQ(world.sound.plays, std::vector<std::string>{"button_0.ogg"});
    EXPECT_EQ(test::top_screen<ProfilesScreen>(world), screen);

    profiles->names.resize(4);
    test::click(world, k_create_x, k_create_y);
    world.run(2.0f);
    const auto create = test::top_screen<CreateNewProfileScreen>(world);
    ASSERT_TRUE(create);
    EXPECT_TRUE(create->can_cancel());
}

// Deleting the current player must not leave the game with that player's profile: the new first
// player becomes current with its own saved game.
TEST_F(ProfilesScreenTest, DeletingTheCurrentPlayerMakesTheNextOneCurrentWithItsGame) {
    world.game->m_current_chapter_name = "ann_chapter";
    ASSERT_TRUE(base_game::save_profiles_manager(profiles));
    players({L"Bob"});
    world.game->m_current_chapter_name = "bob_chapter";
    ASSERT_TRUE(base_game::save_profiles_manager(profiles));
    const std::string bob_file = current_file();

    open();
    delete_slot(0, true);
    EXPECT_EQ(profiles->names, Names{L"Ann"});
    EXPECT_EQ(current_file(), profiles->m_profile_files.at(L"Ann"));
    EXPECT_NE(current_file(), bob_file);
    EXPECT_EQ(world.game->m_current_chapter_name, "ann_chapter");
    EXPECT_EQ(shown(), (Names{L"Ann", L"-", L"-", L"-", L"-"}));
}

// The name holder's hover animation starts unseen: a name only inside it showed only under the
// mouse. Every filled slot shows its name at all times; hovering lights it up over the plain one.
TEST_F(ProfilesScreenTest, EveryNameShowsWithoutTheMouseAndHoveringLightsItUp) {
    players({L"Bob"});
    open();
    test::send(world, user_interface::mt_cursor_move, 100, 100);  // over no slot
    world.run(1.0f);
    for (std::size_t slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        const ProfileCell& cell = screen->cells()[slot];
        EXPECT_EQ(cell.name_text->combined_colour().a, 1.0f);
        EXPECT_EQ(cell.lit_name_text->combined_colour().a, 0.0f);
        EXPECT_EQ(cell.lit_name_text->m_text, cell.name_text->m_text);
    }

    test::send(world, user_interface::mt_cursor_move, k_name_x, slot_y(1));
    world.run(1.0f);
    const ProfileCell& hovered = screen->cells()[1];
    EXPECT_EQ(hovered.name_text->combined_colour().a, 1.0f);
    EXPECT_EQ(hovered.lit_name_text->combined_colour().a, 1.0f);
    EXPECT_GT(hovered.lit_name_text->combined_colour().g, hovered.name_text->combined_colour().g);
    EXPECT_EQ(screen->cells()[0].lit_name_text->combined_colour().a, 0.0f);

    test::click(world, k_name_x, slot_y(1));  // the plain name takes no click from its slot
    EXPECT_EQ(profiles->names, (Names{L"Ann", L"Bob"}));
}

}  // namespace
}  // namespace orv::ho_game
