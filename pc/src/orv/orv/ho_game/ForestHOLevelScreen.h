#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The forest ("forest"): a chain of a key, a spear, a magnet on a rope, a lock and a jewel box
// moves one step on each of three tickets ("magnet", "key", "lock"). The scene opens at its far
// end and glides back to its top left corner; the level ends four seconds after the last ticket.
class ForestHOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    ForestHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                        GameScreen* game_screen);
    ~ForestHOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The chain steps: played on to the step's marker in play, shown there at once on restore.
    void on_magnet(bool restore);
    void on_key(bool restore);
    // The last step plays the chain to its end; a restore shows its "default_end".
    void on_lock(bool restore);

    std::shared_ptr<user_interface::BaseControl> plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
