#include "orv/ho_game/SimpleGameLevelScreen.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterScope.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/base_game/SimpleMusicTheme.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/MapButtons.h"
#include "orv/ho_game/OptionsScreen.h"
#include "orv/ho_game/TimeIsUpScreen.h"
#include "orv/ho_game/TutorialPromtDialogScreen.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/user_interface/Message.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(SimpleGameLevelScreen)

namespace {

using base_game::AnimationInstance;

// A recharge time from the options "game", added with `default_value` when missing. A value that
// is no finite number of seconds >= 0 would stall or break the countdown: the default stands in.
float option_time(const std::string& key, float default_value) {
    const float value = base_game::get_options_file("game").get_float_parameter(key, default_value)->value;
    return std::isfinite(value) && value >= 0.0f ? value : default_value;
}

// The saved number under the stack's top, when it is one: a damaged profile may hold no key or
// other text, and then the level keeps its own value.
std::optional<float> read_number(const base_game::ParameterStack& stack) {
    const std::string& text = stack.top()->value();
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Whole seconds of `seconds` toward zero, held to [low, high] so that a stray clock never
// overflows the conversion.
int32_t whole_seconds(float seconds, int32_t low, int32_t high) {
    if (!(seconds > static_cast<float>(low)))
        return low;
    if (!(seconds < static_cast<float>(high)))
        return high;
    return static_cast<int32_t>(seconds);
}

void set_enabled(const std::shared_ptr<base_game::MaskedControl>& control, bool enabled) {
    if (!control)
        return;
    if (enabled)
        control->m_enabled = true;
    else
        control->disable();
}

std::shared_ptr<base_game::Animation> require_animation(const std::string& name, const std::string& level_name) {
    std::shared_ptr<base_game::Animation> animation = base_game::get_animation(name);
    if (!animation)
        throw Exception(MessageFormat("the animation {0} of the level {1} does not exist", name, level_name));
    return animation;
}

// The level music, or empty when the file is missing: a level plays on without music.
std::shared_ptr<sound_system::BaseSound2D> fetch_music(const std::string& name) {
    try {
        return sound_system::get_streamed_sound_2d(name, 0);
    } catch (const Exception&) {
        return nullptr;
    }
}

void play_button_sound() {
    base_game::play_sound_effect(base_game::sound_effects_volume(), "button_0.ogg");
}

}  // namespace

SimpleGameLevelScreen::SimpleGameLevelScreen(user_interface::UserInterfaceContext* context,
                                             const std::string& level_id, const std::string& level_name,
                                             GameScreen* game_screen, float default_skip_time)
    : BaseGameLevelScreen(context, level_id, level_name, game_screen), skip_time(default_skip_time) {
    if (game_screen->m_is_freeplay_mode) {
        // No level name: the screens of one free-play level share their hint time.
        hint_time = option_time("levels_freeplay_hint." + level_id, 10.0f);
    } else {
        const std::string key = level_id + "_" + level_name;
        hint_time = option_time("levels_hint." + key, 10.0f);
        skip_time = option_time("levels_skip." + key, default_skip_time);
    }
    if (application::cheat_mode)
        hint_time = 2.0f;

    background_plane = std::make_shared<user_interface::BaseControl>("background plane", context);
    background_plane->set_size(width(), height());
    add_child(background_plane, children().empty() ? nullptr : children().front().get());

    level_menu = std::make_shared<base_game::LayeredControls>(context, this, base_game::get_level_desc("level_menu"));
    scrollable_control = level_menu->find_control("scrollable");
    if (scrollable_control)
        scrollable_control->m_visible = false;

    items_panel = std::make_shared<ItemsContainer>(level_menu, context);
    add_child(items_panel);
    items_panel->set_position_rounded(5.0f, 150.0f);
    items_panel->set_size(200.0f, 384.0f);

    // Roll-overs, texts and effects lie over the buttons: they must never take the cursor.
    for (const auto& control : level_menu->controls) {
        const std::string& name = control->m_name;
        if (name.find("-r") != std::string::npos || name.find("-t") != std::string::npos ||
            name.find("effect") != std::string::npos)
            control->disable();
    }
    wire_n_button_highlights(*level_menu);

    map_button = level_menu->find_control("map_menu -n");
    if (map_button)
        map_button->m_click_callback = [this] {
            play_button_sound();
            this->game_screen->return_to_chapter(this);
        };
    if (const auto options = level_menu->find_control("options -n"))
        options->m_click_callback = [this] {
            play_button_sound();
            auto screen = std::make_shared<OptionsScreen>(this->context(), this->game_screen);
            screen->set_size(width(), height());
            m_manager->push_screen(screen, base_game::sat_fade, false);
        };
    if (const auto help = level_menu->find_control("help_button -n"))
        help->m_click_callback = [this] {
            play_button_sound();
            m_manager->push_screen(std::make_shared<HelpScreen>(this->game_screen), base_game::sat_fade, false);
        };

    hint_button = level_menu->find_control("get_hint -n");
    set_enabled(hint_button, false);
    wire_charge_button(hint_button, "hint");
    if (hint_button)
        hint_button->m_click_callback = boost::bind(&SimpleGameLevelScreen::use_hint, this);
    // The constructor's time decides, not the option: an option cannot give a level a skip.
    if (default_skip_time > 0.0f) {
        skip_button = level_menu->find_control("skip_it -n");
        set_enabled(skip_button, false);
        wire_charge_button(skip_button, "skip");
        if (skip_button)
            skip_button->m_click_callback = boost::bind(&SimpleGameLevelScreen::show_skip_prompt, this);
    } else {
        for (const auto& control : level_menu->controls)
            if (control->m_name.find("skip") != std::string::npos)
                control->m_visible = false;
    }

    const char* places[] = {"watches_m0", "watches_m1", "watches_s0", "watches_s1"};
    for (std::size_t i = 0; i < clock_digits.size(); ++i)
        if (const auto place = level_menu->find_control(places[i]))
            clock_digits[i] = make_clock_digit(*place);

    // Built and dropped now, on the loader thread, so that their layers, pictures and the win
    // music are cached with the level and the dialogs open without loading.
    std::make_shared<CompleteLevelScreen>(context, width(), height()).reset();
    std::make_shared<base_game::YesNoCancelDialogScreen>(context, "skip_promt_dialog", width(), height()).reset();

    set_hint_button_enabled(false);
}

SimpleGameLevelScreen::~SimpleGameLevelScreen() = default;

void SimpleGameLevelScreen::wire_charge_button(const std::shared_ptr<base_game::MaskedControl>& button,
                                               const std::string& animation) {
    auto instance = std::make_shared<AnimationInstance>(require_animation(animation, level_name));
    for (const auto& control : level_menu->controls)
        instance->bind(control->m_name, control);
    if (button)
        instance->bind("normal", button);
    instance->apply_at(instance->time);
    // A ready button calls again for attention every 10 s, from its "appear" marker.
    instance->on_finished = boost::bind(&BaseScreenControl::restart_from_marker_after_random_delay, this,
                                        instance.get(), std::string("appear"), 10.0f, 10.0f);
    add_animation(animation, std::move(instance));
}

std::shared_ptr<base_game::AnimatedControl> SimpleGameLevelScreen::make_clock_digit(user_interface::BaseControl& place) {
    auto digit = std::make_shared<base_game::AnimatedControl>(context(), "watches");
    place.add_child(digit);
    digit->disable();
    const base_game::LayeredControls numbers(context(), digit.get(), base_game::get_level_desc("watches_numbers"));
    digit->set_size(place.width(), place.height());
    auto instance = std::make_shared<AnimationInstance>(require_animation("watches_numbers", level_name));
    for (const auto& control : numbers.controls)
        instance->bind(control->m_name, control);
    instance->apply_at(instance->time);
    digit->m_animation_instance = std::move(instance);
    return digit;
}

std::shared_ptr<base_game::MaskedControl> SimpleGameLevelScreen::menu_control(const std::string& name) const {
    return level_menu->find_control(name);
}

void SimpleGameLevelScreen::set_menu_visible(const std::string& name, bool visible) const {
    if (const auto control = menu_control(name))
        control->m_visible = visible;
}

float SimpleGameLevelScreen::clock_value() const {
    return game_screen->m_is_freeplay_mode ? game_screen->m_elapsed_time : game_screen->m_timer;
}

void SimpleGameLevelScreen::on_update(float dt) {
    BaseScreenControl::on_update(dt);

    // A deactivated window pauses a timed story and free play; the relaxed story plays on.
    if (m_shown && game_screen->m_is_paused && (!game_screen->m_is_relaxed_mode || game_screen->m_is_freeplay_mode)) {
        show_pause_screen(*this, *game_screen);
        return;
    }

    const int32_t clock = whole_seconds(clock_value(), -1000000000, 1000000000);
    const int32_t minutes = clock / 60;
    const int32_t seconds = clock % 60;
    const int32_t shown[] = {minutes / 10, minutes % 10, seconds / 10, seconds % 10};
    for (std::size_t i = 0; i < clock_digits.size(); ++i)
        if (clock_digits[i] && clock_digits[i]->m_animation_instance)
            clock_digits[i]->m_animation_instance->apply_at(static_cast<float>(shown[i]) + 0.5f);

    if (!m_shown)
        return;

    // Once: the dialog it opens covers the level, which is shown again, still out of time, before
    // its end runs.
    if (!level_done && !game_screen->m_is_relaxed_mode && clock_value() < 0.0f)
        time_up();

    if (hints_enabled && hint_time > hint_timer && advance_charge(hint_timer, hint_time, dt, "")) {
        set_menu_visible("ready", true);
        set_enabled(hint_button, true);
        if (const auto hint = find_animation("hint")) {
            hint->delay = 0.0f;
            hint->time = 0.0f;
            hint->playing = true;
        }
        base_game::play_sound_effect(base_game::sound_effects_volume(), "hint_ready_0.ogg");
    }
    // The skip charges whether hints are enabled or not, and silently.
    if (skip_button && skip_time > skip_timer && advance_charge(skip_timer, skip_time, dt, "skip_")) {
        set_menu_visible("skip_ready", true);
        set_enabled(skip_button, true);
        if (const auto skip = find_animation("skip")) {
            skip->time = 0.0f;
            skip->playing = true;
        }
    }
}

bool SimpleGameLevelScreen::advance_charge(float& timer, float time, float dt, const std::string& prefix) {
    // The old digits go before the charge moves, the new ones come after: one pair is visible
    // while it charges, none once it is full.
    show_countdown(prefix, time - timer, false);
    timer += dt;
    if (timer < time) {
        show_countdown(prefix, time - timer, true);
        return false;
    }
    timer = time;
    show_countdown(prefix, 0.0f, false);
    return true;
}

void SimpleGameLevelScreen::on_cursor_message(const user_interface::Message& message, int32_t state) {
    BaseGameLevelScreen::on_cursor_message(message, state);
    if (message.code == user_interface::mt_right_button_down && application::cheat_mode)
        show_skip_prompt();
}

void SimpleGameLevelScreen::on_activate() {
    BaseGameLevelScreen::on_activate();
    if (music_name.empty())
        return;
    if (auto music = fetch_music(music_name)) {
        base_game::MusicThemeManager::instance().push_theme(
            std::make_shared<base_game::SimpleMusicTheme>(std::move(music), true));
        m_is_music_pushed = true;
    }
}

void SimpleGameLevelScreen::on_shown() {
    BaseGameLevelScreen::on_shown();
    game_screen->m_is_clock_running = true;
}

void SimpleGameLevelScreen::on_deactivate() {
    BaseGameLevelScreen::on_deactivate();
    game_screen->m_is_clock_running = false;
    // Only a theme this level pushed: popping another would take the menu's music off.
    if (m_is_music_pushed) {
        base_game::MusicThemeManager::instance().pop_theme();
        m_is_music_pushed = false;
    }
}

void SimpleGameLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>&) {
    // Fetched and dropped: the music is then cached with the level's group.
    if (!music_name.empty())
        fetch_music(music_name).reset();
}

