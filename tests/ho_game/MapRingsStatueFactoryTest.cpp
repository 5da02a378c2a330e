#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>

#include "LevelRig.h"

namespace orv::ho_game {
namespace {

// The chart, rings and statue games are the second screens of story levels 20, 2 and 4; the
// factory builds each under its table name with the table's level name and skip time.
TEST(MapRingsStatueFactoryTest, TheFactoryBuildsEachGameAsItsTableRowSays) {
    test::LevelRig rig;
    const LevelFactory factory = LevelFactory::game_levels();
    struct Case {
        const char* class_name;
        const char* level_id;
    };
    for (const Case& c : {Case{"RoundLevelScreen", "level_2"}, Case{"StatueLevelScreen", "level_4"},
                          Case{"YachtMinigameLevelScreen", "level_20"}}) {
        SCOPED_TRACE(c.class_name);
        const auto row = std::find_if(chapter_level_rows().begin(), chapter_level_rows().end(),
                                      [&](const ChapterLevelRow& r) { return r.level_id == c.level_id; });
        ASSERT_NE(row, chapter_level_rows().end());
        ASSERT_EQ(row->screens.size(), 2u);
        const LevelScreenRow& screen = row->screens[1];
        EXPECT_EQ(screen.class_name, c.class_name);

        const auto level =
            factory.construct(c.class_name, &rig.world.context, c.level_id, rig.world.game.get());
        EXPECT_EQ(level->m_name, c.level_id);
        EXPECT_EQ(level->level_name, screen.level_name);
        EXPECT_EQ(level->skip_time, screen.skip_time);
        EXPECT_FALSE(level->hints_enabled);
    }
}

}  // namespace
}  // namespace orv::ho_game
