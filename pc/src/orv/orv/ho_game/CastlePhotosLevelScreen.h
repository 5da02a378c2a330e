#pragma once
#include "orv/ho_game/BasePhotosLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The castle photos on green baize. At the end the first photo glides to the middle of the
// table while the level waits three seconds.
class CastlePhotosLevelScreen : public BasePhotosLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    CastlePhotosLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen);
    ~CastlePhotosLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The first photo glides to the table's middle; the level ends three seconds later.
    float completion_delay() override;
};

}  // namespace orv::ho_game
