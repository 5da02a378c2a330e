// The photos levels' hint: a camera picture laid over one listed item, the item lifted onto it,
// moving with its photo until a click takes the item.
#include "orv/ho_game/BasePhotosLevelScreen.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/CameraPicture.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orv::ho_game {

namespace {

using user_interface::BaseControl;
using Point = BasePhotosLevelScreen::Point;

constexpr const char* k_picture = "kodak_picture";
constexpr float k_picture_margin = 0.25f;  // the picture is this much of its size larger than the item needs
constexpr float k_view_margin = 100.0f;     // kept clear inside the play area's left, top and bottom
constexpr float k_view_margin_right = 200.0f;
constexpr float k_glide_seconds_per_pixel = 0.003f;

Point position_of(const BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

}  // namespace

bool BasePhotosLevelScreen::show_hint() {
    if (search_items.empty() || hinted_item_index >= 0)
        return false;
    std::vector<int32_t> candidates;
    for (std::size_t i = 0; i < search_items.size(); ++i) {
        const auto entry = items_panel->find_shown_item(photo_item_base_name(search_items[i].item->name));
        if (entry && entry->tool_name.empty())
            candidates.push_back(static_cast<int32_t>(i));
    }
    if (candidates.empty())
        return false;
    show_camera_picture(candidates[static_cast<std::size_t>(std::rand()) % candidates.size()]);
    return true;
}

void BasePhotosLevelScreen::show_camera_picture(int32_t index) {
    const PhotoItemRef& ref = search_items.at(static_cast<std::size_t>(index));
    PhotoItem& item = *ref.item;
    const std::shared_ptr<BaseControl> group = photos.at(ref.photo).layers.front();
    group->bring_to_front();

    auto back = std::make_shared<base_game::AnimatedControl>(context(), "picture back");
    auto picture = std::make_shared<base_game::AnimatedControl>(context(), "picture");
    back->add_child(picture);
    back->m_clip_children = false;
    picture->m_clip_children = false;

    const std::shared_ptr<base_game::LevelDesc> desc = base_game::get_level_desc(k_picture);
    if (!desc)
        throw Exception(MessageFormat("the level \"{0}\" needs the layer file \"{1}\"", level_name, k_picture));
    const base_game::LayeredControls frame(context(), picture.get(), desc);
    // An empty layer file would make the scale below infinite.
    const auto frame_width = static_cast<float>(std::max(frame.original_width, 1));
    const auto frame_height = static_cast<float>(std::max(frame.original_height, 1));

    auto instance = std::make_shared<base_game::AnimationInstance>(required_animation(k_picture));
    for (const auto& control : frame.controls) {
        instance->bind(control->m_name, control);
        control->disable();
    }
    back->m_animation_instance = instance;
    instance->apply_at(-1.0f);
    instance->play_until("idle");
    // The instance belongs to "picture back", which stays in the group until the level ends.
    base_game::AnimationInstance* shown = instance.get();
    instance->on_finished = [this, shown] { on_picture_idle(shown); };

    // The item's box in the group's frame, over every piece it lies on.
    Point low{10000.0f, 10000.0f};
    Point high{-10000.0f, -10000.0f};
    for (const auto& control : item.controls) {
        const Point piece = position_of(*control->parent());
        const Point at = position_of(*control);
        low = {std::min(low.x, piece.x + at.x), std::min(low.y, piece.y + at.y)};
        high = {std::max(high.x, piece.x + at.x + control->width()), std::max(high.y, piece.y + at.y + control->height())};
    }
    const float box_width = high.x - low.x;
    const float box_height = high.y - low.y;
    bring_into_view(group, {(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f});

    const float scale = std::max(box_height / frame_height, box_width / frame_width) + k_picture_margin;
    const float angle = draw_camera_picture_tilt();
    picture->set_size(frame_width, frame_height);
    picture->notify_size_changed();
    picture->set_transform(camera_picture_transform(frame_width, frame_height, scale, angle));

    // The picture is centred on the item, whose controls move into it without moving on the table.
    back->set_size(scale * frame_width, scale * frame_height);
    back->notify_size_changed();
    const Point offset{(box_width - scale * frame_width) / 2.0f, (box_height - scale * frame_height) / 2.0f};
    back->set_position(low.x + offset.x, low.y + offset.y);
    BaseControl* shown_back = back.get();
    PhotoItem* hinted = &item;
    const auto clicked = [this, hinted, shown, shown_back] { on_picture_clicked(hinted, shown, shown_back); };
    for (const auto& control : item.controls) {
        const Point piece = position_of(*control->parent());
        const Point at = position_of(*control);
        control->set_position(piece.x + at.x - offset.x - low.x, piece.y + at.y - offset.y - low.y);
        control->remove_from_parent();
        back->add_child(control);
        control->m_click_callback = clicked;
    }
    group->add_child(back);
    picture->m_click_callback = clicked;

    set_hint_enabled(false);
    hinted_item_index = index;
}

void BasePhotosLevelScreen::bring_into_view(const std::shared_ptr<BaseControl>& group, const Point& point) {
    if (!panning_control)
        return;
    const Point area = position_of(*panning_control);
    const Point at = position_of(*group);
    Point kept{at.x + point.x, at.y + point.y};
    bool outside = false;
    const auto keep = [&outside](float& value, bool past, float bound) {
        if (past) {
            value = bound;
            outside = true;
        }
    };
    keep(kept.x, kept.x < area.x + k_view_margin, area.x + k_view_margin);
    keep(kept.y, kept.y < area.y + k_view_margin, area.y + k_view_margin);
    const float right = area.x + panning_control->width() - k_view_margin_right;
    const float bottom = area.y + panning_control->height() - k_view_margin;
    keep(kept.x, kept.x > right, right);
    keep(kept.y, kept.y > bottom, bottom);
    if (!outside) {
        glide_remaining = -1.0f;  // a glide under way stops where it is
        return;
    }
    glide_start = at;
    glide_target = {kept.x - point.x, kept.y - point.y};
    const float dx = glide_target.x - glide_start.x;
    const float dy = glide_target.y - glide_start.y;
    glide_duration = glide_remaining = k_glide_seconds_per_pixel * std::sqrt(dx * dx + dy * dy);
    glide_control = group;
}

void BasePhotosLevelScreen::on_picture_idle(base_game::AnimationInstance* instance) {
    instance->play_until("idle_end");
    instance->on_finished = [this, instance] { loop_picture_idle(instance); };
}

void BasePhotosLevelScreen::loop_picture_idle(base_game::AnimationInstance* instance) {
    instance->time = instance->animation->marker_time("idle");
    instance->play_until("idle_end");
}

void BasePhotosLevelScreen::hide_picture(BaseControl* picture_back) {
    picture_back->m_visible = false;
}

void BasePhotosLevelScreen::on_picture_clicked(PhotoItem* item, base_game::AnimationInstance* instance,
                                               BaseControl* picture_back) {
    if (!click_pending)
        return;  // a drag, or the press that only raised the photo
    // An item whose entry waits below the panel's window is refused: the picture stays up with it
    // until the entry shows, or it would hide with the item inside.
    if (!items_panel->find_shown_item(photo_item_base_name(item->name)))
        return;
    hinted_item_index = -1;
    set_hint_enabled(true);
    picture_back->disable();
    // Plays out to its end and hides, with the item inside it.
    instance->on_finished = [this, picture_back] { hide_picture(picture_back); };
    instance->end_time = -1.0f;
    instance->playing = true;
    on_item_clicked(*item);
}

}  // namespace orv::ho_game
