/*
 * Runs a menu whose buttons lead to an operation of the game screen or to another screen pushed on
 * top. The constructor builds the layer, connects clicks and highlights, and starts decorations
 * that replay themselves. Starting a game can pass through two dialogs, first whether to continue
 * and then which mode. Each dialog is built inside a resource group of its own, which is unloaded
 * when its answer arrives. Answers are queued as actions of the menu instead of being run inside
 * the dialog's callback.
 */
#include "orv/ho_game/MainMenuScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/ho_game/CreateNewProfileScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/MenuLayers.h"
#include "orv/ho_game/OptionsScreen.h"
#include "orv/ho_game/ProfilesScreen.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceGroupScope.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <boost/bind/bind.hpp>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(MainMenuScreen)

namespace {

constexpr const char* k_start_game_group = "start_game";
constexpr const char* k_game_modes_group = "game_type_dialog";

// A looping decoration of the menu's layer.
struct Decoration {
    // Names the animation resource and is also the name under which the running instance is added
    // to the screen.
    const char* animation;
    bool track_copies;  // the animation moves copies of layer controls ("<control>$<n>")
    float min_pause;    // seconds before each replay, drawn afresh every time
    float max_pause;
};

// A range of 0 to 0 means no pause, so "roza_vetrov" replays at once while the others wait 5 to 15
// seconds.
constexpr Decoration k_decorations[] = {
    {"roza_vetrov", false, 0.0f, 0.0f},
    {"flare1", false, 5.0f, 15.0f},
    {"flare2", true, 5.0f, 15.0f},
    {"flare3", false, 5.0f, 15.0f},
    {"ship", true, 5.0f, 15.0f},
};

void play_button_sound() {
    base_game::play_sound_effect(base_game::sound_effects_volume(), "button_0.ogg");
}

}  // namespace

MainMenuScreen::MainMenuScreen(user_interface::UserInterfaceContext* context, GameScreen* game_screen)
    : BaseScreenControl(context, "Main Menu"), m_game_screen(game_screen) {
    m_width = game_screen->width();
    m_height = game_screen->height();
    notify_size_changed();

    m_layers = std::make_shared<base_game::LayeredControls>(context, this, base_game::get_level_desc("main_menu"));
    disable_plain_controls(*m_layers);
    wire_button_highlights(*m_layers);

    const std::pair<const char*, void (MainMenuScreen::*)()> buttons[] = {
        {"start_game -n", &MainMenuScreen::on_start_game}, {"options -n", &MainMenuScreen::on_options},
        {"help -n", &MainMenuScreen::on_help},             {"quit_game -n", &MainMenuScreen::on_quit},
        {"change_profile -b", &MainMenuScreen::on_change_profile}, {"bonus -n", &MainMenuScreen::on_bonus},
    };
    // The bound callback holds a bare pointer to this screen, so no button may be clicked after
    // the screen has gone. A button the layer lacks is skipped.
    for (const auto& [name, handler] : buttons)
        if (const auto button = m_layers->find_control(name))
            button->m_click_callback = boost::bind(handler, this);

    // No text is set here; on_activate fills it in through update_profile_name.
    m_profile_name = std::make_shared<user_interface::TrueTypeTextControl>(context, "", "book antiqua", 26, 1);
    m_profile_name->set_position_rounded(190.0f, 668.0f);
    m_profile_name->set_size(180.0f, 36.0f);
    m_profile_name->m_text_alignment = align_left | align_centre_y;
    m_profile_name->m_colour = Colour(0.831f, 0.635f, 0.277f, 1.0f);
    m_profile_name->update_world_colours();
    add_child(m_profile_name);

    for (const Decoration& decoration : k_decorations) {
        const auto animation = base_game::get_animation(decoration.animation);
        // A missing decoration is left out and the menu works without it, unlike the loading
        // screen, which raises an exception for its animation.
        if (!animation)
            continue;
        auto instance = std::make_shared<base_game::AnimationInstance>(animation);
        // The copies have to be in the layer before the bind loop below runs, or the animation's
        // "$" names would find no control.
        if (decoration.track_copies)
            m_layers->add_track_copies(animation);
        // The callback is stored in the instance itself, so it captures a raw pointer: a shared
        // one would form a cycle and the instance would never be freed.
        instance->on_finished = [this, raw = instance.get(), decoration] {
            restart_after_random_delay(raw, decoration.min_pause, decoration.max_pause);
        };
        for (const auto& control : m_layers->controls)
            instance->bind(control->m_name, control);
        // A time of -1 stands for the animation's present time, so this gives the controls their
        // starting pose.
        instance->apply_at(-1.0f);
        instance->end_time = -1.0f;
        instance->playing = true;
        add_animation(decoration.animation, std::move(instance));
    }

    // The menu is built on the loader thread, while pushing a screen belongs to the main thread,
    // so the offer is queued here instead of being made directly.
    add_action_after_show(std::make_shared<base_game::CallbackAction>([this] { offer_new_profile(); }), 0.0f);
}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::on_activate() {
    BaseScreenControl::on_activate();
    // The player may have been changed in a screen pushed over the menu, so the name is read again
    // on each return.
    update_profile_name();
}

