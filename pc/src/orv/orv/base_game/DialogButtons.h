#pragma once
#include <boost/function.hpp>

#include <memory>
#include <string>

namespace orv::user_interface {
class BaseButtonControl;
}

namespace orv::base_game {

class AnimatedControl;
class BaseScreenControl;
class LayeredControls;
class MaskedControl;

// What the dialog screens share: the shade and layer controls they are built from, the artists'
// naming of buttons and their highlights, and the answer sound.
//
// In a dialog's layer file a layer whose name contains "-b" or "-n" is a button. The highlight of
// "yes -b" is the layer "yes" (the name before the character that precedes "-b"); the highlight
// of "yes -n" is "yes -r". Every other layer is decoration.

// Appends to `screen` a plain control "background" with the dark shade, `width` x `height` pixels.
void add_back_shade(BaseScreenControl& screen, float width, float height);

// Appends to `dialog` a plain control "background" with the dark shade, `width` x `height`
// pixels, then the controls of the layer file `layer_file`, so they are drawn over the shade.
// Raises Exception when there is no such layer file.
std::shared_ptr<LayeredControls> add_dialog_layers(BaseScreenControl& dialog, const std::string& layer_file,
                                                   float width, float height);

// In list order: disables every layer that is not a button (highlights included, so they neither
// take the cursor nor hide the button under them) and gives each button whose highlight exists a
// hover: the highlight gets its own instance of "main_menu_on_mouse_over" ("-b" buttons) or
// "new_main_menu_on_mouse_over" ("-n" buttons), colours only, shown at time 0, and the button's
// enter and leave callbacks play it forward and back. Raises Exception when a needed animation
// does not exist.
void wire_dialog_buttons(const LayeredControls& layers);

// The highlight of a "-b" button ("yes -b" -> "yes") and of a "-n" button ("yes -n" -> "yes -r").
std::string b_highlight_name(const std::string& button);
std::string n_highlight_name(const std::string& button);
// Gives `highlight` its own instance of the animation `animation_name`, colours only, shown at
// time 0, and makes the button's enter and leave callbacks play it forward and back. Raises
// Exception when the animation does not exist.
void add_button_hover(user_interface::BaseButtonControl& button, const std::shared_ptr<AnimatedControl>& highlight,
                      const std::string& animation_name);

// The hover handlers: the highlight's instance plays from where it stands, forward to its end
// on enter and back to time 0 on leave.
void on_button_enter(AnimatedControl* highlight);
void on_button_leave(AnimatedControl* highlight);

// Makes `handler` the click callback of the layer named `first`, or of the layer named `second`
// when there is no `first`; a dialog without either simply lacks that answer.
void set_answer_button(const LayeredControls& layers, const std::string& first, const std::string& second,
                       boost::function<void()> handler);

// "button_0.ogg" at the sound-effects volume: every answer makes it.
void play_answer_sound();

}  // namespace orv::base_game
