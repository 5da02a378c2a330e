#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/user_interface/BaseControl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
class LayeredControls;
}
namespace orv::user_interface {
class TrueTypeTextControl;
}

namespace orv::ho_game {

class BaseItem;

// The column of things to find on the left of every level screen, with the number still to
// find. It shows at most eight rows of 48 pixels, less the rows a level's help panel reserves at
// its top; further entries wait below the window (clipped) and move up one by one as shown
// entries leave. Main thread only.
class ItemsContainer : public user_interface::BaseControl {
public:
    static constexpr int32_t k_rows = 8;
    static constexpr float k_row_height = 48.0f;
    static constexpr float k_entry_width = 210.0f;

    // `level_menu`: the level menu's layer controls, where the count label goes ("items_count")
    // and the singular and plural words are ("object_total", "objects_total"). The label stays
    // unattached without "items_count".
    ItemsContainer(std::shared_ptr<base_game::LayeredControls> level_menu,
                   user_interface::UserInterfaceContext* context);
    ~ItemsContainer() override;

    // Lays the column out: from the reserved rows down, each entry at its own height.
    void on_update(float dt) override;
    // Nothing: the entries still receive cursor messages through the tree.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;

    // Places `entry` in the next row and shows it when the window has room. Raises the
    // unreachable-point Exception for a second entry of the same item, changing nothing.
    void add_item(const std::shared_ptr<BaseItem>& entry);
    // One instance of `entry` was found (`found` may be null). An entry with nothing left to find
    // is left as it is.
    void item_found(user_interface::BaseControl* found, const std::shared_ptr<BaseItem>& entry);
    // No entry has anything left to find (also while the last ones are still leaving).
    bool all_found() const;
    // The first entry named `name`, leaving ones included; empty when none.
    std::shared_ptr<BaseItem> find_item(const std::string& name) const;
    // The same within the shown window only.
    std::shared_ptr<BaseItem> find_shown_item(const std::string& name) const;
    // The sum of every entry's count: shown, waiting and leaving.
    uint32_t remaining_total() const;
    // Shows `remaining_total` and the word for it.
    void update_count();
    // Drops every entry without animation; the caller refills the panel and calls update_count.
    void clear();
    // The removal callback of a leaving entry: shows the first waiting entry, then drops `entry`.
    void remove_entry(BaseItem* entry);

    int32_t reserved_rows = 0;  // rows at the top covered by the level's help panel
    std::vector<std::shared_ptr<BaseItem>> entries;  // insertion order; the panel's children too
    std::shared_ptr<base_game::LayeredControls> layers;
    std::shared_ptr<user_interface::TrueTypeTextControl> count_label;

private:
    // The number of entries the window shows.
    std::size_t window() const;
};

}  // namespace orv::ho_game
