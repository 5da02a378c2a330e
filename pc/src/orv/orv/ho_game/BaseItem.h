#pragma once
#include "orv/base_game/AnimatedControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace orv::base_game {
class Animation;
}
namespace orv::user_interface {
class TrueTypeTextControl;
}

namespace orv::ho_game {

// Pixels added around the scene controls of an entry once it is shown, so they are easier to hit.
inline constexpr int32_t k_shown_hit_margin = 5;

// One row of the items panel: the picture and caption of one kind of thing to find and the
// number of its instances still to find. The entry's control name is the item name.
//
// The contract between a level, the panel and an entry:
// 1. The level creates the entry and hands it to `ItemsContainer::add_item`, which places it and,
//    when it lands inside the shown window, sets `shown` and calls `appear`.
// 2. For every instance it registers, the level raises `count`, calls `add_scene_control` (with
//    null when the instance has no control), `update_caption` and `ItemsContainer::update_count`.
// 3. A find goes through `ItemsContainer::item_found`, which lowers `count` and calls `on_found`;
//    at 0 the panel sets `on_removed`, which the entry calls (`notify_removed`) once its leaving
//    animation has ended.
class BaseItem : public base_game::AnimatedControl {
    ORV_TYPE_ID_DECLARE()

public:
    BaseItem(const std::string& item_name, user_interface::UserInterfaceContext* context,
             const std::string& tool_name);
    ~BaseItem() override;

    int32_t type_id() const override { return static_type_id(); }

    // The panel refuses a second entry for which this is true: same item and same tool name.
    virtual bool is_same_item(const BaseItem& other) const;
    // Shows the present `count`. Called by the level after each change of the count.
    virtual void update_caption() = 0;
    // Called once by the panel, right after it set `shown`, when the entry enters the window.
    virtual void appear();
    // Links an instance of the item in the scene; `control` may be null.
    virtual void add_scene_control(user_interface::BaseControl* control);
    // One instance was found (`count` is already lowered); `found` may be null.
    virtual void on_found(user_interface::BaseControl* found);

    // Calls `on_removed` when it is set. Bound as the end callback of the leaving animation.
    void notify_removed();

    std::string item_name;  // the dictionary key of the caption
    uint32_t count = 0;     // instances still to find
    std::string tool_name;  // only compared by is_same_item
    boost::function<void()> on_removed;
    bool shown = false;  // set by the panel just before `appear`

protected:
    // A new control "background" as the entry's last child: it holds the row's artwork.
    std::shared_ptr<user_interface::BaseControl> add_background();
    // A caption or number of a row: "courier" 18 in opaque black, aligned in its box as
    // `alignment` says, named after the item, at (`x`, `y`) and added under `background`.
    std::shared_ptr<user_interface::TrueTypeTextControl> add_text(user_interface::BaseControl& background,
                                                                  uint8_t alignment, float x, float y);
    // The text for `count`: the word form for one alone at 0 and 1, else the number, a space and
    // the word form for that number.
    std::wstring caption_text() const;
    // Advances the entry animation, then takes the size of `background`, which the animation
    // sizes.
    void follow_background(float dt, const user_interface::BaseControl& background);

    // The strike-through and the entry animation "HOItem" that simple and hidden-object entries
    // share: a disabled "stroke_plane" under `background` holding the layer file "stroke", and an
    // instance driving the size and colours of `background` ("text_control") and of the plane
    // ("stroke"), shown at its first frame, ending in `notify_removed`.
    void add_stroke_and_entry_animation(const std::shared_ptr<user_interface::BaseControl>& background);
    // The appear part: forward from the present time to "did_appear".
    void play_appear_part();
    // After half a second: with instances left, "did_appear" to "change" and back with the new
    // caption (`on_change_reached`); at 0, "disappear" to the end and then `notify_removed`.
    // A later find restarts the part and replaces the callback of an earlier one.
    void play_found_part();
    // Shows the lowered count, then plays back from "change" to "did_appear".
    void on_change_reached();
};

// The animation `name`, or Exception naming it when the data has none: an entry cannot be shown
// without its artwork's animation.
std::shared_ptr<base_game::Animation> entry_animation(const std::string& name);
// The time of the marker `name` where a part of an animation starts: 0 without the marker.
float marker_start(const base_game::Animation& animation, const std::string& name);
// The time of the marker `name` where a part ends: -1 (the animation's end) without the marker.
float marker_end(const base_game::Animation& animation, const std::string& name);

}  // namespace orv::ho_game
