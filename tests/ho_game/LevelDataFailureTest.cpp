// A level whose data is damaged or missing does not end the game: a source sound that is not there
// is left out and the level plays; a damaged layer mask or source sound keeps the level from being
// entered, the player is told which file, and the chapter map comes back with the progress kept;
// once the file reads again, the level is built afresh and plays.
#include "orv/file_system/BaseFileSystem.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/SoundSource.h"
#include "orv/ho_game/SoundSourcesContainer.h"

#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GenericHOLevel.h"
#include "HOLevelPlay.h"
#include "LevelRig.h"

namespace orv::test {
namespace {

using Strings = std::vector<std::string>;

// The archives as they are, except that the members whose path holds `damaged` and ends with
// `suffix` read as a few bytes of noise.
class DamagingFileSystem : public file_system::BaseFileSystem {
public:
    DamagingFileSystem(std::shared_ptr<file_system::BaseFileSystem> archives, std::wstring damaged, std::wstring suffix)
        : m_archives(std::move(archives)), m_damaged(std::move(damaged)), m_suffix(std::move(suffix)) {}

    std::shared_ptr<std::istream> open_input_stream(const std::wstring& path) override {
        if (path.find(m_damaged) != std::wstring::npos && path.ends_with(m_suffix))
            return std::make_shared<std::istringstream>(std::string("\x01\xFFnoise\x7F", 8));
        return m_archives->open_input_stream(path);
    }
    bool create_directory(const std::wstring&) override { return false; }
    bool remove_directory(const std::wstring&) override { return false; }
    bool remove_file(const std::wstring&) override { return false; }

private:
    std::shared_ptr<file_system::BaseFileSystem> m_archives;
    std::wstring m_damaged;
    std::wstring m_suffix;
};

// Puts `damaged` in place of the "zip" scheme for its lifetime.
class DamagedMembers {
public:
    DamagedMembers(const std::string& damaged, const std::string& suffix)
        : m_archives(file_system::file_system_manager().find_file_system(L"zip")) {
        file_system::file_system_manager().register_file_system(
            L"zip", std::make_shared<DamagingFileSystem>(m_archives, std::wstring(damaged.begin(), damaged.end()),
                                                         std::wstring(suffix.begin(), suffix.end())));
    }
    ~DamagedMembers() { file_system::file_system_manager().register_file_system(L"zip", m_archives); }

private:
    std::shared_ptr<file_system::BaseFileSystem> m_archives;
};

// The message boxes shown while it lives.
struct Boxes {
    Boxes() {
        platform::window::set_message_box_hook(
            [this](const std::string&, const std::string& text) { texts.push_back(text); });
    }
    ~Boxes() { platform::window::set_message_box_hook({}); }
    Strings texts;
};

TEST(LevelDataFailureTest, ASourceSoundThatIsNotThereIsLeftOutAndTheLevelPlays) {
    SourcesDevice sound;
    LevelRig rig;
    rig.use_chapter_map();
    Boxes boxes;
    auto level = rig.make<GenericHOLevel>("level_1", true);
    level->setup.sound_sources[1].sounds = {"src/not_in_the_data.ogg"};
    level->setup.sound_sources.push_back({{500, 0, 600}, {"src/cat_0.ogg", "src/gone.ogg"}, "", 500, 1200, 10, 30});
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));

    const auto& sources = level->sound_sources->sources;
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0]->sounds.size(), 1u);
    EXPECT_TRUE(sources[1]->sounds.empty());  // never plays
    EXPECT_EQ(sources[2]->sounds.size(), 1u);
    rig.run(2.0f);
    EXPECT_TRUE(boxes.texts.empty()) << testing::PrintToString(boxes.texts);
}