uint32_t SimpleGameLevelScreen::items_left() const {
    if (level_done)
        return 0;
    if (!scene_built)
        return static_cast<uint32_t>(std::max(stored_items_left, 0));
    return items_panel->remaining_total();
}

std::shared_ptr<base_game::Parameter> SimpleGameLevelScreen::save_state() const {
    auto root = std::make_shared<base_game::Parameter>(level_name);
    base_game::ParameterStack stack(root);
    stack.push_float("base_hint", hint_timer);
    stack.add_bool("hint_enabled", hints_enabled);
    stack.pop();
    // The recharge time under "..._timer" and the charge under "..._time": saved games hold them so.
    stack.push_float("base_skip_timer", skip_time);
    stack.pop();
    stack.push_float("base_skip_time", skip_timer);
    stack.pop();
    return root;
}

void SimpleGameLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    if (!state)
        return;
    base_game::ParameterStack stack(state);
    {
        const base_game::ParameterScope hint(stack, "base_hint");
        // Just short of full: a hint saved ready goes through the ready step (marker, button,
        // animation, sound) again on the next update.
        if (const auto charge = read_number(stack))
            hint_timer = *charge - 0.001f;
        set_hint_enabled(stack.read_bool("hint_enabled"));
    }
    {
        const base_game::ParameterScope recharge(stack, "base_skip_timer");
        skip_time = read_number(stack).value_or(skip_time);
    }
    const base_game::ParameterScope charge(stack, "base_skip_time");
    skip_timer = read_number(stack).value_or(skip_timer);
    if (skip_button && skip_timer >= skip_time) {
        if (const auto skip = find_animation("skip")) {
            skip->time = skip->animation->marker_time("default_end");
            skip->apply_at(skip->time);
        }
        set_menu_visible("skip_ready", true);
        set_enabled(skip_button, true);
    }
}

