/*
 * Builds a chapter map from its layer files, then opens and closes level pins as the game screen
 * directs and sends clicks back to it. The game screen owns the time, the pause state and the
 * level progress; the map only reads them. `m_pending_pins` holds the levels still to finish, and
 * once it is empty the next activation posts the chapter's end. A step that must follow a dialog
 * is posted with `add_action_after_show` right after the dialog is pushed, so it runs when the map
 * is shown again. A pin has to be added before it can be opened or closed.
 */
#include "orv/ho_game/ChapterScreen.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/CursorHolderControl.h"
#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/PlayScreenAnimationAction.h"
#include "orv/ho_game/CompleteChapterScreen.h"
#include "orv/ho_game/CompleteDemoScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/JournalScreen.h"
#include "orv/ho_game/LevelRecordScreen.h"
#include "orv/ho_game/MapButtons.h"
#include "orv/ho_game/PauseScreen.h"
#include "orv/ho_game/TimeIsUpScreen.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/TrueTypeTextControl.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <algorithm>
#include <cstdint>

namespace orv::ho_game {

namespace {

using base_game::AnimationInstance;
using base_game::LayeredControls;
using base_game::MaskedControl;
using user_interface::BaseControl;

constexpr const char* k_default_cursor = "default.cur";
constexpr const char* k_click_sound = "button_0.ogg";
constexpr const char* k_pin_hover = "new_main_menu_on_mouse_over";
constexpr float k_no_best_time = 1000000.0f;  // seconds; never beats a target
constexpr uint32_t k_counter_limit = 99;      // the counter has two digits

// Matches anywhere in the text, not just at its end: "-n" is found in "7 -n" and would be found in
// the middle of a longer name too.
bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The translation part of the local matrix: e41 is x and e42 is y, both relative to the parent
// control.
float x_of(const BaseControl& control) {
    return control.local_transform().e41;
}

float y_of(const BaseControl& control) {
    return control.local_transform().e42;
}

// The controls are created under `parent`; with a null parent they stay outside the tree until
// someone adds them to it.
std::shared_ptr<LayeredControls> build_layer(user_interface::UserInterfaceContext* context, BaseControl* parent,
                                             const std::string& name) {
    return std::make_shared<LayeredControls>(context, parent, base_game::get_level_desc(name));
}

void play_click() {
    base_game::play_sound_effect(base_game::sound_effects_volume(), k_click_sound);
}

// A name the layer lacks is ignored, so callers can ask for optional pictures; `require` is the
// strict counterpart.
void set_visible(const LayeredControls& layer, const std::string& name, bool visible) {
    if (const auto control = layer.find_control(name))
        control->m_visible = visible;
}

// Pushes a dialog over `screen` with a fade, sized like the screen it covers.
void push_dialog(base_game::BaseScreenControl& screen, std::shared_ptr<base_game::BaseScreenControl> dialog) {
    dialog->set_size(screen.width(), screen.height());
    screen.m_manager->push_screen(std::move(dialog), base_game::sat_fade, false);
}

}  // namespace

// The size is settled first, because the cursor holder below and the dialogs pushed later all take
// `m_width` and `m_height`.
ChapterScreen::ChapterScreen(user_interface::UserInterfaceContext* context, GameScreen* game_screen,
                             const std::string& chapter_name)
    : BaseScreenControl(context, chapter_name), m_game_screen(game_screen),
      m_is_freeplay(contains(chapter_name, "freeplay")) {
    m_width = game_screen->width();
    m_height = game_screen->height();
    notify_size_changed();

    // Only a story map has this second layer, "chapter_0_levels" for "chapter_0". `add_story_pin`
    // moves its pictures onto the map slot by slot.
    if (!contains(chapter_name, "universal") && !m_is_freeplay)
        m_pin_layout = build_layer(context, nullptr, chapter_name + "_levels");
    m_layers = build_layer(context, this, chapter_name);
    // Pins are enabled one by one as they open; the developer map's "-b" pins among them.
    disable_all_but_n_buttons(*m_layers);
    wire_n_button_highlights(*m_layers);

    // A map layer may lack some of these buttons; the command is then simply not offered.
    if (const auto button = m_layers->find_control("main_menu -n"))
        button->m_click_callback = [this] { on_main_menu(); };
    if (const auto button = m_layers->find_control("journal -n"))
        button->m_click_callback = [this] { on_journal(); };
    if (const auto button = m_layers->find_control("more -n"))
        button->m_click_callback = [this] { on_more(); };

    if (!game_screen->m_is_relaxed_mode && !m_is_freeplay) {
        if (const auto animation = base_game::get_animation("map_particle1")) {
            auto particles = std::make_shared<AnimationInstance>(animation);
            // The callback belongs to the instance itself, so it holds a raw pointer: a shared one
            // would form a cycle and keep the particles alive for good.
            particles->on_finished = [this, raw = particles.get()] { restart_after_random_delay(raw, 0.0f, 0.0f); };
            for (const auto& control : m_layers->controls)
                particles->bind(control->m_name, control);
            add_animation("map_particle1", particles);
            particles->apply_at(-1.0f);
            particles->end_time = -1.0f;
            particles->playing = true;
        }
    }

    auto cursor_holder = std::make_shared<base_game::CursorHolderControl>(context, "default_cursor_holder");
    cursor_holder->set_size(m_width, m_height);
    cursor_holder->m_cursor_name = k_default_cursor;
    cursor_holder->m_trigger_state = cs_target;
    add_child(std::move(cursor_holder));

    // "m00" decides whether the map has a clock. Once it is there the other three places are
    // required, and a missing one throws. That is why `on_update` tests only the first digit.
    if (const auto minutes_tens = m_layers->find_control("m00")) {
        m_clock_digits[0] = make_clock_digit(*minutes_tens);
        m_clock_digits[1] = make_clock_digit(*require(*m_layers, chapter_name, "m01"));
        m_clock_digits[2] = make_clock_digit(*require(*m_layers, chapter_name, "s00"));
        m_clock_digits[3] = make_clock_digit(*require(*m_layers, chapter_name, "s01"));
    }

    // Loaded now, on the loader thread, so that the chapter's end finds them cached.
    std::make_shared<CompleteChapterScreen>(context, m_width, m_height).reset();

    if (application::cheat_mode) {
        auto caption = std::make_shared<user_interface::TrueTypeTextControl>(context, "", "book antiqua", 26, 1);
        caption->set_position(624.0f, 728.0f);
        caption->set_size(400.0f, 40.0f);
        caption->m_text_alignment = align_centre_x | align_centre_y;
        caption->m_text = L"Nimbrel'13 cheat build";
        caption->m_colour = Colour(0.831f, 0.635f, 0.277f, 1.0f);
        caption->update_world_colours();
        add_child(std::move(caption));
    }

    // The pins build the badge or counter layer again; this caches its pictures.
    build_layer(context, nullptr, m_is_freeplay ? "level_record" : "obj_counter_scale").reset();
}

ChapterScreen::~ChapterScreen() {
    // These go ahead of the pin maps, which are destroyed with the remaining members after this
    // body.
    m_pin_layout.reset();
    for (auto& digit : m_clock_digits)
        digit.reset();
    m_layers.reset();
}

void ChapterScreen::on_update(float dt) {
    BaseScreenControl::on_update(dt);
    const bool relaxed = m_game_screen->m_is_relaxed_mode;
    if (m_shown && m_game_screen->m_is_paused && !relaxed) {
        // The pause screen covers the map, which clears `m_shown`: one pause screen per pause.
        show_pause_screen(*this, *m_game_screen);
        // Leaving here keeps the time-out dialog from being pushed in the same update as the pause
        // screen; the digits hold their last pose for this one update.
        return;
    }
    // A free-play map never runs out of time: its clock counts up, and a time-out there would
    // restart a story chapter that is not being played.
    if (m_shown && !relaxed && !m_is_freeplay && clock_time() <= 0.0f && !m_pending_pins.empty())
        show_time_is_up();

    if (!m_clock_digits[0])
        return;
    // A story clock runs on below zero until the time-out takes the map away; it reads 00:00.
    const int64_t seconds = std::max<int64_t>(0, static_cast<int64_t>(clock_time()));
    // A clock at 754.6 is cut to 754 seconds: 12 minutes and 34 seconds, so the digits are 1, 2, 3
    // and 4.
    const int64_t minutes = seconds / 60;
    const int64_t rest = seconds % 60;
    const int64_t digits[] = {minutes / 10, minutes % 10, rest / 10, rest % 10};
    // The half second aims at the middle of a digit's span: 7 is posed at 7.5, well away from its
    // neighbours at 6 and 8. A digit built without an animation is skipped.
    for (std::size_t i = 0; i < m_clock_digits.size(); ++i)
        if (AnimationInstance* instance = m_clock_digits[i]->m_animation_instance.get())
            instance->apply_at(static_cast<float>(digits[i]) + 0.5f);
}

void ChapterScreen::on_cursor_message(const user_interface::Message& message, int32_t state) {
    BaseScreenControl::on_cursor_message(message, state);
    // Only a story chapter can be ended: free play has no chapter list to move on in.
    if (message.code == user_interface::mt_right_button_down && application::cheat_mode && !m_is_freeplay)
        show_chapter_complete();
}

void ChapterScreen::on_activate() {
    // The counters are refreshed first, since the player may be coming back from a level with
    // fewer items left.
    update_pin_counter();
    if (m_pending_pins.empty() && !m_is_chapter_complete) {
        // Set when the dialog is posted, not when it closes: closing it activates the map again
        // with no pins pending, and without the flag a second dialog would be posted.
        m_is_chapter_complete = true;
        add_action_after_show(std::make_shared<base_game::CallbackAction>([this] { show_chapter_complete(); }), 0.0f);
    }
}

void ChapterScreen::on_shown() {
    context()->cursor_manager()->set_cursor(k_default_cursor);
    m_game_screen->m_is_clock_running = true;
}

// The counterpart of `on_shown`. The map only switches the flag; the time itself is kept by the
// game screen.
void ChapterScreen::on_deactivate() {
    m_game_screen->m_is_clock_running = false;
}

void ChapterScreen::show_time_is_up() {
    // The push comes first: it takes the map off show, so the restart posted next waits for the
    // dialog to go instead of running under it.
    push_dialog(*this, std::make_shared<TimeIsUpScreen>(context(), m_width, m_height));
    add_action_after_show(std::make_shared<base_game::CallbackAction>([this] { restart_chapter(); }), 0.0f);
}

void ChapterScreen::show_chapter_complete() {
    // A list with a single chapter gets the demo's closing dialog in place of the usual one. Both
    // are followed by the same `complete_chapter`.
    if (m_game_screen->m_chapters.size() == 1)
        push_dialog(*this, std::make_shared<CompleteDemoScreen>(context(), m_width, m_height));
    else
        push_dialog(*this, std::make_shared<CompleteChapterScreen>(context(), m_width, m_height));
    add_action_after_show(std::make_shared<base_game::CallbackAction>([this] { complete_chapter(); }), 0.0f);
}

void ChapterScreen::restart_chapter() {
    m_game_screen->restart_chapter();
}

void ChapterScreen::complete_chapter() {
    m_game_screen->complete_chapter();
}

void ChapterScreen::on_main_menu() {
    play_click();
    m_game_screen->return_to_main_menu();
}

void ChapterScreen::on_journal() {
    play_click();
    const auto& cursors = context()->cursor_manager();
    // The wait cursor covers just the construction of the journal, which happens on this thread;
    // the default one is back before the slide begins.
    cursors->set_cursor("wait.ani");
    auto journal = std::make_shared<JournalScreen>(context(), m_game_screen);
    cursors->set_cursor(k_default_cursor);
    m_manager->push_screen(std::move(journal), base_game::sat_slide, false);
}

// Unlike the other two buttons, no click sound.
void ChapterScreen::on_more() {
    m_game_screen->switch_freeplay_chapter();
}

std::shared_ptr<base_game::AnimatedControl> ChapterScreen::make_clock_digit(BaseControl& place) {
    auto digit = std::make_shared<base_game::AnimatedControl>(context(), "watches");
    place.add_child(digit);
    digit->disable();
    // The layer object is dropped when this function returns. Its controls stay under `digit`,
    // where the animation moves them through the bindings made below.
    const auto numbers = build_layer(context(), digit.get(), "menu_numbers");
    digit->set_size(place.width(), place.height());
    // Without the animation the digit gets no instance, which `on_update` allows for. The starting
    // pose at -1 lies before second 0, where the digit 0 begins.
    if (const auto animation = base_game::get_animation("menu_numbers")) {
        auto instance = std::make_shared<AnimationInstance>(animation);
        for (const auto& control : numbers->controls)
            instance->bind(control->m_name, control);
        digit->m_animation_instance = instance;
        instance->apply_at(-1.0f);
    }
    return digit;
}

void ChapterScreen::add_level_pin(const std::string& level_id, const std::string& slot) {
    // Only pending pins are recognised. Once `mark_level_pin_done` has dropped a level, adding it
    // again would build a second pin.
    if (m_pending_pins.count(level_id))
        return;
    if (!slot.empty())
        add_story_pin(level_id, slot);
    else if (const auto button = m_layers->find_control(level_id + " -b"))
        add_button_pin(level_id, button);
    else
        add_freeplay_pin(level_id);
}

void ChapterScreen::add_button_pin(const std::string& level_id, const std::shared_ptr<MaskedControl>& button) {
    register_pin(level_id, button);
    button->disable();
}

void ChapterScreen::add_freeplay_pin(const std::string& level_id) {
    const std::string& chapter = m_name;
    const auto pin = require(*m_layers, chapter, level_id + "_img -n");
    const auto highlight = require(*m_layers, chapter, level_id + "_img -r");
    register_pin(level_id, pin);
    base_game::add_button_hover(*pin, highlight, k_pin_hover);
    highlight->disable();

    // The "_pin" control only settles where the badge goes in the child order. The position comes
    // from the picture, shifted by (-10, -20): a picture at (300, 200) puts the badge at (290,
    // 180).
    const auto holder = add_badge_holder(*require(*m_layers, chapter, level_id + "_pin"));
    holder->set_position(x_of(*pin) - 10.0f, y_of(*pin) - 20.0f);
    auto badge = build_layer(context(), holder.get(), "level_record");
    holder->set_size(static_cast<float>(badge->original_width), static_cast<float>(badge->original_height));

    auto label = std::make_shared<user_interface::TrueTypeTextControl>(context(), "label", "book antiqua", 20, 2);
    label->m_text_alignment = align_right | align_centre_y;
    label->set_position_rounded(130.0f, 10.0f);
    label->set_size(75.0f, 25.0f);
    label->m_colour = Colour(0.0f, 0.0f, 0.0f, 1.0f);
    label->update_world_colours();
    holder->add_child(label);

    // Stored before the update call, which looks the badge up in this map and does nothing when it
    // is not there.
    m_pin_records[level_id] = {std::move(badge), std::move(label)};
    update_level_record(level_id);
}

void ChapterScreen::add_story_pin(const std::string& level_id, const std::string& slot) {
    // Two layers meet here: the pictures come from the pin layout, while the places, the cover and
    // the done mark come from the map. Slot "2" takes "level2_img -n" from the first and puts it
    // at "level2_img" of the second.
    const std::string base = "level" + slot;
    const std::string layout_name = m_name + "_levels";
    if (!m_pin_layout)
        throw Exception(MessageFormat("the map \"" + m_name + "\" has no pin layout for the pin of " + level_id));
    // Every control is fetched before any is changed, so a missing one throws while the slot is
    // still untouched.
    const auto picture = require(*m_pin_layout, layout_name, base + "_img -n");
    const auto highlight = require(*m_pin_layout, layout_name, base + "_img -r");
    const auto prev_picture = require(*m_pin_layout, layout_name, base + "_prev");
    const auto picture_place = require(*m_layers, m_name, base + "_img");
    const auto prev_place = require(*m_layers, m_name, base + "_prev");
    const auto top = require(*m_layers, m_name, base + "_pintop");
    const auto cover = require(*m_layers, m_name, base + "_cover");
    const auto done = require(*m_layers, m_name, base + "_done");

    // The two places only lend their position and their spot in the child order, so they are
    // hidden.
    picture_place->m_visible = false;
    prev_place->m_visible = false;
    done->m_visible = false;

    // The done mark carries the pictures shown with it, where the layer files put them.
    prev_picture->set_position(x_of(*prev_place) - x_of(*done), y_of(*prev_place) - y_of(*done));
    done->add_child(prev_picture);
    // The position was relative to the map and must become relative to the done mark: (400, 300)
    // with the mark at (380, 290) turns into (20, 10). The next line still reads the old position
    // after the removal.
    top->remove_from_parent();
    top->set_position(x_of(*top) - x_of(*done), y_of(*top) - y_of(*done));
    done->add_child(top);

    picture->set_position(x_of(*picture_place), y_of(*picture_place));
    highlight->set_position(x_of(*picture_place), y_of(*picture_place));
    // Both go just before the place control, so the highlight follows the picture in the child
    // order.
    add_child(picture, picture_place.get());
    add_child(highlight, picture_place.get());

    register_pin(level_id, picture);
    picture->disable();
    base_game::add_button_hover(*picture, highlight, k_pin_hover);
    // The highlight lies exactly over the picture; disabled, it leaves the cursor to the picture,
    // which drives the hover.
    highlight->disable();

    const auto holder = add_badge_holder(*cover);
    // The holder is not stored: `show_pin_counter` finds it again as the parent of the counter's
    // first control, so the layer must be built directly under it. It stays hidden until a count
    // above 0 arrives.
    auto counter = build_layer(context(), holder.get(), "obj_counter_scale");
    holder->set_size(static_cast<float>(counter->original_width), static_cast<float>(counter->original_height));
    holder->set_position(x_of(*picture_place) + 45.0f, y_of(*picture_place) - 45.0f);
    holder->m_visible = false;
    m_pin_counters[level_id] = std::move(counter);

    // The instance is stored under the level id, not the slot, because opening and closing look it
    // up that way. A slot without an animation still gets a working pin.
    if (const auto animation = base_game::get_animation("chapter_slot_" + slot)) {
        auto instance = std::make_shared<AnimationInstance>(animation);
        instance->bind("level_cover", cover);
        instance->bind("level_done", done);
        instance->apply_at(-1.0f);
        add_animation(level_id, std::move(instance));
    }
}

void ChapterScreen::register_pin(const std::string& level_id, const std::shared_ptr<MaskedControl>& pin) {
    m_pending_pins[level_id] = pin;
    // The id is captured by copy, since the callback outlives the reference passed in.
    pin->m_click_callback = [this, level_id] { on_level_pin_click(level_id); };
}

std::shared_ptr<BaseControl> ChapterScreen::add_badge_holder(BaseControl& before) {
    auto holder = std::make_shared<BaseControl>("label_dummy", context());
    // Disabled, so that a badge lying over a pin does not take its clicks.
    holder->disable();
    add_child(holder, &before);
    return holder;
}

void ChapterScreen::open_level_pin(const std::string& level_id) {
    const auto pin = m_pending_pins.find(level_id);
    if (pin == m_pending_pins.end())
        return;
    // The appearance waits for the map to be shown, but the pin is enabled right away. Free-play
    // and button pins have no animation under their id and skip this step.
    if (find_animation(level_id))
        add_action_after_show(std::make_shared<base_game::PlayScreenAnimationAction>(this, level_id, "appear"), 0.0f);
    pin->second->m_enabled = true;
}

void ChapterScreen::mark_level_pin_done(const std::string& level_id, bool immediately) {
    // This part does not ask whether the pin is pending, so a repeated call for a closed level
    // poses or plays its mark again and leaves the pin set alone.
    if (const auto instance = find_animation(level_id)) {
        if (immediately) {
            instance->time = instance->animation->marker_time("default_end");
            instance->apply_at(instance->time);
        } else {
            // Setting `time` along with the pose gives the queued play its starting point, so it
            // runs from "appear" on, not from wherever the opening had got to.
            instance->time = instance->animation->marker_time("appear");
            instance->apply_at(instance->time);
            add_action_after_show(
                std::make_shared<base_game::PlayScreenAnimationAction>(this, level_id, "default_end"), 0.0f);
        }
    }
    const auto pin = m_pending_pins.find(level_id);
    if (pin == m_pending_pins.end())
        return;
    // The pin is disabled before the erase, which invalidates the iterator. Erasing the last pin
    // also stops the time-out check and lets the next `on_activate` end the chapter.
    pin->second->disable();
    m_pending_pins.erase(pin);
}

void ChapterScreen::on_level_pin_click(const std::string& level_id) {
    play_click();
    m_game_screen->enter_level(level_id);
}

void ChapterScreen::show_pin_counter(const std::string& level_id, uint32_t items_left) {
    const auto found = m_pin_counters.find(level_id);
    if (found == m_pin_counters.end())
        return;
    const LayeredControls& counter = *found->second;
    // All digit pictures are hidden first; otherwise the old count would stay visible under the
    // new one.
    for (const auto& control : counter.controls)
        if (contains(control->m_name, "-n"))
            control->m_visible = false;
    set_visible(counter, "without_s", items_left <= 1);

    // A counter layer without controls offers no way to its holder, so nothing more can be shown.
    BaseControl* holder = counter.controls.empty() ? nullptr : counter.controls.front()->parent();
    if (!holder)
        return;
    if (items_left == 0) {
        holder->m_visible = false;
        return;
    }
    holder->m_visible = true;
    holder->bring_to_front();
    // "100 -n" does not exist: a larger count shows as many as the two digits can.
    const uint32_t shown = std::min(items_left, k_counter_limit);
    // A count of 37 shows "7 -n" and "30 -n", and 20 shows "0 -n" and "20 -n". A count of 5 asks
    // for "5 -n" and "00 -n"; a picture the layer lacks is passed over.
    set_visible(counter, std::to_string(shown % 10) + " -n", true);
    set_visible(counter, std::to_string(shown / 10) + "0 -n", true);
}

void ChapterScreen::update_pin_counter() {
    // Button and free-play pins are in this map too, but have no counter and are passed over by
    // the call.
    for (const auto& [level_id, pin] : m_pending_pins)
        show_pin_counter(level_id, m_game_screen->level_items_left(level_id));
}

void ChapterScreen::update_level_record(const std::string& level_id) {
    const auto found = m_pin_records.find(level_id);
    if (found == m_pin_records.end())
        return;
    const LayeredControls& badge = *found->second.first;

    const auto timing = m_game_screen->m_level_timings.find(level_id);
    // A level without a recorded time gets the huge stand-by value, so its badge shows the target
    // and no medal.
    const float best = timing != m_game_screen->m_level_timings.end() ? timing->second : k_no_best_time;
    const float target =
        base_game::get_options_file("game").get_float_parameter("levels_record." + level_id, 5.0f)->value * 60.0f;
    // Strictly less: with the default of 5 minutes the target is 300 seconds, which 299.5 beats
    // and 300 does not. A best time that misses the target is not displayed.
    const bool beaten = best < target;
    set_visible(badge, "record", !beaten);
    set_visible(badge, "new_record", beaten);
    set_visible(badge, "record_medal", beaten);
    found->second.second->m_text = LevelRecordScreen::time_text(beaten ? best : target);
}

void ChapterScreen::show_level_record(const std::string& level_id, float time, bool is_new_record) {
    // The badge reads the best time from the game screen, not from `time`, so a new record must be
    // stored there before this call.
    update_level_record(level_id);
    add_action_after_show(std::make_shared<base_game::CallbackAction>(
                              [this, time, is_new_record] { push_level_record_screen(time, is_new_record); }),
                          0.0f);
}

void ChapterScreen::push_level_record_screen(float time, bool is_new_record) {
    push_dialog(*this, std::make_shared<LevelRecordScreen>(context(), m_width, m_height, time, is_new_record));
}

std::shared_ptr<MaskedControl> ChapterScreen::require(const LayeredControls& layer, const std::string& layer_name,
                                                      const std::string& name) {
    // Meant for controls the map cannot do without: the exception names both layer and control,
    // where a null pointer would fail later without a hint.
    auto control = layer.find_control(name);
    if (!control)
        throw Exception(MessageFormat("the layer file \"" + layer_name + "\" has no control \"" + name + "\""));
    return control;
}

float ChapterScreen::clock_time() const {
    return m_is_freeplay ? m_game_screen->m_elapsed_time : m_game_screen->m_timer;
}

void show_pause_screen(base_game::BaseScreenControl& screen, GameScreen& game_screen) {
    // Unlike `push_dialog`, this sets no size; the pause screen is given only the game screen.
    screen.m_manager->push_screen(std::make_shared<PauseScreen>(&game_screen), base_game::sat_fade, false);
}

}  // namespace orv::ho_game
