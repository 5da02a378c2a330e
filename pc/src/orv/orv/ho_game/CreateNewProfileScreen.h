#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/user_interface/EditBoxTextValidator.h"

#include <functional>
#include <memory>
#include <string>

namespace orv::render_system {
class TrueTypeFont;
}
namespace orv::user_interface {
class EditControl;
class TrueTypeTextControl;
}

namespace orv::ho_game {

// Keeps a player's name to 8 UTF-16 code units while it is typed, blanks included, and, given
// the font names are drawn with, to the characters that font has: a name is shown on the menu's
// plaque and in the players' slots, and a character without a glyph would be drawn as nothing.
class PlayerNameValidator : public user_interface::EditBoxTextValidator {
public:
    explicit PlayerNameValidator(std::shared_ptr<const render_system::TrueTypeFont> font = nullptr);

    bool accept(const std::wstring& new_text) override;

    // Called after each change is judged: true when it was refused for a character the font
    // cannot draw.
    std::function<void(bool undrawable)> m_on_judged;

private:
    std::shared_ptr<const render_system::TrueTypeFont> m_font;
};

// Asks for a new player's name and makes that player current: the layer "enter_name" over a
// dimmed backdrop, an "ok" button and a name field that has the keyboard focus from the start.
// A character the names' font cannot draw is refused, and a line under the field says why.
// Pushed with a fade by the main menu (no players yet: not cancellable) and by the profiles
// screen. Escape closes it only when it may be cancelled, and only while it is enabled.
class CreateNewProfileScreen : public base_game::BaseScreenControl {
    ORV_TYPE_ID_DECLARE()

public:
    // Control "Create New Profile" without children; `on_enter` builds it. The caller sizes it.
    CreateNewProfileScreen(user_interface::UserInterfaceContext* context, bool can_cancel);
    ~CreateNewProfileScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void on_command(const user_interface::Message& message) override;
    void on_enter(base_game::BaseScreensManager* manager) override;

    // The ok button and Enter in the field: the typed name without leading and trailing blanks
    // (tab, line feed, vertical tab, form feed, carriage return, space; nothing else) becomes the
    // new current player, saved, and the screen closes. An empty name does nothing; a name
    // already in the list (case counts) opens "same_profile_dialog" and keeps the text.
    void on_ok();

    const std::shared_ptr<user_interface::EditControl>& name_edit() const { return m_name_edit; }
    // The line that says why a character was refused; shown only after such a refusal.
    const std::shared_ptr<user_interface::TrueTypeTextControl>& refusal_text() const { return m_refusal_text; }
    bool can_cancel() const { return m_can_cancel; }

private:
    std::shared_ptr<user_interface::EditControl> m_name_edit;
    std::shared_ptr<user_interface::TrueTypeTextControl> m_refusal_text;
    bool m_can_cancel;
};

}  // namespace orv::ho_game
