#pragma once
#include <memory>
#include <string>

namespace orv::base_game {
class BaseScreenControl;
class LayeredControls;
class MaskedControl;
}  // namespace orv::base_game

namespace orv::ho_game {

// How the menu screens build their look from a layer file. The control names carry the roles:
//   "<w> -b"  a button's hit area; its highlight is the control "<w>" (the blank before "-b" cut)
//   "<w> -n"  a button's hit area; its highlight is "<w> -r" (the name with "-n" made "-r")
//   anything else is a decoration.
// A highlight shows the hover animation "main_menu_on_mouse_over" ("-b") or
// "new_main_menu_on_mouse_over" ("-n") through its track "control", colours only. Main thread.

// Adds the dimmed backdrop "background", the size of `screen`, as the screen's next child; called
// before the layer is built, so it lies under everything else.
void add_back_shade(base_game::BaseScreenControl& screen);

// Disables every control whose name has neither "-b" nor "-n", so clicks pass through the
// decorations (and the "-r" highlights) to what lies beneath.
void disable_plain_controls(const base_game::LayeredControls& layer);

// Gives every hit area with a partner in `layer` its highlight: the highlight's own instance of
// the hover animation, posed at its start, and enter and leave callbacks on the hit area that
// play it forward and back (base_game::on_button_enter and on_button_leave, as in the dialogs). A "-b" highlight is disabled here; a hit area without partner gets
// nothing. Raises Exception when a needed hover animation is missing from the data.
void wire_button_highlights(const base_game::LayeredControls& layer);

// The layer steps of a menu screen, in order: the backdrop, the layer file `layer_file` as the
// screen's next children, its decorations disabled and its highlights wired. Raises Exception
// when the layer file or a hover animation is missing.
std::shared_ptr<base_game::LayeredControls> add_menu_layer(base_game::BaseScreenControl& screen,
                                                           const std::string& layer_file);

// The button of base name `name`: "<name> -b", else "<name> -n", else empty.
std::shared_ptr<base_game::MaskedControl> find_button(const base_game::LayeredControls& layer,
                                                      const std::string& name);

}  // namespace orv::ho_game
