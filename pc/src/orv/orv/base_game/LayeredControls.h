#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface {
class BaseControl;
class UserInterfaceContext;
}  // namespace orv::user_interface

namespace orv::base_game {

class Animation;
class HierarchyAnimationTrack;
class LevelDesc;
class MaskedControl;

// The controls of a layer file: one MaskedControl per layer, placed, sized, tinted and shown as
// the file says, appended under a parent in drawing order, and kept in a list that screens search
// by name. The list shares the controls with their parent; dropping it leaves them in the tree.
//
// In a layer file a child layer is named by its own name, "-" and its parent layer's name ("eye"
// under "head" is "eye-head"). An animation track named by a layer's name, "$" and a suffix
// animates a copy of that layer ("head$2"; its child's copy is "eye-head$2").
class LayeredControls {
public:
    // Builds the controls of `level_desc` in file order, each added to `parent` when there is
    // one. Textures are fetched on the device of the context's render context and masks by name;
    // a layer without a mask hits by its box, one without a texture draws nothing. Raises
    // Exception without a layer file.
    LayeredControls(user_interface::UserInterfaceContext* context, user_interface::BaseControl* parent,
                    const std::shared_ptr<LevelDesc>& level_desc);
    virtual ~LayeredControls();

    // The first control named exactly `name`; empty when there is none.
    std::shared_ptr<MaskedControl> find_control(const std::string& name) const;
    // The first control whose name contains `text`; empty when there is none.
    std::shared_ptr<MaskedControl> find_control_containing(const std::string& text) const;
    // Makes the copies the tracks of `animation` ask for, before the animation is bound: a
    // top-level track "B$suffix" without a control of its own name gets a clone of control B
    // (when there is one) under B's parent, and each child track C the clone "C-B$suffix" of
    // control "C-B", down the track tree. Running it again adds nothing.
    void add_track_copies(const std::shared_ptr<Animation>& animation);
    // The control a copy track "B$suffix" copies: the first prefix B before a "$" that names a
    // control ("$bubble" for "$bubble$1"), else the part before the first "$".
    std::string copied_control(const std::string& track_name) const;

    std::vector<std::shared_ptr<MaskedControl>> controls;  // file order, then the copies
    int32_t original_width = 0;                            // the authored scene size, pixels
    int32_t original_height = 0;

private:
    // Clones the control named `name` under the name `copy_name`, beside the original; empty when
    // no control has that name.
    std::shared_ptr<MaskedControl> add_copy(const std::string& name, const std::string& copy_name);
    // The copies for the child tracks of `track`, whose own copy is named `copy_name`.
    void copy_children(const HierarchyAnimationTrack& track, const std::string& copy_name);
};

}  // namespace orv::base_game
