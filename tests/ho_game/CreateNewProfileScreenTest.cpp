// The new-player screen over the build's "enter_name": the eight-unit limit while typing, the
// blanks trimmed on ok, duplicates, and when Escape may close it.
#include "orv/ho_game/CreateNewProfileScreen.h"

#include "orv/base_game/OkDialogScreen.h"
#include "orv/base_game/Profile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/user_interface/EditControl.h"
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
constexpr int k_ok_x = 512, k_ok_y = 485;

// The screen, fully shown over a game whose only player is "Ann".
struct NewPlayer {
    explicit NewPlayer(bool can_cancel = true)
        : screen(std::make_shared<CreateNewProfileScreen>(&world.context, can_cancel)) {
        test::open(world, screen);
    }
    std::wstring typed() const { return screen->name_edit()->text(); }

    test::GameWorld world;
    test::GameFonts fonts;
    std::shared_ptr<base_game::ProfilesManager> profiles = base_game::profiles_manager_provider()->profiles_manager();
    std::shared_ptr<CreateNewProfileScreen> screen;
};

TEST(PlayerNameValidatorTest, AcceptsEightUtf16UnitsBlanksIncluded) {
    PlayerNameValidator validator;
    EXPECT_TRUE(validator.accept(L""));
    EXPECT_TRUE(validator.accept(L"Abcdefgh"));
    EXPECT_TRUE(validator.accept(L"  Ann   "));
    EXPECT_FALSE(validator.accept(L"Abcdefghi"));
    EXPECT_FALSE(validator.accept(L"Abcdefg\U0001F600"));  // two units for the last character
}

TEST(CreateNewProfileScreenTest, TheFocusedFieldRefusesANinthCharacter) {
    NewPlayer player;
    EXPECT_EQ(player.world.context.focused_control(), player.screen->name_edit().get());
    test::type(player.world, L"Abcdefghi");
    EXPECT_EQ(player.typed(), L"Abcdefgh");
}

TEST(CreateNewProfileScreenTest, OkTrimsOnlyTabsLineEndsAndBlanks) {
    struct Case {
        const char* what;
        std::wstring typed;
        std::wstring created;  // empty: nothing happens
    };
    const Case cases[] = {
        {"blanks around", L"  Bea ", L"Bea"},
        {"blanks only", L"    ", L""},
        {"no-break space kept", L"\u00a0Bea", L"\u00a0Bea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPlayer player;
        test::type(player.world, c.typed);
        test::send(player.world, user_interface::mt_enter);
        player.world.run(2.0f);
        if (c.created.empty()) {
            EXPECT_EQ(player.profiles->names, Names{L"Ann"});
            EXPECT_FALSE(player.world.saved());
            EXPECT_EQ(player.world.manager->screen_stack().size(), 2u);
        } else {
            EXPECT_EQ(player.profiles->names, (Names{c.created, L"Ann"}));
            EXPECT_TRUE(player.world.saved());
            EXPECT_EQ(player.world.manager->screen_stack().size(), 1u);
        }
        EXPECT_EQ(player.typed(), c.typed);  // the field keeps what was typed
        EXPECT_TRUE(player.world.sound.plays.empty());  // no click sound
    }
}

TEST(CreateNewProfileScreenTest, AnExactDuplicateIsReportedWhileAnotherCaseMakesANewPlayer) {
    {
        NewPlayer player;
        test::type(player.world, L"Ann");
        test::click(player.world, k_ok_x, k_ok_y);
        player.world.run(2.0f);
        EXPECT_TRUE(test::top_screen<base_game::OkDialogScreen>(player.world));
        EXPECT_EQ(player.profiles->names, Names{L"Ann"});
        EXPECT_EQ(player.typed(), L"Ann");
        // Covered by the dialog, the screen is not enabled: Escape does not close it.
        test::send(player.world, user_interface::mt_escape);
        player.world.run(2.0f);
        EXPECT_EQ(player.world.manager->screen_stack().size(), 3u);
    }
    NewPlayer player;
    test::type(player.world, L"ann");
    test::click(player.world, k_ok_x, k_ok_y);
    EXPECT_EQ(player.profiles->names, (Names{L"ann", L"Ann"}));
    EXPECT_EQ(player.profiles->current->resource_id().name(), player.profiles->m_profile_files.at(L"ann"));
}

TEST(CreateNewProfileScreenTest, EscapeClosesOnlyACancellableScreen) {
    for (const bool can_cancel : {false, true}) {
        SCOPED_TRACE(can_cancel);
        NewPlayer player(can_cancel);
        test::send(player.world, user_interface::mt_escape);
        player.world.run(2.0f);
        EXPECT_EQ(player.world.manager->screen_stack().size(), can_cancel ? 1u : 2u);
        EXPECT_EQ(player.profiles->names, Names{L"Ann"});
    }
}

// Names are drawn with the field's font on the menu's plaque and in the players' slots: a
// character that font lacks would be stored and drawn as nothing. The field refuses it and says
// why until the next change it takes.
TEST(CreateNewProfileScreenTest, ACharacterTheNameFontCannotDrawIsRefusedWithTheReasonShown) {
    NewPlayer player;
    const auto& reason = player.screen->refusal_text();
    ASSERT_TRUE(reason);
    EXPECT_FALSE(reason->m_visible);
    test::type(player.world, L"Li\u738b\u5c0f");
    EXPECT_EQ(player.typed(), L"Li");
    EXPECT_TRUE(reason->m_visible);
    EXPECT_FALSE(reason->m_text.empty());
    test::type(player.world, L"\u00e9");  // in the font
    EXPECT_EQ(player.typed(), L"Li\u00e9");
    EXPECT_FALSE(reason->m_visible);
}

}  // namespace
}  // namespace orv::ho_game
