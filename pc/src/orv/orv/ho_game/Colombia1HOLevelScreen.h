#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The jungle village ("ho_level_4"): smoke, a monkey and its sparkles live in the scene. The wood
// ticket drops the wood; the loupe ticket lights the fire two seconds later, sends the rays and,
// four seconds later, the monkey, which brings out the key with the last ticket on it. The smoke
// layers and the key are never items.
class Colombia1HOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    Colombia1HOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                           GameScreen* game_screen);
    ~Colombia1HOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;

    // Ticket handlers: in play the scene moves; restored, it stands at once where play left it
    // (only the fire starts again, after its two seconds).
    void on_wood_ticket(bool restore);
    void on_loupe_ticket(bool restore);
    // The monkey is back with the key: the ticket on it comes out.
    void on_monkey_end();

    std::shared_ptr<user_interface::BaseControl> scene_plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
