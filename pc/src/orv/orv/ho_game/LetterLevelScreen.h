#pragma once
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
class DraggingControl;
class Parameter;
}  // namespace orv::base_game

namespace orv::ho_game {

// A letter with blanks: the player drags word cards onto the card places beside it. Any card
// fits any place; a card in place K writes its word in ink into every blank of K on the page, so
// the letter reads as the player has chosen. A card dropped on a taken place sends the card that
// lay there home. When every place holds the card of its own name the cards lock and the level
// completes one second later.
//
// In the layer file "letter_level" a name is read by the first rule that fits: "$" page
// decoration (disabled); "!K" the word card K; "K <anything>" (a space) a blank of place K
// (disabled, stays visible); "-K" the ink picture of card K (hidden, copied into the blanks);
// "#K" the hidden mark of place K, where a card in it lies. Places and cards share one set of
// names: place K is right for card K. A card without a place, an ink or a place without a card
// makes the letter unwinnable, so the build raises Exception naming it.
class LetterLevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    LetterLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                      GameScreen* game_screen);
    ~LetterLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    std::shared_ptr<base_game::Parameter> save_state() const override;
    // An entry naming a place or card the letter lacks is skipped, as is a place already filled
    // or a card already placed by an earlier entry.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;

    // The drag callbacks of a card: lifted above the others, then dropped. The drop takes the
    // card out of its place, then puts it into the first place by name whose mark lies nearer
    // than 30 pixels (back after `predecessor` in the drawing order, null when it came first),
    // or sends it home.
    void on_piece_drag_start(base_game::DraggingControl* piece);
    void on_piece_drop(base_game::DraggingControl* piece, user_interface::BaseControl* predecessor);
    // Card `piece` onto the mark of `slot`; the card lying there goes home. The slot's blanks show
    // the new card's ink, then the completion is tested (`check_complete` with `after_show`).
    void place_piece(const std::string& slot, const std::string& piece, bool after_show = false);
    // When every place holds its own card: all cards disabled, the level completes 1.0 s later,
    // counted from when the level is shown when `after_show`.
    void check_complete(bool after_show = false);

    using Position = mathematics::Vector2<float>;

    std::shared_ptr<user_interface::BaseControl> plane;
    // Per card name, over the whole screen: the ink copies shown in the blanks of that place.
    std::map<std::string, std::shared_ptr<user_interface::BaseControl>> overlay_layers;
    std::map<std::string, std::shared_ptr<user_interface::BaseControl>> overlays;  // the hidden ink
    std::map<std::string, std::shared_ptr<base_game::DraggingControl>> pieces;
    std::map<std::string, std::shared_ptr<base_game::DraggingControl>> slots;  // empty while free
    std::map<std::string, Position> start_positions;
    std::map<std::string, Position> slot_positions;
    std::map<std::string, std::vector<std::shared_ptr<user_interface::BaseControl>>> decorations;
};

}  // namespace orv::ho_game
