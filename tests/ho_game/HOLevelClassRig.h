#pragma once
// Shared by the tests of the concrete hidden-object levels: making a level by its class name
// through the factory, the developer switches a level reads, and playing a level out by clicking
// whatever it asks for next.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/LevelFactory.h"

#include "support/PlayTargets.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GenericHOLevel.h"
#include "HOLevelPlay.h"
#include "LevelRig.h"

namespace orv::test {

using LevelStrings = std::vector<std::string>;

inline bool holds_any(const std::string& name, const LevelStrings& fragments) {
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const std::string& fragment) { return name.find(fragment) != std::string::npos; });
}

inline std::shared_ptr<ho_game::BaseHOLevelScreen> make_level(LevelRig& rig, const std::string& class_name,
                                                              const std::string& level_id = "level_1") {
    auto screen = ho_game::LevelFactory::game_levels().construct(class_name, &rig.world.context, level_id,
                                                                 rig.world.game.get());
    return std::dynamic_pointer_cast<ho_game::BaseHOLevelScreen>(screen);
}

inline void set_full_levels(bool on) {
    base_game::get_options_file("developer").get_bool_parameter("developer.full_levels", false)->value = on;
}

// No tutorial prompt and no help over a level that offers them.
inline void without_help(LevelRig& rig) {
    rig.world.game->m_need_help_promt = false;
    rig.world.game->m_need_help_screen = false;
}

inline LevelStrings stage_names(const ho_game::BaseHOLevelScreen& level) {
    LevelStrings names;
    for (const auto& stage : level.stages)
        names.push_back(stage.name);
    return names;
}

// Visible layers that may be items: what a draw of every candidate takes.
inline std::size_t visible_candidates(const ho_game::BaseHOLevelScreen& level) {
    return std::count_if(
        level.layers->controls.begin(), level.layers->controls.end(),
        [&](const auto& control) { return control->m_visible && level.is_item_candidate(control->m_name); });
}

// Waits up to five seconds for something to click and clicks it; false when nothing came.
inline bool click_next(LevelRig& rig, ho_game::BaseHOLevelScreen& level) {
    HOLevelPlay play{rig, level};
    for (int wait = 0; wait < 10; ++wait) {
        if (const user_interface::BaseControl* target = next_target(level)) {
            play.click(*target);
            rig.frames(3);
            return true;
        }
        rig.run(0.5f);
    }
    return false;
}

// What the level still waits for, for a failure message.
inline std::string left_over(const ho_game::BaseHOLevelScreen& level) {
    std::string left;
    for (const auto& stage : level.stages)
        for (const auto& item : stage.items)
            left += " " + stage.name + ":" + item->m_name;
    for (const auto& [dependency, ticket] : level.tickets)
        if (!ticket->checked)
            left += " ticket:" + ticket->control->m_name + (ticket->control->m_visible ? "" : " (hidden)");
    for (const auto& entry : level.items_panel->entries)
        if (entry->count > 0)
            left += " entry:" + entry->m_name;
    return left;
}

// Clicks what the level asks for until it is done; false when it stops asking first.
inline bool play_out(LevelRig& rig, ho_game::BaseHOLevelScreen& level) {
    for (int step = 0; step < 300 && !level.level_done; ++step)
        if (!click_next(rig, level))
            break;
    rig.settle();
    return level.level_done;
}

// Every table row naming `class_name` gets, from the game's factory, a screen with the row's level
// name and skip time; at least one row names it.
inline void expect_built_as_table_rows_say(LevelRig& rig, const std::string& class_name) {
    SCOPED_TRACE(class_name);
    const ho_game::LevelFactory factory = ho_game::LevelFactory::game_levels();
    std::vector<ho_game::LevelScreenRow> rows;
    for (const auto& level : ho_game::chapter_level_rows())
        rows.insert(rows.end(), level.screens.begin(), level.screens.end());
    for (const auto& level : ho_game::universal_level_rows())
        rows.push_back(level.screen);
    for (const auto& level : ho_game::freeplay_level_rows())
        rows.push_back(level.screen);
    ASSERT_TRUE(factory.has(class_name));
    int named = 0;
    for (const auto& screen : rows) {
        if (screen.class_name != class_name)
            continue;
        ++named;
        const auto level = factory.construct(screen.class_name, &rig.world.context, "level_1", rig.world.game.get());
        EXPECT_EQ(level->level_name, screen.level_name);
        EXPECT_EQ(level->skip_time, screen.skip_time);
    }
    EXPECT_GT(named, 0) << "no table names it";
}