bool SimpleGameLevelScreen::show_hint() {
    return false;
}

void SimpleGameLevelScreen::skip_level() {
    // A level ends once: a skip that comes after a time-out or a completion is dropped.
    if (level_done)
        return;
    level_done = true;
    game_screen->complete_level_screen(m_name, level_name, false);
    game_screen->finish_level(m_name, false);
}

void SimpleGameLevelScreen::show_help() {}

void SimpleGameLevelScreen::end_level(const std::shared_ptr<base_game::BaseScreenControl>& dialog) {
    // Whichever end comes first wins: a completion still waiting out its delay when the clock runs
    // out (or the other way round) would stack a second dialog and run the level's end twice.
    if (level_done)
        return;
    set_enabled(map_button, false);
    dialog->set_size(width(), height());
    m_manager->push_screen(dialog, base_game::sat_fade, false);
    add_action_after_show(
        std::make_shared<base_game::CallbackAction>(boost::bind(&BaseGameLevelScreen::on_level_done, this)), 0.0f);
    level_done = true;
    game_screen->complete_level_screen(m_name, level_name);
}

void SimpleGameLevelScreen::complete_level() {
    end_level(std::make_shared<CompleteLevelScreen>(context(), width(), height()));
}

void SimpleGameLevelScreen::complete_level_after(float delay, bool after_show) {
    ++completions_queued;
    auto complete = std::make_shared<base_game::CallbackAction>([this] { complete_level(); });
    if (after_show)
        add_action_after_show(std::move(complete), delay);
    else
        add_action(std::move(complete), delay);
}

