#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The jungle clearing ("colombia_20_20"), under the butterflies it shares with the jungle camp:
// every bird and every flower of the scene, in the story and in free play alike. It opens at the
// scene's far end and glides back to its start. No tickets.
class Colombia3HOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    Colombia3HOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                           GameScreen* game_screen);
    ~Colombia3HOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;

    std::shared_ptr<user_interface::BaseControl> plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
