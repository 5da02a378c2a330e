#pragma once
// The stand-alone mini-games in the level rig: a level entered from the chapter map, its saved
// lists, and what is checked at its end.
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelRig.h"

namespace orv::test {

// One rig per test (the sound and music singletons outlive it); a level of class `Level` entered
// from the chapter map, and again over itself for a restore.
template <class Level>
struct MiniGameWorld {
    MiniGameWorld(std::string id, const std::shared_ptr<base_game::Parameter>& state)
        : level_id(std::move(id)) {
        rig.use_chapter_map();
        enter(state);
    }
    // A new screen of the level, entered over the one on top with `state`.
    void enter(const std::shared_ptr<base_game::Parameter>& state) {
        level = rig.make<Level>(level_id);
        rig.enter(level, state);
    }
    // A new screen of the level built from `state` in place of the one on top, as a saved game
    // continued builds it, watched frame by frame until it is shown
    // (`LevelRig::show_without_ending`).
    void enter_watched(const std::shared_ptr<base_game::Parameter>& state) {
        std::erase(rig.world.game->m_level_screens[level_id], level);
        level = rig.make<Level>(level_id);
        ASSERT_NO_FATAL_FAILURE(rig.load(level, state));
        ASSERT_NO_FATAL_FAILURE(rig.show_without_ending(*level));
    }
    // The level, entered watched from a state saved in its last delay, has just been shown: it
    // ends `delay` seconds from now and not before, its completion queued once and recorded once
    // (`expect_won_and_back_on_the_map` below).
    void expect_won_after_show(float delay) {
        rig.run(delay - 0.1f);
        EXPECT_FALSE(level->level_done) << "ended before its delay from the show ran out";
        rig.run(0.2f);
        EXPECT_EQ(level->completions_queued, 1);
        expect_won_and_back_on_the_map(rig, *level);
    }

    LevelRig rig;
    std::string level_id;
    std::shared_ptr<Level> level;
};

// The names a saved list `list` of `item` leaves under `state`, after checking its layout: the
// count in the list's value, one leaf of the item's name per entry.
inline std::vector<std::string> saved_names(const base_game::Parameter& state, const std::string& list,
                                            const std::string& item) {
    std::vector<std::string> names;
    const auto found = state.find_child(list);
    EXPECT_NE(found, nullptr) << list;
    if (!found)
        return names;
    for (const auto& entry : found->parameters()) {
        EXPECT_EQ(entry->name(), item);
        EXPECT_TRUE(entry->parameters().empty());
        names.push_back(entry->value());
    }
    EXPECT_EQ(found->value(), std::to_string(names.size()));
    return names;
}

// How often the game screen has recorded `level` as completed.
inline long completions(const LevelRig& rig, const ho_game::SimpleGameLevelScreen& level) {
    const auto& done = rig.world.game->m_complete_levels;
    return std::count(done.begin(), done.end(),
                      ho_game::GameScreen::LevelKey(level.m_name, level.level_name));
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