void SimpleGameLevelScreen::time_up() {
    end_level(std::make_shared<TimeIsUpScreen>(context(), width(), height()));
}

void SimpleGameLevelScreen::offer_help() {
    if (game_screen->m_need_help_promt) {
        auto prompt = std::make_shared<base_game::CallbackAction>([this] {
            auto dialog = std::make_shared<TutorialPromtDialogScreen>(this->game_screen);
            dialog->m_result_callback = [this](int answer) {
                if (answer == 1)
                    show_help();
            };
            m_manager->push_screen(dialog, base_game::sat_fade, false);
        });
        // Built on the loader thread the screen is not in the manager yet: the prompt waits for
        // its first show. A level already shown would wait for a show that does not come.
        if (m_manager && m_shown)
            add_action(std::move(prompt), 0.0f);
        else
            add_action_after_show(std::move(prompt), 0.0f);
    } else if (game_screen->m_need_help_screen) {
        show_help();
    }
}

void SimpleGameLevelScreen::create_help_panel(const std::string& layer_file, int32_t reserved_slots) {
    if (help_panel)
        help_panel->remove_from_parent();
    help_panel = std::make_shared<user_interface::BaseControl>("help", context());
    help_panel->disable();
    {
        const base_game::LayeredControls layers(context(), help_panel.get(), base_game::get_level_desc(layer_file));
        help_panel->set_size(static_cast<float>(layers.original_width), static_cast<float>(layers.original_height));
    }
    items_panel->reserved_rows = reserved_slots;
    add_child(help_panel);
    auto appear = std::make_shared<AnimationInstance>(require_animation("ticket", level_name));
    appear->bind("control", help_panel);
    appear->channels = base_game::ch_colours;
    appear->apply_at(appear->time);
    appear->end_time = -1.0f;
    appear->playing = true;
    add_animation("help", std::move(appear));
}

