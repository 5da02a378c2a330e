#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::base_game {
class DraggingControl;
class LayeredControls;
class MaskedControl;
class Parameter;
}  // namespace orv::base_game
namespace orv::user_interface {
class BaseControl;
class UserInterfaceContext;
}  // namespace orv::user_interface

namespace orv::ho_game {

class SimpleGameLevelScreen;

// Scene building that the stand-alone mini-games share: each lays its layer files into a plane of
// its own under the level's scene control and reads its saved lists the same way.

// The constructor's part of a game played without hints: the help panel of `help_layer` (no rows
// reserved in the items panel), hints off and the hint button hidden.
void set_up_without_hints(SimpleGameLevelScreen& level, const std::string& help_layer);

// A new control "background plane" appended to `scene` (the level's screen-sized scene control).
std::shared_ptr<user_interface::BaseControl> add_scene_plane(user_interface::BaseControl& scene);
// The same on `level`'s scene control, with the desk "leather_back" built into it (its controls
// disabled) and the plane sized to it.
std::shared_ptr<user_interface::BaseControl> add_plane_on_leather(SimpleGameLevelScreen& level);

// Builds the layer file `name` into `plane`; when `take_size` is set the plane takes the layer's
// authored size. Raises Exception naming the layer file when the data has none.
std::shared_ptr<base_game::LayeredControls> build_scene_layer(user_interface::UserInterfaceContext* context,
                                                              user_interface::BaseControl& plane,
                                                              const std::string& name, bool take_size);

// The control named exactly `name` of a layer file whose play cannot go on without it; raises
// Exception naming the layer file and the control when it is missing.
std::shared_ptr<base_game::MaskedControl> required_control(const base_game::LayeredControls& layer,
                                                           const std::string& layer_name,
                                                           const std::string& name);

// Moves `control` of `plane` into a new draggable carrier named `name`, which takes the control's
// position, size and place in the drawing order; the control lies at (0, 0) inside it. Returns
// the carrier and the child it follows in `plane` (null when it comes first).
std::pair<std::shared_ptr<base_game::DraggingControl>, user_interface::BaseControl*> carry_in_plane(
    user_interface::BaseControl& plane, const std::shared_ptr<user_interface::BaseControl>& control,
    const std::string& name);

// One more instance of the items panel's entry `name`, which is made, hidden, when the panel has
// none: the games that count their pieces in the panel without showing it.
void count_hidden_entry(SimpleGameLevelScreen& level, const std::string& name);

// The count a saved list keeps in its value: the text's leading decimal digits, 0 when it starts
// with none; a count too large for the saved lists (above 100000) reads as 0, so a damaged tree
// cannot keep the loader busy.
int32_t read_count(const std::string& text);

// A saved list of names under `root`: a child `list` holding the number of names, with one leaf
// `item` per name in order.
void add_name_list(const std::shared_ptr<base_game::Parameter>& root, const std::string& list,
                   const std::string& item, const std::vector<std::string>& names);
// The names of such a list: as many entries as its count says (`read_count`), an entry that is
// missing reading as empty text.
std::vector<std::string> read_name_list(const std::shared_ptr<base_game::Parameter>& root,
                                        const std::string& list);

}  // namespace orv::ho_game
