/*
 * Builds the playing surface of a mini-game from layer files and writes and reads its saved name
 * lists. A plane is appended to the level's scene control, layers are built into it, and single
 * controls are then looked up by exact name or wrapped in a draggable carrier. A missing layer
 * file or required control raises Exception, so callers need no null check on those results. The
 * two list functions agree on one shape in the parameter tree: the count as the list's value, then
 * one leaf per name.
 */
#include "orv/ho_game/MiniGameScene.h"

#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/ParameterScope.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/ho_game/SimpleItem.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/BaseControl.h"

namespace orv::ho_game {

namespace {

constexpr int64_t k_largest_count = 100000;

}  // namespace

void set_up_without_hints(SimpleGameLevelScreen& level, const std::string& help_layer) {
    level.create_help_panel(help_layer, 0);
    level.set_hint_enabled(false);
    level.set_hint_button_enabled(false);
}

std::shared_ptr<user_interface::BaseControl> add_scene_plane(user_interface::BaseControl& scene) {
    auto plane = std::make_shared<user_interface::BaseControl>("background plane", scene.context());
    scene.add_child(plane);
    return plane;
}

std::shared_ptr<user_interface::BaseControl> add_plane_on_leather(SimpleGameLevelScreen& level) {
    auto plane = add_scene_plane(*level.background_plane);
    const auto desk = build_scene_layer(level.context(), *plane, "leather_back", true);
    // `desk` goes at the end of this function, while the controls stay in the plane as its
    // children. Disabled, they take no clicks meant for the pieces.
    for (const auto& control : desk->controls)
        control->disable();
    return plane;
}

std::shared_ptr<base_game::LayeredControls> build_scene_layer(user_interface::UserInterfaceContext* context,
                                                              user_interface::BaseControl& plane,
                                                              const std::string& name, bool take_size) {
    const auto desc = base_game::get_level_desc(name);
    if (!desc)
        throw Exception(MessageFormat("the layer file \"" + name + "\" is missing"));
    auto layer = std::make_shared<base_game::LayeredControls>(context, &plane, desc);
    // Without `take_size` the plane keeps the size it has, so a further layer can be added without
    // resizing it.
    if (take_size)
        plane.set_size(static_cast<float>(layer->original_width), static_cast<float>(layer->original_height));
    return layer;
}

std::shared_ptr<base_game::MaskedControl> required_control(const base_game::LayeredControls& layer,
                                                           const std::string& layer_name,
                                                           const std::string& name) {
    auto control = layer.find_control(name);
    if (!control)
        throw Exception(MessageFormat("the layer file \"{0}\" has no control \"{1}\"", layer_name, name));
    return control;
}

std::pair<std::shared_ptr<base_game::DraggingControl>, user_interface::BaseControl*> carry_in_plane(
    user_interface::BaseControl& plane, const std::shared_ptr<user_interface::BaseControl>& control,
    const std::string& name) {
    auto carrier = std::make_shared<base_game::DraggingControl>(control->context(), name);
    carrier->set_position(control->local_transform().e41, control->local_transform().e42);
    carrier->set_size(control->width(), control->height());
    // Read while the control is still a child of the plane, since the removal below loses its
    // place. For children A, B, C and control B the anchor is A; the carrier is first appended
    // after C, then moved to give A, carrier, C.
    user_interface::BaseControl* anchor = plane.previous_child(control.get()).get();
    control->remove_from_parent();
    // The carrier already holds the offset. A control left at (40, 30) inside a carrier at (40,
    // 30) would show at (80, 60).
    control->set_position(0, 0);
    carrier->add_child(control);
    plane.add_child(carrier);
    plane.move_child_after(anchor, carrier.get());
    return {carrier, anchor};
}

void count_hidden_entry(SimpleGameLevelScreen& level, const std::string& name) {
    auto item = level.items_panel->find_item(name);
    if (!item) {
        auto made = std::make_shared<SimpleItem>(level.context(), name);
        // Applies to a newly made entry only; one found in the panel keeps its visibility.
        made->m_visible = false;
        level.items_panel->add_item(made);
        item = made;
    }
    ++item->count;
    item->add_scene_control(nullptr);
    item->update_caption();
    level.items_panel->update_count();
}

int32_t read_count(const std::string& text) {
    int64_t count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        count = count * 10 + (c - '0');
        // Tested after each digit, so the running value never passes 1000009 and cannot overflow.
        // "100000" is kept, "100001" gives 0, "12x" gives 12 and "-5" gives 0.
        if (count > k_largest_count)
            return 0;
    }
    return static_cast<int32_t>(count);
}

void add_name_list(const std::shared_ptr<base_game::Parameter>& root, const std::string& list,
                   const std::string& item, const std::vector<std::string>& names) {
    base_game::ParameterStack stack(root);
    stack.push_int(list, static_cast<int32_t>(names.size()));
    for (const std::string& name : names)
        stack.add_string(item, name);
    stack.pop();
}

std::vector<std::string> read_name_list(const std::shared_ptr<base_game::Parameter>& root,
                                        const std::string& list) {
    base_game::ParameterStack stack(root);
    const base_game::ParameterScope scope(stack, list);
    const int32_t count = read_count(scope.value());
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i)
        names.push_back(stack.read_string_at(static_cast<std::size_t>(i)));
    return names;
}

}  // namespace orv::ho_game
