/*
 * Prepares a built layer by the marks in its control names: one pass disables what is not a
 * button, the other pairs buttons with their highlights. Neither keeps any state.
 */
#include "orv/ho_game/MapButtons.h"

#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"

#include <string>

namespace orv::ho_game {

void disable_all_but_n_buttons(const base_game::LayeredControls& layer) {
    for (const auto& control : layer.controls)
        if (control->m_name.find("-n") == std::string::npos)
            control->disable();
}

void wire_n_button_highlights(const base_game::LayeredControls& layer) {
    for (const auto& control : layer.controls) {
        const std::size_t mark = control->m_name.find("-n");
        if (mark == std::string::npos)
            continue;
        // The cut keeps the space before the mark: "map -n" gives "map " and so "map -r". A button
        // without a partner gets no hover animation.
        if (const auto highlight = layer.find_control(control->m_name.substr(0, mark) + "-r"))
            base_game::add_button_hover(*control, highlight, "new_main_menu_on_mouse_over");
    }
}

}  // namespace orv::ho_game
