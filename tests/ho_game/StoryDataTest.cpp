// The story's demo data against the game's content tables: every story map takes the pins of its
// levels and has its clock and buttons, every cutscene record finds its scenes, animations, music
// and journal page, and the journal has a hidden button and page for every entry. A name missing
// here would end the program in the middle of a story.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/JournalScreen.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/sound_system/SoundResourceContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"

namespace orv::ho_game {
namespace {

using base_game::LayeredControls;

constexpr std::size_t k_slots = 5;

// The entries a new game starts with, then those the cutscenes add.
std::vector<std::string> journal_entries() {
    std::vector<std::string> entries{"vesk", "pellam"};
    for (const ScenarioRow& row : scenario_rows())
        if (!row.scenario.journal_entry.empty())
            entries.push_back(row.scenario.journal_entry);
    return entries;
}

class StoryDataTest : public ::testing::Test {
protected:
    std::shared_ptr<LayeredControls> layer(const std::string& name) {
        return std::make_shared<LayeredControls>(&world.context, nullptr, base_game::get_level_desc(name));
    }

    test::GameWorld world;
};

TEST_F(StoryDataTest, EveryStoryMapTakesThePinsOfItsLevelsAndHasItsClockAndButtons) {
    for (const ChapterRow& chapter : chapter_rows()) {
        SCOPED_TRACE(chapter.name);
        std::shared_ptr<ChapterScreen> map;
        ASSERT_NO_THROW(map =
                            std::make_shared<ChapterScreen>(&world.context, world.game.get(), chapter.name));
        for (const char* place : {"m00", "m01", "s00", "s01"})
            EXPECT_TRUE(map->layers()->find_control(place)) << place;
        for (const std::string button : {"main_menu", "journal"}) {
            EXPECT_TRUE(map->layers()->find_control(button + " -n")) << button;
            EXPECT_TRUE(map->layers()->find_control(button + " -r")) << button;
        }
        std::vector<std::string> levels;
        for (const ChapterLevelRow& level : chapter_level_rows()) {
            if (level.chapter != chapter.name)
                continue;
            SCOPED_TRACE(level.level_id);
            levels.push_back(level.level_id);
            EXPECT_NO_THROW(map->add_level_pin(level.level_id, level.slot));
            const auto slot_animation = map->find_animation(level.level_id);
            ASSERT_NE(slot_animation, nullptr);
            EXPECT_TRUE(slot_animation->animation->has_marker("appear"));
            EXPECT_TRUE(slot_animation->animation->has_marker("default_end"));
        }
        ASSERT_EQ(levels.size(), k_slots);
        EXPECT_EQ(map->pending_pins().size(), k_slots);
        map->open_level_pin(levels[0]);
        map->mark_level_pin_done(levels[1], true);
        EXPECT_EQ(map->pending_pins().size(), k_slots - 1);
    }
}

// Each record's scenes are played by their animations, the first up to the marker the cutscene
// screen plays it to; its two musics are streamed sounds of the data and its journal entry has a
// page in the journal.
TEST_F(StoryDataTest, EveryCutsceneRecordFindsItsScenesAnimationsMusicAndJournalPage) {
    const auto journal = layer("journal");
    for (const ScenarioRow& row : scenario_rows()) {
        const ScenarioDesc& record = row.scenario;
        SCOPED_TRACE(row.key + ": " + record.layer);
        struct Scene {
            std::string layer, animation;
        };
        std::vector<Scene> scenes{{record.layer, record.animation}};
        if (!record.second_layer.empty())
            scenes.push_back({record.second_layer, record.second_animation});
        for (const Scene& scene : scenes) {
            std::shared_ptr<LayeredControls> controls;
            ASSERT_NO_THROW(controls = layer(scene.layer)) << scene.layer;
            const auto animation = base_game::get_animation(scene.animation);
            ASSERT_NE(animation, nullptr) << scene.animation;
            base_game::AnimationInstance instance(animation);
            for (const auto& control : controls->controls)
                instance.bind(control->m_name, control);
            EXPECT_EQ(instance.bindings.size(), animation->m_tracks.size())
                << scene.animation << ": every track runs a control of the scene";
            // Once its words are all in, the whole scene is on screen: a track without colour
            // keys would leave its control transparent, and the cutscene black.
            instance.apply_at(animation->marker_time("default_end"));
            for (const auto& control : controls->controls) {
                EXPECT_TRUE(control->m_visible) << scene.animation << ": " << control->m_name;
                EXPECT_EQ(control->m_colour.a, 1.0f) << scene.animation << ": " << control->m_name;
            }
        }
        const auto first = base_game::get_animation(record.animation);
        ASSERT_TRUE(first->has_marker("default_end"));
        EXPECT_GE(first->marker_time("default_end"), 1.0f);
        EXPECT_LE(first->marker_time("default_end"), 2.0f);
        EXPECT_GE(first->length(), first->marker_time("default_end"));
        for (const std::string& music : {record.location_music, record.scenario_music})
            EXPECT_NO_THROW(sound_system::get_streamed_sound_2d(music, 0)) << music;
        if (!record.journal_entry.empty()) {
            EXPECT_TRUE(journal->find_control(record.journal_entry)) << record.journal_entry;
        }
    }
}

TEST_F(StoryDataTest, TheJournalHasAHiddenButtonAndPageForEveryEntry) {
    const std::vector<std::string> entries = journal_entries();
    EXPECT_EQ(entries.size(), 12u);
    const auto journal = layer("journal");
    for (const std::string& entry : entries)
        for (const char* suffix : {"", " -n", " -t", " -r", " -c"}) {
            const std::string name = entry + suffix;
            const auto control = journal->find_control(name);
            ASSERT_TRUE(control) << name;
            EXPECT_FALSE(control->m_visible) << name;
        }

    // With every entry owned, each one's button shows and its page shows alone.
    world.game->m_journal_entries = entries;
    world.game->m_active_journal_entry = "vesk";
    const auto screen = std::make_shared<JournalScreen>(&world.context, world.game.get());
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(screen->journal_controls->find_control(entry + " -n")->m_visible);
        screen->show_entry(entry);
        for (const std::string& other : entries) {
            const bool same = other == entry;
            EXPECT_EQ(screen->journal_controls->find_control(other)->m_visible, same) << other;
            EXPECT_EQ(screen->journal_controls->find_control(other + " -c")->m_visible, same) << other;
        }
    }
}

}  // namespace
}  // namespace orv::ho_game
