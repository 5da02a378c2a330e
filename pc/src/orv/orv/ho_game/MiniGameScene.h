#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace orv::base_game {
class LayeredControls;
class MaskedControl;
}  // namespace orv::base_game
namespace orv::user_interface {
class BaseControl;
class UserInterfaceContext;
}  // namespace orv::user_interface

namespace orv::ho_game {

// Scene building that the stand-alone mini-games share: each lays its layer files into a plane of
// its own under the level's scene control and reads its saved lists the same way.

// A new control "background plane" appended to `scene` (the level's screen-sized scene control).
std::shared_ptr<user_interface::BaseControl> add_scene_plane(user_interface::BaseControl& scene);

// Builds the layer file `name` into `plane`; when `take_size` is set the plane takes the layer's
// authored size. Raises Exception naming the layer file when the data has none.
std::shared_ptr<base_game::LayeredControls> build_scene_layer(user_interface::UserInterfaceContext* context,
                                                        user_interface::BaseControl& plane, const std::string& name,
                                                        bool take_size);

// The control named exactly `name` of a layer file whose play cannot go on without it; raises
// Exception naming the layer file and the control when it is missing.
std::shared_ptr<base_game::MaskedControl> required_control(const base_game::LayeredControls& layer,
                                                           const std::string& layer_name, const std::string& name);

// The count a saved list keeps in its value: the text's leading decimal digits, 0 when it starts
// with none; a count too large for the saved lists (above 100000) reads as 0, so a damaged tree
// cannot keep the loader busy.
int32_t read_count(const std::string& text);

}  // namespace orv::ho_game