void MainMenuScreen::set_bonus_visible(bool visible) {
    // The match is on part of the name, so the button "bonus -n" and its highlight "bonus -r" are
    // switched together.
    for (const auto& control : m_layers->controls)
        if (control->m_name.find("bonus") != std::string::npos)
            control->m_visible = visible;
    if (!visible)
        return;
    // The loop above has also made the highlight visible, so its colour must be brought in line
    // with the hover animation. The inner test covers a highlight that was given no animation.
    if (const auto highlight = m_layers->find_control("bonus -r"))
        if (highlight->m_animation_instance)
            highlight->m_animation_instance->apply_at(-1.0f);
}

void MainMenuScreen::update_profile_name() {
    const auto provider = base_game::profiles_manager_provider();
    if (!provider)
        return;
    const std::shared_ptr<base_game::ProfilesManager> profiles = provider->profiles_manager();
    // The current player is the first entry of the list. The check for an empty list keeps index 0
    // valid.
    if (profiles && !profiles->names.empty())
        m_profile_name->m_text = profiles->profile_name(0);
}

void MainMenuScreen::on_start_game() {
    play_button_sound();
    // With neither a chapter screen nor a chapter name there is no game to continue, so the first
    // question is skipped. Either one alone is enough to ask it.
    if (!m_game_screen->m_chapter_screen && m_game_screen->m_current_chapter_name.empty()) {
        show_game_modes_dialog();
        return;
    }
    // The scope must open before the dialog is constructed, so that what the dialog loads belongs
    // to this group. on_start_game_answer unloads it by the same constant.
    const resource_manager::ResourceGroupScope scope(k_start_game_group, nullptr);
    auto dialog = std::make_shared<base_game::YesNoCancelDialogScreen>(context(), "start_game", m_width, m_height);
    dialog->m_result_callback = boost::bind(&MainMenuScreen::on_start_game_answer, this, boost::placeholders::_1);
    push_over(dialog);
}

void MainMenuScreen::on_options() {
    play_button_sound();
    push_over(std::make_shared<OptionsScreen>(context(), m_game_screen));
}

void MainMenuScreen::on_help() {
    play_button_sound();
    push_over(std::make_shared<HelpScreen>(m_game_screen));
}

void MainMenuScreen::on_quit() {
    play_button_sound();
    m_game_screen->show_quit_dialog();
}

void MainMenuScreen::on_change_profile() {
    play_button_sound();
    push_over(std::make_shared<ProfilesScreen>(context()));
}

void MainMenuScreen::on_bonus() {
    play_button_sound();
    m_game_screen->start_freeplay();
}

// The answers are acted on once the dialog has gone and the menu is fully shown again: the
// story flow switches screens, which must not start while the dialog is still leaving.
void MainMenuScreen::on_start_game_answer(int32_t answer) {
    // Unloading comes before the answer is looked at, so a cancel releases the group too. A cancel
    // (-1) then matches neither branch and leaves the menu as it was.
    resource_manager::resource_context_manager().unload_group(k_start_game_group);
    if (answer == 1)
        post([this] { m_game_screen->continue_game(); });
    else if (answer == 0)
        post([this] { show_game_modes_dialog(); });
}

void MainMenuScreen::show_game_modes_dialog() {
    // Uses a different group from the continue dialog, so each answer handler unloads only its own
    // dialog's resources.
    const resource_manager::ResourceGroupScope scope(k_game_modes_group, nullptr);
    auto dialog =
        std::make_shared<base_game::YesNoCancelDialogScreen>(context(), "start_game_modes", m_width, m_height);
    dialog->m_result_callback = boost::bind(&MainMenuScreen::on_game_mode_answer, this, boost::placeholders::_1);
    push_over(dialog);
}

// Yes is the timed game, no the relaxed one without a clock.
void MainMenuScreen::on_game_mode_answer(int32_t answer) {
    resource_manager::resource_context_manager().unload_group(k_game_modes_group);
    // Answer 1 passes relaxed = false and answer 0 passes relaxed = true; a cancel starts nothing.
    if (answer == 1 || answer == 0)
        post([this, relaxed = answer == 0] { m_game_screen->start_new_game(relaxed); });
}

void MainMenuScreen::offer_new_profile() {
    const auto provider = base_game::profiles_manager_provider();
    // A missing provider or manager counts as having no players, so the offer is still made.
    // update_profile_name does nothing in the same case.
    const std::shared_ptr<base_game::ProfilesManager> profiles = provider ? provider->profiles_manager() : nullptr;
    if (profiles && !profiles->names.empty())
        return;
    push_over(std::make_shared<CreateNewProfileScreen>(context(), false));
}

void MainMenuScreen::post(boost::function<void()> operation) {
    add_action_after_show(std::make_shared<base_game::CallbackAction>(std::move(operation)), 0.0f);
}

void MainMenuScreen::push_over(const std::shared_ptr<base_game::BaseScreenControl>& screen) {
    // The size is set first, so the screen already matches the menu when it enters the manager.
    screen->set_size(m_width, m_height);
    // Needs m_manager to be set, so this must not be called from the constructor.
    m_manager->push_screen(screen, base_game::sat_fade, false);
}

}  // namespace orv::ho_game
