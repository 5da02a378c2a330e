#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The underwater wreck ("level_underwater"): bubbles rise over the scene, and a chain of a chest,
// two ropes and a hook moves one step on each of four tickets ("walkie", "hook", "rope",
// "chest"). Free play plays it as the story does: 35 items and the tickets.
class UnderwaterHOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    UnderwaterHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                            GameScreen* game_screen);
    ~UnderwaterHOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The chain steps: played on to the step's marker in play, shown there at once on restore.
    void on_walkie_ticket(bool restore);
    void on_hook_ticket(bool restore);
    void on_rope_ticket(bool restore);
    // The last step plays the chain to its end; a restore shows its "default_end".
    void on_chest_ticket(bool restore);

    std::shared_ptr<user_interface::BaseControl> scene_plane;  // the layers' "background plane"
private:
    void step_chain(const std::string& marker, bool restore);
};

}  // namespace orv::ho_game