void SimpleGameLevelScreen::preload_help_layer(const std::string& layer_file) {
    base_game::LayeredControls(context(), help_panel.get(), base_game::get_level_desc(layer_file));
}

void SimpleGameLevelScreen::set_hint_button_enabled(bool visible) {
    if (hint_button)
        hint_button->m_visible = visible;
    for (const auto& control : level_menu->controls)
        if (control->m_name.find("hint") != std::string::npos)
            control->m_visible = visible;
    if (visible)
        return;
    if (const auto hint = find_animation("hint"))
        hint->playing = false;
    set_menu_visible("ready", false);
    set_menu_visible("infinity", false);
    for (int32_t digit = 0; digit < 10; ++digit) {
        set_menu_visible(std::to_string(digit), false);
        set_menu_visible(std::to_string(digit) + "0", false);
    }
}

void SimpleGameLevelScreen::set_hint_enabled(bool enabled) {
    hints_enabled = enabled;
    set_enabled(hint_button, false);
    set_menu_visible("infinity", !enabled);
    if (enabled && hint_timer >= hint_time)
        set_enabled(hint_button, true);
}

void SimpleGameLevelScreen::use_hint() {
    if (!show_hint())
        return;
    base_game::play_sound_effect(base_game::sound_effects_volume(), "hint_0.ogg");
    set_menu_visible("ready", false);
    hint_timer = 0.0f;
    set_enabled(hint_button, false);
    if (const auto hint = find_animation("hint")) {
        hint->time = 0.0f;
        hint->playing = false;
        hint->apply_at(0.0f);
    }
}

void SimpleGameLevelScreen::show_skip_prompt() {
    auto dialog = std::make_shared<base_game::YesNoCancelDialogScreen>(context(), "skip_promt_dialog", width(),
                                                                       height());
    dialog->m_result_callback = boost::bind(&SimpleGameLevelScreen::on_skip_answer, this, boost::placeholders::_1);
    dialog->set_size(width(), height());
    m_manager->push_screen(dialog, base_game::sat_fade, false);
}

void SimpleGameLevelScreen::on_skip_answer(int32_t answer) {
    if (answer > 0)
        add_action_after_show(
            std::make_shared<base_game::CallbackAction>(boost::bind(&SimpleGameLevelScreen::skip_level, this)), 0.0f);
}

void SimpleGameLevelScreen::show_countdown(const std::string& prefix, float remaining, bool visible) const {
    // The menu has tens up to "90": a longer wait shows 99 until it is shorter.
    const int32_t seconds = whole_seconds(remaining, 0, 99);
    set_menu_visible(prefix + std::to_string(seconds % 10), visible);
    set_menu_visible(prefix + std::to_string(seconds / 10) + "0", visible);
}

void SimpleGameLevelScreen::show_hint_countdown(bool visible) {
    show_countdown("", hint_time - hint_timer, visible);
}

void SimpleGameLevelScreen::show_skip_countdown(bool visible) {
    show_countdown("skip_", skip_time - skip_timer, visible);
}

}  // namespace orv::ho_game
