// The help screen over the build's "help_file": which group shows, how "next" walks the groups a
// level queued, the text partners that ride on their carriers, and the buttons as a player
// clicks them.
#include "orv/ho_game/HelpScreen.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "ScreenInput.h"

namespace orv::ho_game {
namespace {

class HelpScreenTest : public ::testing::Test {
protected:
    // The groups whose illustration and text both show, with the illustration playing.
    std::vector<std::string> shown_groups() const {
        std::vector<std::string> shown;
        for (const auto& [name, pages] : help->page_groups()) {
            EXPECT_EQ(pages.illustration->m_visible, pages.text->m_visible) << name;
            EXPECT_EQ(pages.illustration->m_visible, pages.illustration->m_animation_instance->playing) << name;
            if (pages.illustration->m_visible)
                shown.push_back(name);
        }
        return shown;
    }
    bool visible(const std::string& control) const { return help->layers()->find_control(control)->m_visible; }
    bool next_visible() const {
        EXPECT_EQ(visible("next -n"), visible("next -r"));
        return visible("next -n");
    }

    test::GameWorld world;
    std::shared_ptr<HelpScreen> help = std::make_shared<HelpScreen>(world.game.get());
};

using Groups = std::vector<std::string>;

TEST_F(HelpScreenTest, OpensOnScrollingWithOnlyTheMinusNButtonsAlive) {
    EXPECT_EQ(help->page_groups().size(), 7u);
    EXPECT_EQ(shown_groups(), Groups{"scrolling"});
    EXPECT_FALSE(next_visible());
    EXPECT_FALSE(visible("prev -n"));
    EXPECT_FALSE(visible("prev -r"));
    EXPECT_EQ(help->width(), 1024.0f);
    for (const auto& control : help->layers()->controls) {
        SCOPED_TRACE(control->m_name);
        EXPECT_EQ(control->m_enabled, control->m_name.find("-n") != std::string::npos);
    }
    // "close -n" is lit by "close -r"; the illustrations hang in the "animation" frame.
    const auto close_light = help->layers()->find_control("close -r");
    ASSERT_TRUE(close_light->m_animation_instance);
    EXPECT_EQ(close_light->m_animation_instance->channels, 16u);
    EXPECT_EQ(help->page_groups().at("dna").illustration->parent(), help->layers()->find_control("animation").get());
    EXPECT_EQ(help->page_groups().at("dna").text->parent(), help.get());
}

TEST_F(HelpScreenTest, NextWalksTheQueuedGroupsAndATabCountsAsSeen) {
    help->add_pages({"puzzles", "photos"});
    EXPECT_EQ(shown_groups(), Groups{"puzzles"});
    EXPECT_TRUE(next_visible());
    help->on_next();
    EXPECT_EQ(shown_groups(), Groups{"photos"});
    EXPECT_FALSE(next_visible());
    help->on_next();  // nothing unseen is left
    EXPECT_EQ(shown_groups(), Groups{"photos"});

    const auto other = std::make_shared<HelpScreen>(world.game.get());
    other->add_pages({"puzzles", "photos", "diff"});
    other->on_page_button("photos");
    other->on_next();  // puzzles and photos are seen: on to diff
    EXPECT_FALSE(other->layers()->find_control("next -n")->m_visible);
    EXPECT_TRUE(other->page_groups().at("diff").text->m_visible);
    EXPECT_FALSE(other->page_groups().at("photos").text->m_visible);
}

TEST_F(HelpScreenTest, ASecondAddPagesShowsTheHeadOfTheWholeQueue) {
    help->add_pages({"puzzles"});
    EXPECT_FALSE(next_visible());
    help->add_pages({"diff", "dna"});
    EXPECT_EQ(shown_groups(), Groups{"puzzles"});
    EXPECT_TRUE(next_visible());
    help->on_next();
    EXPECT_EQ(shown_groups(), Groups{"diff"});
    help->show_page("no such group");
    EXPECT_EQ(shown_groups(), Groups{});
}

TEST_F(HelpScreenTest, ATextPartnerKeepsItsPlaceOnScreenAndMovesWithItsCarrier) {
    help->add_pages({"puzzles"});
    const auto& page = help->page_groups().at("puzzles").illustration;
    const auto carrier = std::find_if(page->children().begin(), page->children().end(),
                                      [](const auto& c) { return c->m_name == "marker"; });
    ASSERT_NE(carrier, page->children().end());
    const auto& marker = *carrier;
    ASSERT_FALSE(marker->children().empty());
    const auto text = marker->children().back();
    EXPECT_EQ(text->m_name, "marker -t");
    EXPECT_EQ(marker->renderable(), nullptr);  // the carrier itself draws nothing
    EXPECT_NE(text->renderable(), nullptr);
    EXPECT_FALSE(text->m_enabled);

    // Authored at (50, 250) in the page, under a carrier at (80, 170).
    EXPECT_FLOAT_EQ(text->local_transform().e41, -30.0f);
    EXPECT_FLOAT_EQ(text->local_transform().e42, 80.0f);
    const float page_x = page->world_transform().e41;
    EXPECT_FLOAT_EQ(text->world_transform().e41 - page_x, 50.0f);

    // The page loops its animation: the carrier's track moves the text along, and the animation
    // starts again at its end.
    help->update(0.75f);
    const float moved = marker->world_transform().e41 - page_x - 80.0f;
    EXPECT_GT(moved, 100.0f);
    EXPECT_FLOAT_EQ(text->world_transform().e41 - page_x, 50.0f + moved);
    help->update(3.0f);
    EXPECT_TRUE(page->m_animation_instance->playing);
    EXPECT_FALSE(help->page_groups().at("scrolling").illustration->m_animation_instance->playing);
}

TEST_F(HelpScreenTest, TabsAndCloseAnswerClicksButEscapeDoesNothing) {
    test::open(world, help);
    ASSERT_TRUE(help->m_enabled);
    test::click(world, 140, 90 + 6 * 76 + 30);  // "dna -n", the last tab
    EXPECT_EQ(shown_groups(), Groups{"dna"});
    EXPECT_EQ(world.sound.plays, std::vector<std::string>{"button_0.ogg"});

    test::send(world, user_interface::mt_escape);
    world.run(2.0f);
    EXPECT_EQ(test::top_screen<HelpScreen>(world), help);

    test::click(world, 355, 685);  // where the hidden "prev" lies: nothing
    EXPECT_EQ(shown_groups(), Groups{"dna"});
    test::click(world, 905, 685);  // "close -n"
    world.run(2.0f);
    EXPECT_EQ(world.manager->screen_stack().size(), 1u);
}

}  // namespace
}  // namespace orv::ho_game
