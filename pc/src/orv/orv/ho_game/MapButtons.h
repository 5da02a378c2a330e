#pragma once

namespace orv::base_game {
class LayeredControls;
}

namespace orv::ho_game {

// The layer steps of the screens on which only "-n" names are buttons (the chapter maps and the
// journal): a "-b" name there is a plain control like any other, and "<w> -n" is lit by "<w> -r".
// Main thread, or the loader thread before the layer's screen enters the tree.

// Disables every control whose name has no "-n": decorations, highlights and "-b" names alike.
void disable_all_but_n_buttons(const base_game::LayeredControls& layer);

// Gives every "-n" control whose partner (its name up to the first "-n", then "-r") exists the
// hover animation "new_main_menu_on_mouse_over" on that partner.
void wire_n_button_highlights(const base_game::LayeredControls& layer);

}  // namespace orv::ho_game
