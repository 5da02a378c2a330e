#pragma once
#include "orv/ho_game/BaseItem.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orv::base_game {
class MaskedControl;
}
namespace orv::user_interface {
class TrueTypeTextControl;
}

namespace orv::ho_game {

// The entry of the DNA mini-games: one target chain to form, a group of `chain_length` cells of
// the kind named by the item name. It shows how many such chains are still to form, the kind's
// picture and the length. The board matches a vanishing chain by item name and length.
class DNAItem : public BaseItem {
    ORV_TYPE_ID_DECLARE()

public:
    // Invisible until the panel shows it (`appear`).
    DNAItem(user_interface::UserInterfaceContext* context, const std::string& item_name, int32_t chain_length);
    ~DNAItem() override;

    int32_t type_id() const override { return static_type_id(); }
    // Advances the entry animation and takes the size of `background`.
    void on_update(float dt) override;
    // Also the length must match: one kind may be the target of chains of several lengths.
    bool is_same_item(const BaseItem& other) const override;
    // Shows the numbers and replays the cell's pulse; fetches the picture on the first call.
    void update_caption() override;
    // Makes the entry visible; it has no appear animation.
    void appear() override;
    // `found` is ignored (the board has none). The last find plays "DNAItem" to its end, after
    // which the panel removes the entry.
    void on_found(user_interface::BaseControl* found) override;

    int32_t chain_length = 0;  // cells the chain must have
    std::shared_ptr<user_interface::BaseControl> background;
    std::shared_ptr<user_interface::TrueTypeTextControl> count_text;
    std::shared_ptr<user_interface::TrueTypeTextControl> length_text;
    // The kind's picture from the layer file "dna_items"; stays empty when the file has none.
    std::shared_ptr<base_game::MaskedControl> cell;
};

}  // namespace orv::ho_game
