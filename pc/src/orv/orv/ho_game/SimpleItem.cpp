/*
 * Lays a caption over a background and drives the entry through helpers inherited from `BaseItem`:
 * one follows the background's animation on update, the others play the appear and found parts.
 */
#include "orv/ho_game/SimpleItem.h"

#include "orv/user_interface/TrueTypeTextControl.h"

namespace orv::ho_game {

namespace {

using user_interface::BaseControl;

}  // namespace

ORV_TYPE_ID_DEFINE(SimpleItem)

SimpleItem::SimpleItem(user_interface::UserInterfaceContext* context, const std::string& item_name)
    : BaseItem(item_name, context, std::string()) {
    background = add_background();
    caption = add_text(*background, align_centre_x | align_centre_y, -7, 0);
    add_stroke_and_entry_animation(background);
    caption->set_size(background->width(), background->height());
}

SimpleItem::~SimpleItem() = default;

void SimpleItem::on_update(float dt) {
    follow_background(dt, *background);
}

int32_t SimpleItem::fit_caption_font(std::size_t length) {
    // Longer text gets a smaller font: 17 characters give 18, 18 to 20 give 16, and 21 give 15.
    if (length > 20)
        return 15;
    if (length >= 18)
        return 16;
    return 18;
}

void SimpleItem::update_caption() {
    const std::wstring text = caption_text();
    caption->set_font("courier", fit_caption_font(text.size()));
    caption->m_text = text;
}

void SimpleItem::appear() {
    play_appear_part();
    // The loop reaches just the controls linked so far; one appended later keeps its own margin.
    for (BaseControl* control : scene_controls)
        control->m_hit_margin = k_shown_hit_margin;
}

void SimpleItem::on_found(BaseControl*) {
    play_found_part();
}

}  // namespace orv::ho_game
