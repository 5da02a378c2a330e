#pragma once
#include "orv/base_game/BaseScreenControl.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace orv::base_game {
class LayeredControls;
class MaskedControl;
}

namespace orv::user_interface {
class TrueTypeTextControl;
}

namespace orv::ho_game {

class GameScreen;

// The chapter map: the level pins of one chapter, the chapter clock and the buttons back to the
// main menu, to the journal and (in free play) to the other map. Its control name is the chapter
// name, which also tells the kind of map:
//   a story chapter ("chapter_0"): pins built from the pin layout "<chapter>_levels", each with an
//     items-left counter and a slot animation "chapter_slot_<x>"; the clock counts down;
//   a free-play map (the name holds "freeplay"): pins "<level>_img -n" with a best-time badge;
//     the clock shows the time spent;
//   the developer chapter (the name holds "universal"): one button "<level> -b" per level.
// In the layer "<chapter>", "-n" names are buttons ("main_menu -n", "journal -n", "more -n"),
// lit by their "-r" partners; every other control is disabled until a pin opens it. "m00",
// "m01", "s00", "s01" are the places of the clock's minute and second digits.
//
// Built with its pins on the loader thread before it enters the tree; everything else runs on the
// main thread.
class ChapterScreen : public base_game::BaseScreenControl {
public:
    ChapterScreen(user_interface::UserInterfaceContext* context, GameScreen* game_screen,
                  const std::string& chapter_name);
    ~ChapterScreen() override;

    // The base first; then, while shown: the pause screen over a paused, timed game, or the
    // time-is-up dialog once a story chapter's clock has run out with levels left; last the clock
    // digits, shown or not.
    void on_update(float dt) override;
    // The button behaviour; in cheat mode a right button press ends a story chapter at once.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;
    // Whenever the map comes back on top: with no level left, the chapter-complete dialog is
    // posted, once per map.
    void on_activate() override;
    // The default cursor; the chapter clock runs while the map is shown.
    void on_shown() override;
    void on_deactivate() override;

    // Push the end-of-chapter dialogs and post what follows them on the map: the chapter's restart
    // or its end, once the dialog has gone and the map is fully shown again.
    void show_time_is_up();
    void show_chapter_complete();
    void restart_chapter();
    void complete_chapter();

    // The command buttons.
    void on_main_menu();
    void on_journal();
    void on_more();

    // A clock digit "watches" inside the place control: the layer "menu_numbers" posed by the
    // animation "menu_numbers", whose second d shows the digit d.
    std::shared_ptr<base_game::AnimatedControl> make_clock_digit(user_interface::BaseControl& place);

    // The pins. `add_level_pin` and the opening and closing that the chapter build makes run on
    // the loader thread; the animations they start wait until the map is shown.

    // Builds the pin of `level_id`: a story pin for a non-empty slot label ("1" to "5"), else the
    // button "<level_id> -b" when the layer has it, else a free-play pin. Closed, except a
    // free-play pin. A level that already has a pending pin keeps it.
    void add_level_pin(const std::string& level_id, const std::string& slot);
    // Enables a pending pin; a story pin's slot animation plays to "appear" once the map is shown.
    void open_level_pin(const std::string& level_id);
    // Closes the pin for good and forgets it as pending. A story pin's slot animation stands at
    // "default_end" at once (`immediately`), or jumps to "appear" and plays on to "default_end"
    // once the map is shown.
    void mark_level_pin_done(const std::string& level_id, bool immediately);
    // A pin's click: the click sound, then the level.
    void on_level_pin_click(const std::string& level_id);
    // Shows `items_left` on the story pin's counter: two digits ("<units> -n", "<tens>0 -n"), up
    // to 99, "without_s" for one item or none; a count of 0 hides the counter. Nothing for a
    // level without a counter.
    void show_pin_counter(const std::string& level_id, uint32_t items_left);
    // Every pending story pin's counter shows the items left in its level.
    void update_pin_counter();
    // A free-play pin's badge: the best time with the medal when it beats the target of the
    // option "levels_record.<level_id>" (minutes, 5 by default), else the target.
    void update_level_record(const std::string& level_id);
    // After a free-play level: the badge, then the record dialog once the map is shown again.
    void show_level_record(const std::string& level_id, float time, bool is_new_record);
    void push_level_record_screen(float time, bool is_new_record);

    // Read by the game screen and the tests.
    bool is_freeplay() const { return m_is_freeplay; }
    const std::map<std::string, std::shared_ptr<user_interface::BaseControl>>& pending_pins() const {
        return m_pending_pins;
    }
    const std::shared_ptr<base_game::LayeredControls>& layers() const { return m_layers; }

private:
    using PinRecord = std::pair<std::shared_ptr<base_game::LayeredControls>,
                                std::shared_ptr<user_interface::TrueTypeTextControl>>;

    void add_button_pin(const std::string& level_id, const std::shared_ptr<base_game::MaskedControl>& button);
    void add_freeplay_pin(const std::string& level_id);
    void add_story_pin(const std::string& level_id, const std::string& slot);
    // Makes `pin` the pending pin of `level_id`, clicked into the level.
    void register_pin(const std::string& level_id, const std::shared_ptr<base_game::MaskedControl>& pin);
    // A disabled "label_dummy" holder inserted into the map just before `before`.
    std::shared_ptr<user_interface::BaseControl> add_badge_holder(user_interface::BaseControl& before);
    // The control `name` of `layer`; raises Exception naming the layer when it is missing.
    static std::shared_ptr<base_game::MaskedControl> require(const base_game::LayeredControls& layer,
                                                             const std::string& layer_name, const std::string& name);
    // The map's clock: time spent in free play, else the story clock.
    float clock_time() const;

    GameScreen* m_game_screen;  // not owned; outlives the map
    std::map<std::string, std::shared_ptr<user_interface::BaseControl>> m_pending_pins;  // by level id
    std::map<std::string, std::shared_ptr<base_game::LayeredControls>> m_pin_counters;  // story pins
    std::map<std::string, PinRecord> m_pin_records;                                      // free-play pins
    std::shared_ptr<base_game::LayeredControls> m_layers;
    // Minutes tens, minutes units, seconds tens, seconds units; empty without a clock.
    std::array<std::shared_ptr<base_game::AnimatedControl>, 4> m_clock_digits;
    bool m_is_chapter_complete = false;  // the chapter-complete dialog has been posted
    std::shared_ptr<base_game::LayeredControls> m_pin_layout;  // story chapters; not in the tree
    bool m_is_freeplay = false;
};

// Pushes a new pause screen over `screen`, which belongs to `game_screen`. Shared by the map and
// the level screens.
void show_pause_screen(base_game::BaseScreenControl& screen, GameScreen& game_screen);

}  // namespace orv::ho_game
