#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The garage ("ho_level_1"): its tickets work the scene. The plug ticket pulls the plug, the
// switcher lowers the chain to its middle, and the weight pulls it down to its end, which wakes
// the knight statue; only the statue's end uncovers the last ticket, on "particle_statue". The
// level opens at the far end of its scene and glides back to the start, and it brings the ticket
// help when the ticket stage begins.
class GarageHOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    GarageHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                        GameScreen* game_screen);
    ~GarageHOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // The help on the page "tickets": pushed after the level's next show while the game would
    // first ask for the tutorial, else at the level's next update.
    void show_help() override;
    // A ticket stage begun in play offers the help; a restored one does not.
    void on_tickets_start(bool restore) override;

    // Ticket handlers: in play the mechanism moves; restored, it stands at once where play left it.
    void on_plug_ticket(bool restore);
    void on_weight_ticket(bool restore);
    void on_switcher_ticket(bool restore);
    // The chain is down: the statue wakes.
    void on_chain_end();
    // The statue is done: the ticket on it comes out.
    void on_statue_end();

    std::shared_ptr<user_interface::BaseControl> scene_plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
