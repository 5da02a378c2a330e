#pragma once
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <map>
#include <memory>
#include <string>

namespace orv::base_game {
class CircleControl;
class Parameter;
}  // namespace orv::base_game

namespace orv::ho_game {

// Concentric rings about one centre, each starting at a random eighth of a turn; a click turns a
// ring by one more eighth. When every ring shows the angle of the ring whose name sorts first,
// the rings lock and the level completes a second later. Only a click tests: a start or a
// restored state that happens to be aligned waits for the next click.
//
// Every control of the layer file "round_level" whose name holds "circle" is a ring.
class RoundLevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    static constexpr float k_centre_x = 603.0f;  // the common centre, in the plane
    static constexpr float k_centre_y = 387.0f;
    static constexpr float k_step = 0.785398f;   // an eighth of a turn, radians
    static constexpr float k_tolerance = 0.03f;  // radians off the reference still aligned

    RoundLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                     GameScreen* game_screen);
    ~RoundLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    std::shared_ptr<base_game::Parameter> save_state() const override;
    // Restores the saved angles; a name that is no ring is skipped. Rings restored aligned lock,
    // and `complete_level` follows 1.0 s after the level is shown.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;

    // After every turn: when solved, the rings lock and `complete_level` follows 1.0 s later.
    void on_ring_rotated();
    // Every ring within the tolerance of the first ring by name. Angles are compared as
    // directions: a half turn stored as +pi and one stored just above -pi are the same.
    bool is_solved() const;
    // The rings take no more clicks, and `complete_level` follows 1.0 s later, counted from when
    // the level is shown when `after_show`.
    void lock_and_complete(bool after_show);

    std::shared_ptr<user_interface::BaseControl> plane;
    std::map<std::string, std::shared_ptr<base_game::CircleControl>> circles;  // by the ring's name
};

}  // namespace orv::ho_game
