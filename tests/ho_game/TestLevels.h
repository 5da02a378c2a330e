#pragma once
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"

#include <memory>
#include <string>

namespace orv::test {

// A level screen standing in for a level class: the shared level menu and dialogs, no scene.
// It keeps watch on what its construction and its scene fetched (without holding it), and on the
// state its scene was built from.
class TestLevel : public ho_game::SimpleGameLevelScreen {
public:
    TestLevel(user_interface::UserInterfaceContext* context, const std::string& level_id,
              ho_game::GameScreen* game_screen, const ho_game::LevelScreenRow& row)
        : SimpleGameLevelScreen(context, level_id, row.level_name, game_screen, row.skip_time),
          class_name(row.class_name), constructed_with(base_game::get_level_desc("journal")) {}

    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override {
        SimpleGameLevelScreen::build_scene(state);
        built_from = state;
        scene_with = base_game::get_level_desc("pause");
    }

    std::string class_name;
    std::weak_ptr<base_game::LevelDesc> constructed_with;  // fetched while constructing
    std::weak_ptr<base_game::LevelDesc> scene_with;        // fetched while building the scene
    std::shared_ptr<base_game::Parameter> built_from;
};

// Every class the tables name, each a TestLevel with its row's level name and
// skip time as the table gives them: the story's and the developer chapter's, or free play's.
inline ho_game::LevelFactory test_levels(bool freeplay = false) {
    ho_game::LevelFactory factory;
    auto add = [&factory](const ho_game::LevelScreenRow& row) {
        factory.add(row.class_name, [row](user_interface::UserInterfaceContext* context, const std::string& level_id,
                                         ho_game::GameScreen* game_screen) {
            return std::make_shared<TestLevel>(context, level_id, game_screen, row);
        });
    };
    if (freeplay) {
        for (const auto& level : ho_game::freeplay_level_rows())
            add(level.screen);
        return factory;
    }
    for (const auto& level : ho_game::chapter_level_rows())
        for (const auto& screen : level.screens)
            add(screen);
    for (const auto& level : ho_game::universal_level_rows())
        add(level.screen);
    return factory;
}

}  // namespace orv::test
