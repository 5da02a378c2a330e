#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The jungle picture ("level_add2_done") on the leather desk: 20 items in a story, 40 in free
// play. Unlike the other pictures, its "!" and "paper circle" layers may be items.
class ColombiaPictureHOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    ColombiaPictureHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                 GameScreen* game_screen);
    ~ColombiaPictureHOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;

    std::shared_ptr<user_interface::BaseControl> plane;  // the "background plane" the picture lies in
};

}  // namespace orv::ho_game
