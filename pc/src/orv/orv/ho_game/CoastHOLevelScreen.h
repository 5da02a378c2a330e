#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The coast ("coast"): a chain of a net, a scroll and a bottle that breaks in two moves one step
// on each of two tickets ("net", "bottle"). The yacht, the aircraft, the cannon, the watch and the
// raven are only heard.
class CoastHOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    CoastHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                       GameScreen* game_screen);
    ~CoastHOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // Played on to the chain's "net" in play, shown there at once on restore.
    void on_net(bool restore);
    // The last step plays the chain to its end; a restore shows its "default_end".
    void on_bottle(bool restore);

    std::shared_ptr<user_interface::BaseControl> plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