TEST(LevelDataFailureTest, ADamagedMaskOrSourceSoundKeepsTheLevelOutAndTheMapComesBackWithTheProgress) {
    struct Case {
        std::string damaged;  // in the member's path, and in the message the player is shown
        std::string suffix;
    };
    // The masks of the scene's layers are named after its layer file.
    const Case cases[] = {{demo_data::generic_scene().name + "_", ".mask"}, {"src/clock_1.ogg", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        SourcesDevice sound;
        LevelRig rig;
        rig.use_chapter_map();
        ho_game::GameScreen& game = *rig.world.game;
        game.m_complete_levels.push_back({"level_3", "screen_3"});
        game.m_level_numbers["level_4"] = 5;
        Boxes boxes;
        // Made as the chapter made it, with its menu; the scene is read when the level is entered.
        auto level = rig.make<GenericHOLevel>("level_1", true);
        DamagedMembers damaged(c.damaged, c.suffix);
        ASSERT_NO_FATAL_FAILURE(rig.load(level));
        rig.settle();

        EXPECT_EQ(rig.top(), game.m_chapter_screen);
        EXPECT_FALSE(game.m_current_level);
        EXPECT_FALSE(game.m_loader_thread);
        EXPECT_FALSE(level->scene_built);
        // Made outside the level factory, it cannot be made afresh: it leaves its level rather
        // than be built a second time over what the failed build left.
        EXPECT_TRUE(game.m_level_screens["level_1"].empty());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].find(c.damaged), std::string::npos) << boxes.texts[0];
        EXPECT_NE(boxes.texts[0].find("ho_generic_level"), std::string::npos) << boxes.texts[0];
        // Nothing the player had is lost, and the level left no trace of a visit.
        EXPECT_EQ(game.m_complete_levels, (std::vector<ho_game::GameScreen::LevelKey>{{"level_3", "screen_3"}}));
        EXPECT_EQ(game.m_level_numbers["level_4"], 5u);
        EXPECT_EQ(game.m_progress_levels.count({"level_1", "ho_generic_level"}), 0u);
        // The game goes on: the map still takes frames, and the level can be tried again.
        rig.run(1.0f);
        EXPECT_EQ(rig.top(), game.m_chapter_screen);
    }
}

// A failed build has already hung part of its scene on the screen (the plane, the panning control,
// sound sources, item patterns) when the mask or the sound fails: entered again, the level must not
// be built on top of that.
TEST(LevelDataFailureTest, ALevelThatFailedToLoadIsBuiltAfreshOnceItsFileReadsAgain) {
    struct Case {
        std::string damaged;
        std::string suffix;
    };
    const Case cases[] = {{demo_data::generic_scene().name + "_", ".mask"}, {"src/clock_1.ogg", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        SourcesDevice sound;
        LevelRig rig;
        rig.use_chapter_map();
        ho_game::GameScreen& game = *rig.world.game;
        game.m_need_help_promt = false;
        game.m_need_help_screen = false;
        Boxes boxes;
        game.m_level_classes.add(
            "GenericHOLevel",
            [](user_interface::UserInterfaceContext* context, const std::string& level_id,
               ho_game::GameScreen* game_screen) -> std::shared_ptr<ho_game::SimpleGameLevelScreen> {
                return std::make_shared<GenericHOLevel>(context, level_id, game_screen, true);
            });
        // Made as the chapter makes it, with the count a visit before the chapter was loaded left.
        const auto first =
            game.m_level_classes.construct("GenericHOLevel", &rig.world.context, "level_1", &game);
        first->stored_items_left = 7;
        {
            DamagedMembers damaged(c.damaged, c.suffix);
            ASSERT_NO_FATAL_FAILURE(rig.load(first));
            rig.settle();
        }
        ASSERT_EQ(boxes.texts.size(), 1u);
        ASSERT_EQ(rig.top(), game.m_chapter_screen);
        EXPECT_EQ(game.level_items_left("level_1"), 7u);  // what the map's pin shows

        // The good file is back; the level is entered again.
        const auto& screens = game.m_level_screens["level_1"];
        ASSERT_EQ(screens.size(), 1u);
        const auto level = std::dynamic_pointer_cast<GenericHOLevel>(screens.front());
        ASSERT_TRUE(level);
        ASSERT_NO_FATAL_FAILURE(rig.enter(level));
        EXPECT_EQ(game.m_current_level, level);
        EXPECT_EQ(boxes.texts.size(), 1u) << testing::PrintToString(boxes.texts);

        // One scene, one view over it, one set of sources and of item patterns.
        const auto& below = level->background_plane->children();
        EXPECT_EQ(std::count_if(below.begin(), below.end(),
                                [](const auto& child) { return child->m_name == "background plane"; }),
                  1);
        EXPECT_EQ(std::count_if(level->children().begin(), level->children().end(),
                                [](const auto& child) {
                                    return std::dynamic_pointer_cast<ho_game::HOLevelPanningControl>(child) !=
                                           nullptr;
                                }),
                  1);
        ASSERT_TRUE(level->sound_sources);
        EXPECT_EQ(level->sound_sources->sources.size(), 2u);
        EXPECT_EQ(std::count(level->exclusion_patterns.begin(), level->exclusion_patterns.end(), " -t"), 1);

        // Played to a find: it counts once.
        rig.run(3.0f);  // the opening glide
        ASSERT_FALSE(level->stages.empty());
        const uint32_t left = level->items_left();
        const auto object = level->stages.front().items.front();  // the find takes it from the stage
        const std::string name = object->m_name;
        HOLevelPlay player{rig, *level};
        ASSERT_NO_FATAL_FAILURE(player.click(*object));
        rig.frames(1);
        EXPECT_EQ(level->found_items, Strings{name});
        EXPECT_EQ(level->items_left(), left - 1);
    }
}

}  // namespace
}  // namespace orv::test
