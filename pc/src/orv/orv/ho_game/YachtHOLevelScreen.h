#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The yacht's deck ("yacht"): after its items, a stage of the numbers hidden about the deck.
// Free play plays it as the story does: 35 items, the numbers and the tickets.
class YachtHOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    YachtHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                       GameScreen* game_screen);
    ~YachtHOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    std::shared_ptr<user_interface::BaseControl> scene_plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
