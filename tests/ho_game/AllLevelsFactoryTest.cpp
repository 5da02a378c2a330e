// Every level screen the content tables name, built through the game's own factory as the chapter
// builders and free play build them.
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LevelRig.h"

namespace orv::ho_game {
namespace {

// One screen of a table: where it is listed, the level id it is built under and its row.
struct Screen {
    std::string table;
    std::string level_id;
    LevelScreenRow row;
    bool freeplay = false;
};

std::vector<Screen> every_screen() {
    std::vector<Screen> screens;
    for (const ChapterLevelRow& level : chapter_level_rows())
        for (const LevelScreenRow& screen : level.screens)
            screens.push_back({level.chapter, level.level_id, screen});
    for (const FreeplayLevelRow& level : freeplay_level_rows())
        screens.push_back({level.map, level.name, level.screen, true});
    for (const UniversalLevelRow& level : universal_level_rows())
        screens.push_back({k_universal_chapter, level.level_id, level.screen});
    return screens;
}

TEST(AllLevelsFactoryTest, EveryTableRowBuildsItsClassWithItsLevelNameAndSkipTime) {
    test::LevelRig rig;
    GameScreen& game = *rig.world.game;
    const LevelFactory factory = LevelFactory::game_levels();
    const std::vector<Screen> screens = every_screen();
    ASSERT_EQ(screens.size(), 36u + 22u + 37u);

    std::set<std::string> named;
    for (const Screen& screen : screens) {
        const std::string& class_name = screen.row.class_name;
        SCOPED_TRACE(screen.table + " " + screen.level_id + ": " + class_name);
        named.insert(class_name);
        ASSERT_TRUE(factory.has(class_name)) << "the class is not in the game";
        // Free play gives some classes a skip time of their own.
        game.m_is_freeplay_mode = screen.freeplay;
        const auto level = factory.construct(class_name, &rig.world.context, screen.level_id, &game);
        game.m_is_freeplay_mode = false;
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->m_name, screen.level_id);
        EXPECT_EQ(level->level_name, screen.row.level_name);
        EXPECT_EQ(level->skip_time, screen.row.skip_time);
    }

    // Nothing in the factory that no table names: a misspelt class would never be built.
    for (const std::string& class_name : factory.class_names())
        EXPECT_TRUE(named.count(class_name)) << class_name;
}

}  // namespace
}  // namespace orv::ho_game
