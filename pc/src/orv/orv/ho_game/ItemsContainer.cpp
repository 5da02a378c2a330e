/*
 * Keeps the list of things to find as a column of which the first few entries are shown and the
 * rest wait. item_found lowers an entry's count and, at zero, gives it a callback to remove_entry;
 * the entry stays in the list until it calls back, and then the first waiting entry is brought in.
 * on_update recomputes the positions from the current heights, so the column closes up as entries
 * shrink or go. Counts cover the whole list, while window() decides what is shown.
 */
#include "orv/ho_game/ItemsContainer.h"

#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <cmath>

namespace orv::ho_game {

ItemsContainer::ItemsContainer(std::shared_ptr<base_game::LayeredControls> level_menu,
                               user_interface::UserInterfaceContext* context)
    : BaseControl("HO Items Container", context), layers(std::move(level_menu)) {
    count_label = std::make_shared<user_interface::TrueTypeTextControl>(context, std::string(), "arial", 24,
                                                                        render_system::font_flag_bold);
    count_label->m_text_alignment = align_centre_x | align_centre_y;
    count_label->m_colour = {0, 0, 0, 1};
    count_label->update_world_colours();
    if (const auto holder = layers->find_control("items_count")) {
        count_label->set_size(holder->width(), holder->height());
        holder->add_child(count_label);
    }
    m_clip_children = true;
}

ItemsContainer::~ItemsContainer() {
    // An entry a level still holds must not call back into a panel that is gone.
    for (const auto& entry : entries)
        entry->on_removed.clear();
}

// With 2 reserved rows the window holds 8 - 2 = 6 entries. The clamp matters before the cast: 9
// reserved rows would give -1, which as an unsigned size is huge and would show everything.
std::size_t ItemsContainer::window() const {
    return static_cast<std::size_t>(std::max(0, k_rows - reserved_rows));
}

void ItemsContainer::on_update(float) {
    // With one reserved row and heights of 48 and 20, the entries start at 48 and 96 and a third
    // at 116. The x position is read back and kept, so an entry can be moved sideways without this
    // undoing it.
    float y = k_row_height * static_cast<float>(reserved_rows);
    for (const auto& entry : entries) {
        entry->set_position_rounded(entry->local_transform().e41, y);
        y += entry->height();
    }
}

void ItemsContainer::on_cursor_message(const user_interface::Message&, int32_t) {}

void ItemsContainer::add_item(const std::shared_ptr<BaseItem>& entry) {
    for (const auto& existing : entries)
        if (existing->is_same_item(*entry))
            throw_unreachable("ItemsContainer", 54, "try to add the same items");

    // With 2 reserved rows and 3 entries the new one goes to row 5, at y 240. This assumes
    // full-height rows; the next on_update corrects it if some are shorter.
    const auto row = static_cast<float>(reserved_rows) + static_cast<float>(entries.size());
    entry->set_position_rounded(0, row * k_row_height);
    entry->set_size(k_entry_width, k_row_height);
    entries.push_back(entry);
    add_child(entry);
    // The entry is already counted here, so with a window of 6 the sixth is shown at once and the
    // seventh waits for remove_entry.
    if (entries.size() <= window()) {
        entry->shown = true;
        entry->appear();
    }
    update_count();
}

void ItemsContainer::item_found(BaseControl* found, const std::shared_ptr<BaseItem>& entry) {
    // The count is unsigned: lowering it below 0 would wrap, and the level would never end.
    if (entry->count == 0)
        return;
    --entry->count;
    entry->on_found(found);
    // Bound to a bare pointer, since a shared one stored in the entry's own callback would keep
    // the entry alive through itself.
    if (entry->count == 0)
        entry->on_removed = boost::bind(&ItemsContainer::remove_entry, this, entry.get());
    update_count();
}

// An empty list counts as all found, so the answer means something only once the entries have been
// added.
bool ItemsContainer::all_found() const {
    return std::none_of(entries.begin(), entries.end(), [](const auto& entry) { return entry->count > 0; });
}

std::shared_ptr<BaseItem> ItemsContainer::find_item(const std::string& name) const {
    for (const auto& entry : entries)
        if (entry->m_name == name)
            return entry;
    return nullptr;
}

std::shared_ptr<BaseItem> ItemsContainer::find_shown_item(const std::string& name) const {
    // The list may be shorter than the window, so the smaller of the two bounds the loop.
    const std::size_t shown = std::min(window(), entries.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (entries[i]->m_name == name)
            return entries[i];
    return nullptr;
}

uint32_t ItemsContainer::remaining_total() const {
    uint32_t total = 0;
    for (const auto& entry : entries)
        total += entry->count;
    return total;
}

// Totals of 0 and 1 take the singular word, 2 and above the plural.
void ItemsContainer::update_count() {
    const uint32_t total = remaining_total();
    count_label->m_text = std::to_wstring(total);
    // Each word is looked up on its own: a menu may lack either.
    if (const auto singular = layers->find_control("object_total"))
        singular->m_visible = total <= 1;
    if (const auto plural = layers->find_control("objects_total"))
        plural->m_visible = total > 1;
}

void ItemsContainer::clear() {
    // Detached while the list still holds the entries, so the bare pointer passed on stays valid.
    for (const auto& entry : entries)
        remove_child(entry.get());
    entries.clear();
}

void ItemsContainer::remove_entry(BaseItem* entry) {
    const std::size_t w = window();
    // The waiting entry must be picked before the erase shifts the indices. With a window of 6 and
    // 8 entries it is index 6, which becomes index 5, the last shown row, once the leaving entry
    // is gone.
    if (entries.size() > w) {
        const auto& next = entries[w];
        next->shown = true;
        next->appear();
    }
    remove_child(entry);
    const auto place = std::find_if(entries.begin(), entries.end(),
                                    [entry](const auto& held) { return held.get() == entry; });
    // Comes after remove_child because it may release the last reference to the entry.
    if (place != entries.end())
        entries.erase(place);
}

}  // namespace orv::ho_game
