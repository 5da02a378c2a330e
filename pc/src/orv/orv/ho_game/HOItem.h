#pragma once
#include "orv/ho_game/BaseItem.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface {
class TrueTypeTextControl;
}

namespace orv::ho_game {

// The entry of the hidden-object levels. Beyond the caption, strike-through and entry animation
// of a simple entry, it knows its instances in the scene and the view through which the scene is
// seen: the caption's colour tells whether an instance lies fully, partly or not at all in view,
// and the instances are easier to hit while the entry is shown. A tool item carries a gears
// picture left of its caption.
class HOItem : public BaseItem {
    ORV_TYPE_ID_DECLARE()

public:
    using Vector = mathematics::Vector2<float>;

    // `view_position` and `view_size`: the rectangle on the level screen through which the scene
    // is seen (zeros without one). A new entry already shows the word form for one.
    HOItem(user_interface::UserInterfaceContext* context, const std::string& item_name,
           const std::string& tool_name, const Vector& view_position, const Vector& view_size);
    ~HOItem() override;

    int32_t type_id() const override { return static_type_id(); }
    // Advances the entry animation, takes the size of `background`, then points the visibility
    // look at the present view of the instances.
    void on_update(float dt) override;
    void update_caption() override;
    void appear() override;
    // A shown entry widens the control's hit area at once. A null control is not listed: there is
    // nothing of it to see or hit.
    void add_scene_control(user_interface::BaseControl* control) override;
    // Drops `found` from the instances, then plays the find as a simple entry does.
    void on_found(user_interface::BaseControl* found) override;

    // Adds the gears picture of a tool item once.
    void add_tool_icon();
    // `control`'s box on the level screen (its place after its own and its parent's transform)
    // touches or overlaps the view; lies wholly inside it.
    bool overlaps_view(const user_interface::BaseControl& control) const;
    bool inside_view(const user_interface::BaseControl& control) const;

    // The caption size for a text of `length` characters.
    static int32_t fit_caption_font(std::size_t length);

    std::vector<user_interface::BaseControl*> scene_controls;  // not owned; found ones leave
    Vector view_position;
    Vector view_size;
    std::shared_ptr<user_interface::TrueTypeTextControl> caption;
    std::shared_ptr<user_interface::BaseControl> tool;        // empty for other items
    std::shared_ptr<user_interface::BaseControl> background;  // sized and coloured by the animation
    std::shared_ptr<base_game::AnimatedControl> visibility;   // plays "HOItemVisibility" on the caption

private:
    void create_visibility_indicator();
    // The origin of `control` on the level screen.
    Vector screen_position(const user_interface::BaseControl& control) const;
};

}  // namespace orv::ho_game
