#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The castle's armoury ("level_14"): every sword and axe of the scene, then the collage ring
// "collage" comes to the front and its collage ("add1_new") plays; in the story the collage's
// pieces are then a stage of their own. No tickets.
class Castle2HOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    // The level menu's "scrollable" sign shows from the start: the armoury is wider than the view.
    Castle2HOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                         GameScreen* game_screen);
    ~Castle2HOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The first stage is done: the ring to the front, then the collage plays to its end, or, on
    // restore, shows its "default_end" at once.
    void on_collage(bool restore);

    std::shared_ptr<user_interface::BaseControl> plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
