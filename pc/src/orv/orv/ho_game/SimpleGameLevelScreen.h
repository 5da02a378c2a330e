#pragma once
#include "orv/ho_game/BaseGameLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace orv::base_game {
class AnimatedControl;
class LayeredControls;
class MaskedControl;
}  // namespace orv::base_game

namespace orv::user_interface {
class BaseControl;
}

namespace orv::ho_game {

class ItemsContainer;

// The screen every playable level derives from: the scene below, the level menu over it (map,
// options, help, hint and skip buttons, the four clock digits), the items panel, the level music,
// the help panel and the offer of the tutorial, and the three ends of a level: completed, time up,
// skipped.
//
// Level menu ("level_menu"): "-n" names are buttons lit by their "-r" partners; "-r", "-t" and
// "effect" names never take the cursor. "get_hint -n" uses a hint, "skip_it -n" asks to skip;
// "ready" and "skip_ready" mark a full charge, "infinity" disabled hints; "0".."9" and
// "00".."90" (and the same with "skip_") count the seconds still to wait; "watches_m0",
// "watches_m1", "watches_s0", "watches_s1" hold the clock digits. A name the layer lacks gets
// nothing: no callback, digit or marker.
//
// Level state: the root is named after the level name; "base_hint" (the hint charge, with
// "hint_enabled" beneath it), "base_skip_timer" (the skip's recharge time) and "base_skip_time"
// (the skip charge so far) come first, the level class's own keys after them. The two skip names
// say the opposite of what they hold; saved profiles depend on it.
//
// The constructor and `build_scene` run on the loader thread; everything else on the main thread.
class SimpleGameLevelScreen : public BaseGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    // A `default_skip_time` of 0 or less means the level has no skip, whatever the options say.
    // Reads the recharge times from the options "game" (adding missing keys), builds the level
    // menu, the items panel and the clock, and loads the closing dialogs so they open at once.
    // Raises Exception when the layer "level_menu" or an animation it needs is missing.
    SimpleGameLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                          const std::string& level_name, GameScreen* game_screen, float default_skip_time);
    ~SimpleGameLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // The base, then: the pause screen over a paused game (not in the relaxed story), the clock
    // digits (also while covered), and while shown the time-up, hint and skip charges.
    void on_update(float dt) override;
    // The button behaviour; in cheat mode a right button press asks to skip, in any level.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;
    // The base's hidden cursor, then the level music pushed as a fresh theme.
    void on_activate() override;
    // The base's cursor, then the clock runs.
    void on_shown() override;
    // Covered or left: the clock stops and the level music fades out.
    void on_deactivate() override;

    // The base part of every level's build: loads `music_name` with the level. Level classes set
    // `music_name` first and restore their state through `load_state` themselves.
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override;
    // 0 once the level is done; the count the game screen stored while the scene is not built;
    // else everything still in the items panel, shown or waiting.
    uint32_t items_left() const override;
    // Reads the base keys; a missing key or a number that is not one keeps the current value.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;
    // A new root named `level_name` with the base keys; level classes append after them.
    std::shared_ptr<base_game::Parameter> save_state() const override;

    // Shows a hint; false when there was nothing to hint (the charge then stays full). False here.
    virtual bool show_hint();
    // Ends the level as skipped, without a dialog. Queued after the skip prompt's "yes". In free
    // play the time is shown but never becomes a best time. Nothing once the level has ended.
    virtual void skip_level();
    // Shows the level's help pages. Nothing here.
    virtual void show_help();

    // Ends the level as won: the complete-level dialog, and the level's end once the level is
    // shown again after it. A level ends once: nothing when it has ended already.
    void complete_level();
    // Queues `complete_level` for `delay` seconds from now, or from the level's next show when
    // `after_show`: a level restored in its last delay must not end while it still slides in.
    // Main or loader thread (`load_state` on a build).
    void complete_level_after(float delay, bool after_show);
    // The same with the time-is-up dialog, when the chapter clock has run out.
    void time_up();
    // The tutorial prompt (after the next show) or the help pages, as the game screen's flags say.
    void offer_help();
    // Replaces the help panel with one built from `layer_file`, over the menu and the items
    // panel; the items panel leaves `reserved_slots` rows free at its top for it.
    void create_help_panel(const std::string& layer_file, int32_t reserved_slots);
    // Builds the layer `layer_file` into the help panel (or nowhere while there is none) and drops
    // the list: from a constructor it only loads the layer with the level.
    void preload_help_layer(const std::string& layer_file);

    // Shows or hides the hint button with every "hint" control; hiding also stops the "hint"
    // animation and hides "ready", "infinity" and the countdown.
    void set_hint_button_enabled(bool visible);
    // Hints charge and can be used only while enabled; "infinity" shows while disabled.
    void set_hint_enabled(bool enabled);
    // The hint button: shows a hint and starts a new charge.
    void use_hint();
    // The skip button (and the cheat right click): the skip prompt, over the level.
    void show_skip_prompt();
    // The skip prompt's answer: 1 (yes) skips once the level is shown again; 0 and -1 do nothing.
    void on_skip_answer(int32_t answer);
    // Shows or hides the two countdown digits of the seconds still to wait.
    void show_hint_countdown(bool visible);
    void show_skip_countdown(bool visible);
    // A clock digit "watches" over `place`: the layer "watches_numbers" posed by the animation of
    // that name, whose time d + 0.5 shows the digit d.
    std::shared_ptr<base_game::AnimatedControl> make_clock_digit(user_interface::BaseControl& place);

    std::shared_ptr<base_game::LayeredControls> level_menu;
    std::shared_ptr<base_game::MaskedControl> scrollable_control;  // hidden for good
    // The first child: level classes hang their scene on it, below the level menu.
    std::shared_ptr<user_interface::BaseControl> background_plane;
    std::shared_ptr<user_interface::BaseControl> help_panel;  // empty until `create_help_panel`
    std::shared_ptr<base_game::MaskedControl> map_button;
    // Minutes tens, minutes units, seconds tens, seconds units; empty where the layer has no place.
    std::array<std::shared_ptr<base_game::AnimatedControl>, 4> clock_digits;
    std::shared_ptr<ItemsContainer> items_panel;
    std::shared_ptr<base_game::MaskedControl> skip_button;  // empty for a level without a skip
    std::shared_ptr<base_game::MaskedControl> hint_button;
    float hint_time = 10.0f;   // seconds a hint takes to recharge
    float hint_timer = 0.0f;   // seconds of hint charge so far
    bool hints_enabled = false;
    float skip_timer = 0.0f;   // seconds of skip charge so far
    float skip_time = 0.0f;    // seconds the skip takes to recharge
    int32_t stored_items_left = 0;  // the count the game screen saved, until the scene is built
    std::string music_name;         // set by the level class before the base `build_scene`
    // Completions queued by `complete_level_after`: a level's own guards keep it to one, which
    // `complete_level` would otherwise hide by ending the level once.
    int32_t completions_queued = 0;

private:
    // The named menu control, or empty.
    std::shared_ptr<base_game::MaskedControl> menu_control(const std::string& name) const;
    void set_menu_visible(const std::string& name, bool visible) const;
    // Adds `dt` to a charge below `time`, moving its countdown "<prefix>..." along; true when the
    // charge has just become full.
    bool advance_charge(float& timer, float time, float dt, const std::string& prefix);
    // The countdown digits "<prefix><r mod 10>" and "<prefix><r / 10>0" for `remaining` seconds.
    void show_countdown(const std::string& prefix, float remaining, bool visible) const;
    // "hint" or "skip": a button's animation, which plays again from "appear" 10 s after it ends.
    void wire_charge_button(const std::shared_ptr<base_game::MaskedControl>& button, const std::string& animation);
    // The dialog of a level's end, with the level's end queued for after it.
    void end_level(const std::shared_ptr<base_game::BaseScreenControl>& dialog);
    float clock_value() const;

    bool m_is_music_pushed = false;  // the level's theme is on the music stack
};

}  // namespace orv::ho_game
