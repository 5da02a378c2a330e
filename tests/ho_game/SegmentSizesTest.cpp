// The recorded size of each group the loading screen fills its bar by, against what loading the
// group as the game does records: the menus at start-up, each story chapter's map after the one
// before it, and the two free-play maps from the menu.
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CommonScenarioScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/IntroScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/SegmentSizeResource.h"

#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "ScreenInput.h"

namespace orv::ho_game {
namespace {

// Frames of 1/50 s outside loading steps: a bound far above any wait here.
constexpr int k_step_limit = 20000;

class SegmentSizesTest : public ::testing::Test {
protected:
    ~SegmentSizesTest() override {
        base_game::MusicThemeManager::instance().stop();
        base_game::clear_options_files();
    }

    // Frames until `done`; false when it does not come.
    template <class Done>
    bool run_until(Done done) {
        return world.frames_until(done, k_step_limit);
    }

    // The total of the last closing of `group`, once a loading step has closed it anew.
    std::optional<int32_t> closed_total(const std::string& group, std::size_t closed_before) {
        const bool closed = run_until([&] {
            return world.resources.manager().closed_groups().size() > closed_before && !world.game->m_is_loading;
        });
        if (!closed)
            return std::nullopt;
        const auto groups = world.resources.manager().closed_groups();
        for (auto it = groups.rbegin(); it != groups.rend(); ++it)
            if (it->name == group)
                return it->total;
        return std::nullopt;
    }

    // The map on top and shown, a cutscene before it escaped as a player may.
    bool map_shown() {
        return run_until([&] {
            const auto& top = world.manager->screen_stack().front().screen;
            if (std::dynamic_pointer_cast<CommonScenarioScreen>(top) && top->m_enabled)
                test::send(world, user_interface::mt_escape);
            return top == world.game->m_chapter_screen && top->m_shown && !world.game->m_is_loading;
        });
    }

    std::size_t closed_count() { return world.resources.manager().closed_groups().size(); }

    test::GameWorld world{true};
    test::GameFonts fonts;
};

TEST_F(SegmentSizesTest, EachGroupRecordsWhatLoadingItAsTheGameDoesCounts) {
    world.use_options_folders();
    base_game::get_options_file("config").get_bool_parameter("game.need_splash", true)->value = false;
    std::map<std::string, int32_t> measured;
    std::vector<std::string> order;
    const auto note = [&](const std::string& group, std::optional<int32_t> total) {
        ASSERT_TRUE(total) << "the group \"" << group << "\" was never loaded";
        measured[group] = *total;
        order.push_back(group);
    };

    // The menus, at start-up; the intro is ended once it is shown, as a player may.
    ASSERT_TRUE(run_until([&] { return test::top_screen<IntroScreen>(world) && !world.game->m_is_loading; }));
    note("default", closed_total("default", 0));
    const auto intro = test::top_screen<IntroScreen>(world);
    ASSERT_TRUE(run_until([&] { return intro->m_shown; }));
    intro->finish();
    ASSERT_TRUE(run_until([&] { return test::top_screen<MainMenuScreen>(world) != nullptr; }));

    // The story chapters one after the other: each load lets go of the chapter before it.
    GameScreen& game = *world.game;
    game.m_is_relaxed_mode = true;
    game.init_chapters();
    const std::vector<ChapterDesc> chapters = game.m_chapters;
    for (const ChapterDesc& chapter : chapters) {
        const std::size_t before = closed_count();
        game.m_chapters = {chapter};
        game.start_loading_step(boost::bind(&GameScreen::load_chapter, &game, false), false);
        note(chapter.name, closed_total(chapter.name, before));
        ASSERT_TRUE(map_shown()) << chapter.name;
    }

    // Free play from the menu: the first map, then "more" to the second.
    game.return_to_main_menu();
    std::size_t before = closed_count();
    game.start_freeplay();
    note(k_freeplay_chapter_0, closed_total(k_freeplay_chapter_0, before));
    ASSERT_TRUE(map_shown());
    before = closed_count();
    game.switch_freeplay_chapter();
    note(k_freeplay_chapter_1, closed_total(k_freeplay_chapter_1, before));

    // On a difference the lines of the demo data's table are printed, ready to replace it.
    std::ostringstream table;
    bool all_equal = true;
    for (const std::string& group : order) {
        const auto recorded = resource_manager::get_segment_size(group);
        const int32_t bytes = recorded ? recorded->size() : -1;
        all_equal = all_equal && bytes == measured[group];
        EXPECT_EQ(bytes, measured[group]) << "the recorded size of \"" << group << "\"; its line: {\"" << group
                                          << "\", " << measured[group] << "},";
        table << "    {\"" << group << "\", " << measured[group] << "},\n";
    }
    EXPECT_TRUE(all_equal) << "the whole table of segment sizes, as measured:\n" << table.str();
}

}  // namespace
}  // namespace orv::ho_game
