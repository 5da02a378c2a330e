/*
 * Turns the layers of a layer file into masked controls and later clones some of them for
 * animation tracks that need their own copy. The constructor fills `controls` in file order, and
 * the copies are appended behind. Everything else works by name lookup in that list, so names link
 * layers, tracks and copies. `add_track_copies` starts from the top-level tracks and
 * `copy_children` follows each one down, both using `copied_control` to find the original and
 * `add_copy` to clone it.
 */
#include "orv/base_game/LayeredControls.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/TextureResourceContext.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::base_game {

using user_interface::BaseControl;

LayeredControls::LayeredControls(user_interface::UserInterfaceContext* context, BaseControl* parent,
                                 const std::shared_ptr<LevelDesc>& level_desc) {
    if (!level_desc)
        throw Exception(MessageFormat("layered controls need a layer file"));
    const uint8_t device_index = user_interface::render_context_of(context, "layered control").device().m_index;
    original_width = level_desc->m_original_width;
    original_height = level_desc->m_original_height;
    for (const LevelDescItem& item : level_desc->m_items) {
        // The texture origin is passed as zero and just the extent of the texture box counts: x
        // from 10 to 74 gives a width of 64. The size on screen is set separately below from
        // m_bounds.
        auto control = std::make_shared<MaskedControl>(
            context, get_selection_mask(item.m_mask_resource.name()), BaseControl::Point{0, 0},
            BaseControl::Point{static_cast<float>(item.m_texture_bounds.max.x - item.m_texture_bounds.min.x),
                               static_cast<float>(item.m_texture_bounds.max.y - item.m_texture_bounds.min.y)},
            graphics::get_texture(item.m_texture_resource.name(), device_index), item.m_name);
        // Opacity becomes the alpha of a white tint: 51 of 255 gives 0.2.
        control->m_colour = {1, 1, 1, static_cast<float>(static_cast<double>(item.m_opacity) / 255.0)};
        control->update_world_colours();
        control->m_visible = !item.m_hidden;
        control->set_position(static_cast<float>(item.m_bounds.min.x), static_cast<float>(item.m_bounds.min.y));
        // Whole numbers already: set_size's rounding keeps them as they are.
        control->set_size(static_cast<float>(item.m_bounds.max.x - item.m_bounds.min.x),
                          static_cast<float>(item.m_bounds.max.y - item.m_bounds.min.y));
        if (parent)
            parent->add_child(control);
        controls.push_back(std::move(control));
    }
}

LayeredControls::~LayeredControls() = default;

std::shared_ptr<MaskedControl> LayeredControls::find_control(const std::string& name) const {
    for (const auto& control : controls)
        if (control->m_name == name)
            return control;
    return nullptr;
}

// Originals stand before copies in the list, so "head" finds the layer "head" before its copy
// "head$2". An empty `text` matches the first control.
std::shared_ptr<MaskedControl> LayeredControls::find_control_containing(const std::string& text) const {
    for (const auto& control : controls)
        if (control->m_name.find(text) != std::string::npos)
            return control;
    return nullptr;
}

void LayeredControls::add_track_copies(const std::shared_ptr<Animation>& animation) {
    if (!animation)
        return;
    for (const Animation::TrackPtr& track : animation->m_tracks) {
        const std::string& name = track->m_name;
        // A track whose control exists, be it a layer or an earlier copy, is skipped together with
        // its children. This is what keeps a repeated call from cloning twice.
        if (find_control(name))
            continue;
        if (name.find('$') == std::string::npos)
            continue;
        add_copy(copied_control(name), name);
        copy_children(*track, name);
    }
}

std::string LayeredControls::copied_control(const std::string& track_name) const {
    // A layer name may hold "$" itself ("$bubble" for "$bubble$1"): the original is the first
    // prefix before a "$" that names a control, else the part before the first "$".
    const std::size_t first = track_name.find('$');
    // A "$" at position 0 is passed over because its prefix would be empty. For "$bubble$1" the
    // next mark is at 7, which gives "$bubble".
    for (std::size_t mark = first; mark != std::string::npos; mark = track_name.find('$', mark + 1))
        if (mark > 0 && find_control(track_name.substr(0, mark)))
            return track_name.substr(0, mark);
    // When the part before the first "$" is not empty, the loop has already failed to find it, so
    // `add_copy` returns empty for it.
    return first == std::string::npos ? std::string() : track_name.substr(0, first);
}

// The copy is renamed before it joins the parent and the list, so lookups by the old name still
// reach the original. Without a parent it is held by the list alone.
std::shared_ptr<MaskedControl> LayeredControls::add_copy(const std::string& name, const std::string& copy_name) {
    const std::shared_ptr<MaskedControl> original = find_control(name);
    if (!original)
        return nullptr;
    auto copy = std::dynamic_pointer_cast<MaskedControl>(original->clone());
    copy->m_name = copy_name;
    if (BaseControl* parent = original->parent())
        parent->add_child(copy);
    controls.push_back(copy);
    return copy;
}

// Under "head$2" a child "eye" becomes "eye-head$2", cloned from "eye-head", and its child "lid"
// becomes "lid-eye-head$2". A child with no original ends its branch, and an unnamed modifier is
// skipped with its children.
void LayeredControls::copy_children(const HierarchyAnimationTrack& track, const std::string& copy_name) {
    for (const auto& [child, offset] : track.children()) {
        if (child->m_name.empty())
            continue;
        const std::string full = child->m_name + "-" + copy_name;
        if (add_copy(copied_control(full), full))
            copy_children(*child, full);
    }
}

}  // namespace orv::base_game
