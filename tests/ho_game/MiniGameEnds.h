#pragma once
// What the stand-alone mini-game tests check at a level's end.
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelRig.h"

namespace orv::test {

// How often the game screen has recorded `level` as completed.
inline long completions(const LevelRig& rig, const ho_game::SimpleGameLevelScreen& level) {
    const auto& done = rig.world.game->m_complete_levels;
    return std::count(done.begin(), done.end(), ho_game::GameScreen::LevelKey(level.m_name, level.level_name));
}

// The level has just been won: the complete-level dialog is up, the game screen recorded the
// level once, and a click on the dialog leads back to the chapter map.
inline void expect_won_and_back_on_the_map(LevelRig& rig, const ho_game::SimpleGameLevelScreen& level) {
    EXPECT_TRUE(level.level_done);
    EXPECT_EQ(completions(rig, level), 1);
    rig.settle();
    ASSERT_NE(rig.top_as<ho_game::CompleteLevelScreen>(), nullptr);
    rig.click(512, 384);
    rig.run(3.0f);
    EXPECT_EQ(rig.top(), rig.world.game->m_chapter_screen);
    EXPECT_EQ(completions(rig, level), 1);
}

}  // namespace orv::test
