/*
 * Plays a cutscene of one or two layered scenes described by a ScenarioDesc. Activation builds the
 * layers, buttons, black panel and animations and starts the fade; the first animation starts
 * after the show. Its on_finished leads on, through swap_scene if the record names a second
 * animation, and then to the continue button or straight to finish. Skip, continue, Escape and the
 * cheat click also lead to finish, which does its work once. The screen looks animations up by
 * name, so the record's names serve as keys.
 */
#include "orv/ho_game/CommonScenarioScreen.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BlackRectangleRenderable.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/PairMusicTheme.h"
#include "orv/base_game/PlayScreenAnimationAction.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/MapButtons.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceGroupScope.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

#include <utility>

namespace orv::ho_game {

namespace {

using base_game::AnimationInstance;
using base_game::LayeredControls;

constexpr const char* k_fade = "fade";
constexpr uint32_t k_colour_channels = 16;

// A missing layer file throws, naming both the cutscene and the file, so callers need not check
// the result for null.
std::shared_ptr<LayeredControls> build_layer(CommonScenarioScreen& screen, const std::string& layer_file) {
    auto desc = base_game::get_level_desc(layer_file);
    if (!desc)
        throw Exception(MessageFormat("the cutscene \"" + screen.m_name + "\" needs the layer file \"" + layer_file +
                                      "\""));
    return std::make_shared<LayeredControls>(screen.context(), &screen, desc);
}

std::shared_ptr<AnimationInstance> make_instance(const CommonScenarioScreen& screen, const std::string& name) {
    auto animation = base_game::get_animation(name);
    if (!animation)
        throw Exception(MessageFormat("the cutscene \"" + screen.m_name + "\" needs the animation \"" + name + "\""));
    return std::make_shared<AnimationInstance>(std::move(animation));
}

// Binds by control name, so the animation's names must agree with those in the layer file.
void bind_scene(AnimationInstance& instance, const LayeredControls& scene) {
    for (const auto& control : scene.controls)
        instance.bind(control->m_name, control);
}

void set_visible(const LayeredControls& layer, bool visible) {
    for (const auto& control : layer.controls)
        control->m_visible = visible;
}

// The buttons of the cutscene's small layers: only "-n" names take the cursor, lit by "-r".
std::shared_ptr<LayeredControls> build_button_layer(CommonScenarioScreen& screen, const std::string& layer_file,
                                                    const std::string& button, boost::function<void()> click) {
    auto layer = build_layer(screen, layer_file);
    disable_all_but_n_buttons(*layer);
    wire_n_button_highlights(*layer);
    // A layer without the named button is still returned, with no click wired.
    if (const auto control = layer->find_control(button))
        control->m_click_callback = std::move(click);
    return layer;
}

}  // namespace

CommonScenarioScreen::CommonScenarioScreen(user_interface::UserInterfaceContext* context, std::string name,
                                           GameScreen* game_screen, const ScenarioDesc& record,
                                           boost::function<void()> finished)
    : BaseScenarioScreen(context, std::move(name), game_screen->width(), game_screen->height()),
      m_game_screen(game_screen), m_record(record), m_finished(std::move(finished)), m_group_name(record.layer) {}

CommonScenarioScreen::~CommonScenarioScreen() {
    // The group takes its name from the record's layer and is the one on_activate loads under. The
    // manager is asked for with the "if set" call because it may already be gone when the screen
    // is destroyed.
    if (resource_manager::ResourceContextManager* manager = resource_manager::resource_context_manager_if_set())
        manager->unload_group(m_group_name);
    m_finished.clear();
}

void CommonScenarioScreen::on_cursor_message(const user_interface::Message& message, int32_t state) {
    BaseScenarioScreen::on_cursor_message(message, state);
    if (message.code == user_interface::mt_right_button_down && application::cheat_mode)
        finish();
}

void CommonScenarioScreen::on_command(const user_interface::Message& message) {
    // Escape counts only while the screen is enabled.
    if (message.code == user_interface::mt_escape && m_enabled)
        finish();
}

void CommonScenarioScreen::on_activate() {
    {
        // The scope covers both the music and build_cutscene, so what they load falls under the
        // group the destructor unloads. It closes before the fade starts.
        const resource_manager::ResourceGroupScope scope(m_group_name, nullptr);
        // on_deactivate pops under the same condition; the two tests must stay alike, or the theme
        // stack loses its balance.
        if (!m_record.location_music.empty())
            base_game::MusicThemeManager::instance().push_theme(std::make_shared<base_game::PairMusicTheme>(
                sound_system::get_streamed_sound_2d(m_record.location_music, 0),
                sound_system::get_streamed_sound_2d(m_record.scenario_music, 0)));
        build_cutscene();
    }
    if (const auto fade = find_animation(k_fade)) {
        fade->end_time = -1.0f;
        fade->playing = true;
    }
}

void CommonScenarioScreen::on_shown() {
    context()->cursor_manager()->set_cursor("default.cur");
}

void CommonScenarioScreen::on_deactivate() {
    if (!m_record.location_music.empty())
        base_game::MusicThemeManager::instance().pop_theme();
}

// Chooses what follows the last animation, whichever of the two that is. With wait_for_continue
// the player must click to go on; without it the cutscene ends by itself.
boost::function<void()> CommonScenarioScreen::last_animation_end() {
    if (m_record.wait_for_continue)
        return [this] { show_continue(); };
    return [this] { finish(); };
}

void CommonScenarioScreen::build_cutscene() {
    m_first_scene = build_layer(*this, m_record.layer);
    auto first = make_instance(*this, m_record.animation);
    bind_scene(*first, *m_first_scene);
    // Applied once by hand because nothing plays this animation until the action added at the end
    // of this method runs.
    first->apply_at(-1.0f);
    // This test reads second_animation, while the block below reads second_layer, so a record must
    // give both or neither.
    if (!m_record.second_animation.empty())
        first->on_finished = [this] { swap_scene(); };
    else
        first->on_finished = last_animation_end();
    add_animation(m_record.animation, first);

    if (!m_record.second_layer.empty()) {
        m_second_scene = build_layer(*this, m_record.second_layer);
        // Hidden until swap_scene shows it, since both scenes are built up front.
        set_visible(*m_second_scene, false);
        auto second = make_instance(*this, m_record.second_animation);
        bind_scene(*second, *m_second_scene);
        second->on_finished = last_animation_end();
        add_animation(m_record.second_animation, std::move(second));
    }

    if (m_record.wait_for_continue) {
        m_continue_layer = build_button_layer(*this, "continue_button", "continue -n", [this] { finish(); });
        set_visible(*m_continue_layer, false);
    }
    // The skip button is built for every cutscene, the continue button only on request, which is
    // why show_continue checks for its layer.
    m_skip_layer = build_button_layer(*this, "skip_it_cutscene", "skip_it -n", [this] { finish(); });

    auto panel = std::make_shared<user_interface::BaseControl>("black_panel", context());
    panel->set_renderable(std::make_shared<base_game::BlackRectangleRenderable>(
        user_interface::render_context_of(context(), "black_panel")));
    panel->set_size(m_width, m_height);
    // Disabled so that the full-size panel does not take the cursor from the buttons.
    panel->disable();
    add_child(panel);
    auto fade = make_instance(*this, "fade_to_black");
    fade->bind("control", panel);
    fade->channels = k_colour_channels;
    fade->apply_at(-1.0f);
    add_animation(k_fade, std::move(fade));

    // Added while building, not at the end, so a skipped cutscene leaves its journal entry too.
    if (!m_record.journal_entry.empty())
        m_game_screen->add_journal_entry(m_record.journal_entry);

    // Waits for the show, then plays the first animation to "default_end"; the on_finished set
    // above carries the cutscene on from there.
    add_action_after_show(
        std::make_shared<base_game::PlayScreenAnimationAction>(this, m_record.animation, "default_end"), 0.0f);
}

void CommonScenarioScreen::swap_scene() {
    set_visible(*m_first_scene, false);
    if (!m_second_scene)
        return;
    set_visible(*m_second_scene, true);
    if (const auto second = find_animation(m_record.second_animation)) {
        // As with the fade, end_time is reset to -1 before playing, so no earlier stopping point
        // holds.
        second->end_time = -1.0f;
        second->playing = true;
    }
}

void CommonScenarioScreen::show_continue() {
    if (m_continue_layer)
        set_visible(*m_continue_layer, true);
    if (m_skip_layer)
        set_visible(*m_skip_layer, false);
}

void CommonScenarioScreen::finish() {
    // Several routes lead here and can overlap: a skip click followed by Escape would otherwise
    // play the sound and call m_finished twice.
    if (m_is_finished)
        return;
    m_is_finished = true;
    // The effects volume, as every other button: the record's sound is a click like theirs.
    base_game::play_sound_effect(base_game::sound_effects_volume(), "button_0.ogg");
    // Stopped so that their on_finished cannot come later: swap_scene and show_continue do not
    // look at m_is_finished and would change the layers during the fade.
    for (const std::string& name : {m_record.animation, m_record.second_animation})
        if (!name.empty())
            if (const auto instance = find_animation(name))
                instance->playing = false;
    if (const auto fade = find_animation(k_fade)) {
        // The same fade instance that ran forward on activation now runs backward.
        fade->reverse = true;
        fade->end_time = -1.0f;
        fade->playing = true;
    }
    // Called at once, without waiting for the fade that has just been started. It stays last so
    // that nothing here touches the screen after the owner has been told.
    if (m_finished)
        m_finished();
}

}  // namespace orv::ho_game
