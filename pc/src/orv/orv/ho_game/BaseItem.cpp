/*
 * Shared behaviour of the entries in the items panel: the caption, the black text on a background
 * control, and one animation played in parts between named markers. After a find, an entry with
 * some left runs to "change", swaps its caption there and runs backwards to "did_appear"; an entry
 * with none left runs "disappear" and then calls on_removed. These parts share
 * m_animation_instance and dereference it unchecked, so add_stroke_and_entry_animation must come
 * before them.
 */
#include "orv/ho_game/BaseItem.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/Dictionary.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <boost/bind/bind.hpp>

namespace orv::ho_game {

namespace {

using user_interface::BaseControl;

constexpr float k_found_delay = 0.5f;  // seconds before a find shows on the entry

}  // namespace

ORV_TYPE_ID_DEFINE(BaseItem)

std::shared_ptr<base_game::Animation> entry_animation(const std::string& name) {
    // A missing animation throws here, so callers can use the result without a null check.
    std::shared_ptr<base_game::Animation> animation = base_game::get_animation(name);
    if (!animation)
        throw Exception(MessageFormat("the {0} needs the animation \"{1}\"", "items panel", name));
    return animation;
}

float marker_start(const base_game::Animation& animation, const std::string& name) {
    return animation.has_marker(name) ? animation.marker_time(name) : 0.0f;
}

// Without the marker the end is -1, the same end_time play_found_part sets for the closing part,
// which has no end marker.
float marker_end(const base_game::Animation& animation, const std::string& name) {
    return animation.has_marker(name) ? animation.marker_time(name) : -1.0f;
}

BaseItem::BaseItem(const std::string& item_name, user_interface::UserInterfaceContext* context,
                   const std::string& tool_name)
    : AnimatedControl(context, item_name), item_name(item_name), tool_name(tool_name) {}

BaseItem::~BaseItem() = default;

// The tool counts too: one item name with two different tools makes two distinct entries.
bool BaseItem::is_same_item(const BaseItem& other) const {
    return item_name == other.item_name && tool_name == other.tool_name;
}

void BaseItem::appear() {}

void BaseItem::add_scene_control(BaseControl*) {}

// Here the caption changes at once; play_found_part leaves that to on_change_reached, midway
// through the animation.
void BaseItem::on_found(BaseControl*) {
    update_caption();
}

void BaseItem::notify_removed() {
    if (on_removed)
        on_removed();
}

std::shared_ptr<BaseControl> BaseItem::add_background() {
    auto background = std::make_shared<BaseControl>("background", context());
    add_child(background);
    return background;
}

std::shared_ptr<user_interface::TrueTypeTextControl> BaseItem::add_text(BaseControl& background, uint8_t alignment,
                                                                       float x, float y) {
    auto text = std::make_shared<user_interface::TrueTypeTextControl>(context(), item_name, "courier", 18,
                                                                      render_system::font_flag_bold);
    text->m_text_alignment = alignment;
    text->m_colour = {0, 0, 0, 1};
    text->update_world_colours();
    text->set_position_rounded(x, y);
    background.add_child(text);
    return text;
}

// The number shows only from two up: a count of 3 gives "3 " and the dictionary text for 3, while
// 1 and 0 both give the text for 1 alone.
std::wstring BaseItem::caption_text() const {
    if (count <= 1)
        return base_game::dictionary_text(item_name, 1);
    return std::to_wstring(count) + L" " + base_game::dictionary_text(item_name, count);
}

void BaseItem::follow_background(float dt, const BaseControl& background) {
    AnimatedControl::on_update(dt);
    // Taken after the base update, so the entry has the size its background has by then.
    set_size(background.width(), background.height());
}

void BaseItem::add_stroke_and_entry_animation(const std::shared_ptr<BaseControl>& background) {
    auto stroke_plane = std::make_shared<BaseControl>("stroke_plane", context());
    stroke_plane->disable();
    background->add_child(stroke_plane);
    const base_game::LayeredControls stroke_art(context(), stroke_plane.get(), base_game::get_level_desc("stroke"));

    auto instance = std::make_shared<base_game::AnimationInstance>(entry_animation("HOItem"));
    instance->bind("text_control", background);
    instance->bind("stroke", stroke_plane);
    instance->on_finished = boost::bind(&BaseItem::notify_removed, this);
    instance->channels = base_game::ch_size | base_game::ch_colours;
    instance->apply_at(-1.0f);
    m_animation_instance = instance;
}

void BaseItem::play_appear_part() {
    base_game::AnimationInstance& instance = *m_animation_instance;
    instance.reverse = false;
    instance.end_time = marker_end(*instance.animation, "did_appear");
    instance.playing = true;
}

// Reads count as what is still left, so it must be lowered before this call: going from 2 to 1
// plays the change, from 1 to 0 the disappearance.
void BaseItem::play_found_part() {
    base_game::AnimationInstance& instance = *m_animation_instance;
    const base_game::Animation& animation = *instance.animation;
    instance.delay = k_found_delay;
    instance.reverse = false;
    if (count > 0) {
        // Setting the time restarts the part from its marker, even if an earlier find is still
        // playing.
        instance.time = marker_start(animation, "did_appear");
        instance.end_time = marker_end(animation, "change");
        instance.on_finished = boost::bind(&BaseItem::on_change_reached, this);
    } else {
        instance.time = marker_start(animation, "disappear");
        instance.end_time = -1.0f;
        instance.on_finished = boost::bind(&BaseItem::notify_removed, this);
    }
    instance.playing = true;
}

void BaseItem::on_change_reached() {
    update_caption();
    base_game::AnimationInstance& instance = *m_animation_instance;
    instance.reverse = true;
    // Cleared so that the end of the way back does not call this method again and start another
    // round.
    instance.on_finished.clear();
    instance.end_time = marker_end(*instance.animation, "did_appear");
    instance.playing = true;
}

}  // namespace orv::ho_game
