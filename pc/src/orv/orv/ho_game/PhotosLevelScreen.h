#pragma once
#include "orv/ho_game/BasePhotosLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The first photos level: a lighthouse coast. Outside free play its first entry offers the
// tutorial; its help shows the puzzles' pages, then the photos'.
class PhotosLevelScreen : public BasePhotosLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    PhotosLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen);
    ~PhotosLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The puzzles' help pages, then the photos'.
    void show_help() override;
};

}  // namespace orv::ho_game
