/*
 * Draws one target chain as a panel entry: remaining count, picture and length on a common
 * background. The constructor builds the texts and a leaving animation, which on_found starts once
 * the count is zero and whose end reports the entry as removed. update_caption carries the numbers
 * from the fields to the texts and must run after either changes, since nothing else here copies
 * them.
 */
#include "orv/ho_game/DNAItem.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/user_interface/BaseControlRenderable.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <boost/bind/bind.hpp>

namespace orv::ho_game {

namespace {

using user_interface::BaseControl;

constexpr float k_start_delay = 0.5f;  // seconds before the pulse and the leaving fade start

}  // namespace

ORV_TYPE_ID_DEFINE(DNAItem)

DNAItem::DNAItem(user_interface::UserInterfaceContext* context, const std::string& item_name, int32_t chain_length)
    : BaseItem(item_name, context, std::string()), chain_length(chain_length) {
    background = add_background();
    background->set_position_rounded(8, 6);
    background->set_size(190, 40);
    const base_game::LayeredControls back(context, background.get(), base_game::get_level_desc("dna_item_back"));

    count_text = add_text(*background, align_right | align_centre_y, 10, 8);
    count_text->set_size(20, 20);
    // 16: left (no horizontal flag) and vertically centred.
    length_text = add_text(*background, align_centre_y, 80, 8);
    length_text->set_size(20, 20);

    // The animation is limited to the background's size and colours; on_update passes that size on
    // to the item.
    auto instance = std::make_shared<base_game::AnimationInstance>(entry_animation("DNAItem"));
    instance->bind("control", background);
    instance->on_finished = boost::bind(&BaseItem::notify_removed, this);
    instance->channels = base_game::ch_size | base_game::ch_colours;
    instance->apply_at(-1.0f);
    instance->delay = k_start_delay;
    m_animation_instance = instance;

    m_visible = false;
}

DNAItem::~DNAItem() = default;

void DNAItem::on_update(float dt) {
    follow_background(dt, *background);
}

bool DNAItem::is_same_item(const BaseItem& other) const {
    // The pointer cast gives null for another item class, which then counts as different instead
    // of failing.
    const auto* dna = dynamic_cast<const DNAItem*>(&other);
    return dna && BaseItem::is_same_item(other) && chain_length == dna->chain_length;
}

void DNAItem::update_caption() {
    // With no picture found, cell stays null and the lookup runs again on the next call.
    if (!cell) {
        const base_game::LayeredControls items(context(), nullptr, base_game::get_level_desc("dna_items"));
        cell = items.find_control_containing(item_name);
        // A kind the picture file lacks is shown by its numbers alone.
        if (cell) {
            background->add_child(cell);
            cell->m_alignment = align_centre_x | align_centre_y;
            if (cell->renderable())
                cell->renderable()->on_size_changed();
            cell->set_position_rounded(60, 18);
            auto pulse = std::make_shared<base_game::AnimationInstance>(entry_animation("DNACell"));
            pulse->bind("item", cell);
            pulse->channels = base_game::ch_rotation_scale;
            pulse->apply_at(-1.0f);
            pulse->delay = k_start_delay;
            cell->m_animation_instance = pulse;
        }
    }
    // The pulse was attached together with the cell, so a non-null cell has an animation to
    // restart.
    if (cell)
        cell->m_animation_instance->restart();
    count_text->m_text = std::to_wstring(count);
    length_text->m_text = std::to_wstring(chain_length);
}

void DNAItem::appear() {
    m_visible = true;
}

void DNAItem::on_found(BaseControl*) {
    update_caption();
    // count is read here, not lowered, so it must already be up to date; at zero the entry shows 0
    // while it leaves.
    if (count == 0) {
        m_animation_instance->end_time = -1.0f;
        m_animation_instance->playing = true;
    }
}

}  // namespace orv::ho_game
