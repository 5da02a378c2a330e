// The help question on entering a level: the two answers and the "do not ask again" box, as a
// player clicks them in the build's "tutorial_dialog".
#include "orv/ho_game/TutorialPromtDialogScreen.h"

#include "orv/user_interface/CheckboxControl.h"

#include <gtest/gtest.h>

#include <memory>

#include "GameWorld.h"
#include "ScreenInput.h"

namespace orv::ho_game {
namespace {

// The buttons of the demo dialog, and its check box at (640, 570), 50 x 48.
constexpr int k_yes_x = 422, k_no_x = 602, k_button_y = 465;
constexpr int k_box_x = 665, k_box_y = 594;

TEST(TutorialPromtDialogScreenTest, TheAnswerAndTheBoxSetBothHelpFlags) {
    struct Case {
        const char* what;
        bool yes;
        bool tick;
        bool need_help_screen;  // the help opens now (and by itself later, when not asked)
        bool need_help_promt;   // the next level asks again
    };
    const Case cases[] = {
        {"yes, box left unticked", true, false, true, true},
        {"no, box ticked", false, true, false, false},
        {"yes, box ticked", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameWorld world;
        world.game->m_need_help_screen = !c.need_help_screen;
        world.game->m_need_help_promt = !c.need_help_promt;
        const auto dialog = std::make_shared<TutorialPromtDialogScreen>(world.game.get());
        int answered = -1;
        dialog->m_result_callback = [&](int answer) { answered = answer; };
        test::open(world, dialog);
        EXPECT_TRUE(dialog->check_box()->m_state);  // unticked at first
        if (c.tick)
            test::click(world, k_box_x, k_box_y);
        EXPECT_EQ(dialog->check_box()->m_state, !c.tick);

        test::send(world, user_interface::mt_escape);  // no answer
        EXPECT_EQ(answered, -1);
        test::click(world, c.yes ? k_yes_x : k_no_x, k_button_y);
        EXPECT_EQ(answered, c.yes ? 1 : 0);
        EXPECT_EQ(world.game->m_need_help_screen, c.need_help_screen);
        EXPECT_EQ(world.game->m_need_help_promt, c.need_help_promt);
        world.run(2.0f);
        EXPECT_EQ(world.manager->screen_stack().size(), 1u);
    }
}

}  // namespace
}  // namespace orv::ho_game
