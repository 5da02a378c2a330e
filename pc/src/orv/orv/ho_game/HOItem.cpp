/*
 * Builds a list entry and keeps its caption's look in step with where the item's instances lie in
 * the view. The constructor makes the background, caption, optional gears and colour animation;
 * update_caption then lays them out for the current text. Instances are listed by
 * add_scene_control and removed by on_found. Each update tests those left against the view
 * rectangle and steers the colour animation by the best placed one.
 */
#include "orv/ho_game/HOItem.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <algorithm>

namespace orv::ho_game {

namespace {

using user_interface::BaseControl;

constexpr float k_tool_gap = 5.0f;  // pixels between the gears and the caption's text

}  // namespace

ORV_TYPE_ID_DEFINE(HOItem)

HOItem::HOItem(user_interface::UserInterfaceContext* context, const std::string& item_name,
               const std::string& tool_name, const Vector& view_position, const Vector& view_size)
    : BaseItem(item_name, context, tool_name), view_position(view_position), view_size(view_size) {
    background = add_background();
    // The caption has to exist before the two calls below, since both end in update_caption, which
    // uses it unchecked.
    caption = add_text(*background, align_centre_x | align_centre_y, -10, 0);
    // Every size update_caption picks from exists once the first entry is made, so no caption
    // change has to build a font.
    for (const int32_t size : {15, 16, 18})
        caption->set_font("courier", size);

    if (!tool_name.empty())
        add_tool_icon();
    create_visibility_indicator();
    add_stroke_and_entry_animation(background);
    caption->set_size(background->width(), background->height());
}

HOItem::~HOItem() = default;

// A text of 14 characters gets 18, 15 to 20 characters get 16, and 21 or more get 15. A size added
// here belongs in the constructor's list as well, or its font is first asked for during a caption
// change.
int32_t HOItem::fit_caption_font(std::size_t length) {
    if (length > 20)
        return 15;
    if (length >= 15)
        return 16;
    return 18;
}

void HOItem::add_tool_icon() {
    if (tool)
        return;
    tool = std::make_shared<BaseControl>("tool", context());
    background->add_child(tool);
    const base_game::LayeredControls gears(context(), tool.get(), base_game::get_level_desc("gears"));
    // Comes before update_caption, which places the gears by their width and height.
    tool->set_size(static_cast<float>(gears.original_width), static_cast<float>(gears.original_height));
    update_caption();
}

void HOItem::create_visibility_indicator() {
    if (visibility)
        return;
    visibility = std::make_shared<base_game::AnimatedControl>(context(), "visibility");
    background->add_child(visibility);
    auto instance = std::make_shared<base_game::AnimationInstance>(entry_animation("HOItemVisibility"));
    instance->bind("text", caption);
    // Limits the animation to the caption's colours, so it leaves the placing of the text alone.
    instance->channels = base_game::ch_colours;
    instance->apply_at(-1.0f);
    visibility->m_animation_instance = instance;
    update_caption();
}

void HOItem::update_caption() {
    const std::wstring text = caption_text();
    // The font is set before the text is measured below, because the width depends on the size
    // chosen.
    caption->set_font("courier", fit_caption_font(text.size()));
    caption->m_text = text;
    if (tool) {
        const float text_width = caption->m_font ? caption->m_font->text_width(text) : 0.0f;
        // The gears end k_tool_gap before the start of a centred text. With an entry 200 wide, a
        // text of 120 and gears of 30, the text starts at 40 and the gears stand at 40 - 30 - 5 =
        // 5.
        tool->set_position((width() - text_width) * 0.5f - tool->width() - k_tool_gap,
                           (height() - tool->height()) * 0.5f);
    }
    if (visibility)
        visibility->set_position(5, (height() - visibility->height()) * 0.5f);
}

void HOItem::add_scene_control(BaseControl* control) {
    if (!control)
        return;
    // The raw pointer is used on every update, so a control has to leave the list before it is
    // destroyed.
    scene_controls.push_back(control);
    if (shown)
        control->m_hit_margin = k_shown_hit_margin;
}

// Widens the instances listed so far; those added while the entry is shown are widened by
// add_scene_control.
void HOItem::appear() {
    for (BaseControl* control : scene_controls)
        control->m_hit_margin = k_shown_hit_margin;
    play_appear_part();
}

// A control that is not listed changes nothing in the list, but the find is still played.
void HOItem::on_found(BaseControl* found) {
    const auto place = std::find(scene_controls.begin(), scene_controls.end(), found);
    if (place != scene_controls.end())
        scene_controls.erase(place);
    play_found_part();
}

HOItem::Vector HOItem::screen_position(const BaseControl& control) const {
    // The scene pans by moving the controls' parent, so its transform is taken too: the view is
    // a rectangle of the level screen, not of the scene.
    BaseControl::Matrix place = control.local_transform();
    // Only the direct parent is taken in, not anything above it. A control at (500, 100) in a
    // scene moved to (-300, 0) lands at (200, 100).
    if (const BaseControl* parent = control.parent())
        place = place * parent->local_transform();
    return {place.e41, place.e42};
}

bool HOItem::overlaps_view(const BaseControl& control) const {
    const Vector p = screen_position(control);
    // Edges count: with a view from x = 100 to 700, a control at 50 that is 50 wide ends at 100
    // and still overlaps.
    return view_position.x <= p.x + control.width() && view_position.x + view_size.x >= p.x &&
           view_position.y <= p.y + control.height() && view_position.y + view_size.y >= p.y;
}

bool HOItem::inside_view(const BaseControl& control) const {
    const Vector p = screen_position(control);
    // For the same view, a 20 wide control at 680 is inside, while at 690 it only overlaps.
    return view_position.x <= p.x && p.x + control.width() <= view_position.x + view_size.x &&
           view_position.y <= p.y && p.y + control.height() <= view_position.y + view_size.y;
}

void HOItem::on_update(float dt) {
    follow_background(dt, *background);
    if (!visibility)
        return;
    bool any_overlap = false;
    bool any_inside = false;
    // One instance is enough for either flag, so a single fully visible one outweighs others out
    // of view.
    for (const BaseControl* control : scene_controls) {
        any_overlap = any_overlap || overlaps_view(*control);
        any_inside = any_inside || inside_view(*control);
    }
    // Set again every frame, so the caption follows the scene while the player pans it.
    base_game::AnimationInstance& look = *visibility->m_animation_instance;
    // With no instances left to look for, the caption takes the same look as for one in full view.
    if (scene_controls.empty() || any_inside) {
        look.reverse = false;
        look.end_time = -1.0f;
    } else if (any_overlap) {
        look.reverse = false;
        look.end_time = marker_end(*look.animation, "half_view");
    } else {
        look.reverse = true;
        look.end_time = -1.0f;
    }
    // Set in all three cases, so a look that has come to rest moves again when the view changes.
    look.playing = true;
}

}  // namespace orv::ho_game
