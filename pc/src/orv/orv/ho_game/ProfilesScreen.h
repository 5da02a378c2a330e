#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace orv::user_interface {
class BaseControl;
class TrueTypeTextControl;
}  // namespace orv::user_interface

namespace orv::ho_game {

// One of the five slots of the profiles screen.
struct ProfileCell {
    std::shared_ptr<user_interface::BaseControl> profile_cell;  // "profile_cell": the name and "delete"
    std::shared_ptr<user_interface::BaseControl> empty_cell;    // "empty_profile_cell", takes no clicks
    std::shared_ptr<user_interface::TrueTypeTextControl> name_text;      // always shown
    std::shared_ptr<user_interface::TrueTypeTextControl> lit_name_text;  // over it, lit while hovered
};

// The profiles screen, pushed with a fade over the main menu: the players of the profiles list,
// the current one first, in five slots at (283, 267 + 48 i). A click on a name makes that player
// current and closes the screen, the only way off it; "delete" asks "delete_profile_dialog"
// first; "create" opens the new-profile screen while fewer than five names exist. Escape does
// nothing here. The slots are refreshed each time the screen starts to appear.
class ProfilesScreen : public base_game::BaseScreenControl {
    ORV_TYPE_ID_DECLARE()

public:
    // Control "Profiles" without cells; `on_enter` builds them. The caller sizes it.
    explicit ProfilesScreen(user_interface::UserInterfaceContext* context);
    ~ProfilesScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // Builds the backdrop, the layer "profiles" and the five slots.
    void on_enter(base_game::BaseScreensManager* manager) override;
    void on_activate() override;

    // Shows the profile cell of each slot that has a name, with that name, and the empty cell of
    // every other slot.
    void refresh_cells();

    // Button sound, makes the player of slot `slot` current, saves, closes the screen.
    void on_profile_clicked(std::size_t slot);
    // Button sound, then asks "delete_profile_dialog" about slot `slot`.
    void on_delete_clicked(std::size_t slot);
    // On yes (1): removes the name (its file stays, for a later player of that name), saves and
    // refreshes; with no name left, the new-profile screen follows once this screen is back.
    void on_delete_answer(std::size_t slot, int answer);
    void on_create_clicked();
    // The new-profile screen, cancellable while a name exists; nothing at five names or more.
    void open_create_profile_screen();

    const std::vector<ProfileCell>& cells() const { return m_cells; }

private:
    std::vector<ProfileCell> m_cells;
};

}  // namespace orv::ho_game
