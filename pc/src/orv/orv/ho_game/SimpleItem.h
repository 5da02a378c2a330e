#pragma once
#include "orv/ho_game/BaseItem.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface {
class TrueTypeTextControl;
}

namespace orv::ho_game {

// The entry of the mini-games that list pieces to place: a caption with the number still to
// find and the word for the thing over a background, struck through when the last one is found.
class SimpleItem : public BaseItem {
    ORV_TYPE_ID_DECLARE()

public:
    // The caption stays empty until the level calls `update_caption`.
    SimpleItem(user_interface::UserInterfaceContext* context, const std::string& item_name);
    ~SimpleItem() override;

    int32_t type_id() const override { return static_type_id(); }
    // Advances the entry animation and takes the size of `background`.
    void on_update(float dt) override;
    void update_caption() override;
    // Plays the appear part and makes the linked scene controls easier to hit.
    void appear() override;
    // `found` is ignored: the pieces a simple entry lists are not told apart.
    void on_found(user_interface::BaseControl* found) override;

    // The caption size for a text of `length` characters.
    static int32_t fit_caption_font(std::size_t length);

    std::shared_ptr<user_interface::TrueTypeTextControl> caption;
    std::shared_ptr<user_interface::BaseControl> background;  // sized and coloured by the animation
    // Not owned. The photos levels append their pieces' controls here directly.
    std::vector<user_interface::BaseControl*> scene_controls;
};

}  // namespace orv::ho_game
