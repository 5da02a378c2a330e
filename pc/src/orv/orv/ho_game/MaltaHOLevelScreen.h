#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>
#include <string>

namespace orv::ho_game {

// The Maltese house ("final_level_malta"): a chain of a letter, a flag, the opened letter and the
// back of a safe moves one step on each of three tickets ("flag", "letter opener", "safe"); the
// letter opener also brings up the ticket that lies in the opened letter. The chain takes its
// first pose only once the tickets lie on its controls, so they ride along with it.
class MaltaHOLevelScreen : public BaseHOLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    MaltaHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                       GameScreen* game_screen);
    ~MaltaHOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // Played on to the chain's "flag" in play, shown there at once on restore.
    void on_flag(bool restore);
    // The chain to its "safe" as `on_flag` does, then, in play and on restore alike, the ticket on
    // the opened letter shows and plays its animation.
    void on_letter_opener(bool restore);
    // The last step plays the chain to its end; a restore shows its "default_end".
    void on_safe(bool restore);

    std::shared_ptr<user_interface::BaseControl> plane;  // the layers' "background plane"
};

}  // namespace orv::ho_game
