#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::ho_game {

// The castle at night ("level_13"): after its items, a stage of the numbered plates, then three
// tickets whose checks play the castle's chain: the golden chain falls and the lights go out, the
// flashlight lights the hall again, the golden shield pushes the wall aside. Free play asks for
// 40 items and hides the tickets.
class Castle1HOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    Castle1HOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                         GameScreen* game_screen);
    ~Castle1HOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;

    // The castle's ambient sources, which the armoury shares: the fireplace, the telephone, the
    // bell, the radio and the noises of the house.
    static std::vector<SoundSourceSetup> castle_sound_sources();

    // The ticket handlers. In play (`restore` false) each plays its animations on to their ends;
    // on restore each shows their "default_end" pose at once.

    // "chain", then "lighter0", which starts a second later.
    void on_golden_chain(bool restore);
    // "lighter1". The flashlight's light is its own from now on: "lighter0" lets go of it first.
    void on_flashlight(bool restore);
    // "shield".
    void on_golden_shield(bool restore);

    std::shared_ptr<user_interface::BaseControl> plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