// The same for each of `class_names`, in a rig of its own.
inline void expect_factory_builds_table_rows(const LevelStrings& class_names) {
    SourcesDevice sound;
    LevelRig rig;
    for (const std::string& class_name : class_names)
        expect_built_as_table_rows_say(rig, class_name);
}

// A level whose collage "collage" plays once the first stage is done: in free play, the last find
// of that stage brings the layer `ring` to the front, plays the collage, and the level ends.
inline void expect_collage_plays_in_free_play(const std::string& class_name, const std::string& ring_name) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    rig.world.game->m_is_freeplay_mode = true;
    auto level = make_level(rig, class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    const auto collage = level->find_animation("collage");
    ASSERT_TRUE(collage);
    EXPECT_FALSE(collage->playing);
    const auto ring = level->layers->find_control(ring_name);
    ASSERT_NE(ring->parent()->children().back(), ring);

    // Everything of the first stage but one, then the last find ends the stage.
    HOLevelPlay play{rig, *level};
    while (level->stages.front().items.size() > 1)
        ASSERT_TRUE(click_next(rig, *level)) << "left:" << left_over(*level);
    EXPECT_FALSE(collage->playing);
    ASSERT_TRUE(click_next(rig, *level));
    EXPECT_EQ(ring->parent()->children().back(), ring) << "the ring came to the front";
    EXPECT_TRUE(collage->playing);
    play.expect_completion();
}

// The same level saved in its second stage, `stage`: restored, it shows `ring` in front and the
// collage's end pose at once, and plays to its end.
inline void expect_restored_collage_done(const std::string& class_name, const std::string& ring_name,
                                         const std::string& stage) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto played = make_level(rig, class_name, "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(played));
    while (played->stages.front().name == "default")
        ASSERT_TRUE(click_next(rig, *played)) << "left:" << left_over(*played);
    const auto state = played->save_state();

    auto level = make_level(rig, class_name, "level_2");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, state));
    EXPECT_EQ(stage_names(*level), LevelStrings{stage});
    const auto ring = level->layers->find_control(ring_name);
    EXPECT_EQ(ring->parent()->children().back(), ring);
    const auto collage = level->find_animation("collage");
    ASSERT_TRUE(collage);
    EXPECT_FALSE(collage->playing);
    EXPECT_NEAR(collage->time, collage->animation->marker_time("default_end"), 1e-4f);
    EXPECT_TRUE(play_out(rig, *level)) << "left:" << left_over(*level);
}

// A level whose collage "collage" moves every layer once the first stage is done: a hint taken
// while it plays lays its picture, if any, over an object that stays in it once the collage
// rests, and a click on the picture finds that object.
inline void expect_a_hint_during_the_collage_keeps_its_object_in_the_picture(const std::string& class_name) {
    SourcesDevice sound;
    LevelRig rig;
    without_help(rig);
    auto level = make_level(rig, class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    while (level->stages.front().name == "default")
        ASSERT_TRUE(click_next(rig, *level)) << "left:" << left_over(*level);
    const auto collage = level->find_animation("collage");
    ASSERT_TRUE(collage);
    // Asked while the collage's entries are shown and its layers still move.
    bool pictured_while_moving = false;
    while (collage->playing && level->hinted_item.empty()) {
        rig.frames(1);
        pictured_while_moving = level->show_hint() || pictured_while_moving;
    }
    while (collage->playing)
        rig.frames(1);
    if (level->hinted_item.empty())
        ASSERT_TRUE(level->show_hint()) << "a hint once the collage rests";
    SCOPED_TRACE(level->hinted_item + (pictured_while_moving ? " (pictured while the collage played)" : ""));
    rig.run(2.0f);

    const auto item = level->layers->find_control(level->hinted_item);
    const auto* back = LevelRig::find(*level->scene, "picture back");
    ASSERT_TRUE(item && back);
    const auto& box = back->world_transform();
    const auto& at = item->world_transform();
    const float x = at.e41 + item->width() / 2, y = at.e42 + item->height() / 2;
    EXPECT_TRUE(x > box.e41 && x < box.e41 + back->width() && y > box.e42 && y < box.e42 + back->height())
        << "the object's middle " << x << ", " << y << " lies outside its picture at " << box.e41 << ", "
        << box.e42 << " of " << back->width() << " x " << back->height();

    HOLevelPlay play{rig, *level};
    play.click(*LevelRig::find(*back, "picture"));
    rig.frames(3);
    EXPECT_TRUE(std::count(level->found_items.begin(), level->found_items.end(), item->m_name));
}

}  // namespace orv::test
