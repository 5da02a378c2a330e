/*
 * Declares a differences level that adds no state of its own: it overrides the type id and the
 * scene build and leaves the other behaviour to its base class.
 */
#pragma once
#include "orv/ho_game/BaseDifferencesLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

namespace orv::ho_game {

// The fountain: the pictures lie 404 pixels apart.
class FontainDifferencesLevelScreen : public BaseDifferencesLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    FontainDifferencesLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                  GameScreen* game_screen);
    ~FontainDifferencesLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
};

}  // namespace orv::ho_game
