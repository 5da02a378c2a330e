#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The office in the first city ("la_1"). Once the items of the first stage are found, the photo
// ring "paper_round" comes to the front and the collage ("add2") plays; in the story the ring's
// pieces are then a stage of their own, "collage". Free play asks for 40 items and has no
// tickets.
class LA1HOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    LA1HOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                     GameScreen* game_screen);
    ~LA1HOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The first stage is done: the ring to the front, then the collage plays to its end, or, on
    // restore, shows its "default_end" at once.
    void on_default_stage_end(bool restore);

    std::shared_ptr<user_interface::BaseControl> scene_plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
