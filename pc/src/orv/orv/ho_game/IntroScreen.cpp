/*
 * Plays an opening sequence as a chain of animations over one shared scene. The constructor loads
 * everything inside a resource group and links the frames through their end callbacks, and an
 * action queued for after the show starts the first one. The last frame, the skip button and the
 * cheat click all go through finish, which queues finish_now; that stops the current frame and
 * tells the owner once. The destructor unloads the group by the same name the constructor loaded
 * it under.
 */
#include "orv/ho_game/IntroScreen.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/SimpleMusicTheme.h"
#include "orv/ho_game/MapButtons.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceGroupScope.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <string>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(IntroScreen)

namespace {

using base_game::AnimationInstance;

constexpr const char* k_group = "intro";
constexpr const char* k_scene = "intro_new";  // the layer file and its background animation
constexpr const char* k_music = "intro_1_1_pre.ogg";
// Each number from 1 to this one needs an animation named by frame_name, such as "intro_new_3"; a
// missing one makes the constructor throw.
constexpr int k_frames = 5;

std::string frame_name(int n) {
    return std::string(k_scene) + "_" + std::to_string(n);
}

// Turns a missing animation into an exception, so callers can use the result without a null check.
std::shared_ptr<base_game::Animation> require_animation(const std::string& name) {
    auto animation = base_game::get_animation(name);
    if (!animation)
        throw Exception(MessageFormat("the intro needs the {0} {1}", "animation", name));
    return animation;
}

std::shared_ptr<base_game::LayeredControls> build_layer(IntroScreen& screen, const std::string& layer_file) {
    return std::make_shared<base_game::LayeredControls>(screen.context(), &screen,
                                                        base_game::get_level_desc(layer_file));
}

}  // namespace

IntroScreen::IntroScreen(float width, float height, user_interface::UserInterfaceContext* context)
    : BaseScreenControl(context, "Scenario Screen") {
    // Must come before the first load and last to the end of the constructor, so that the scene,
    // animations and music all fall in the group the destructor unloads.
    const resource_manager::ResourceGroupScope scope(k_group, nullptr);
    m_width = width;
    m_height = height;
    notify_size_changed();

    m_scene = build_layer(*this, k_scene);
    for (const auto& control : m_scene->controls) {
        control->disable();
        control->m_visible = false;
    }

    m_animation_instance = bind_to_scene(require_animation(k_scene), [this] { replay_background(); });
    m_animation_instance->apply_at(-1.0f);

    // From the last frame to the first, so that each frame can name its successor.
    AnimationInstance* next = nullptr;
    for (int n = k_frames; n >= 1; --n) {
        const std::string name = frame_name(n);
        const auto animation = require_animation(name);
        // Done before this frame is bound, since bind_to_scene walks the scene's controls as they
        // are at that moment.
        if (n == 3)
            m_scene->add_track_copies(animation);
        boost::function<void()> on_finished;
        // Frame 5 is built first, finds no successor and gets finish; frame 4 then gets play_frame
        // with frame 5, and so on down to frame 1.
        if (next)
            on_finished = [this, next] { play_frame(next); };
        else
            on_finished = [this] { finish(); };
        auto frame = bind_to_scene(animation, std::move(on_finished));
        // The bare pointer stays good after the move below, which hands over ownership without
        // moving the instance; the screen's animation map then keeps it alive for the previous
        // frame's callback.
        next = frame.get();
        if (n == 1) {
            frame->apply_at(-1.0f);
            m_current_frame = frame.get();
        }
        add_animation(name, std::move(frame));
    }

    m_frame = build_layer(*this, "frame");

    m_skip_layer = build_layer(*this, "skip_it_intro");
    disable_all_but_n_buttons(*m_skip_layer);
    wire_n_button_highlights(*m_skip_layer);
    if (const auto skip = m_skip_layer->find_control("skip_it -n"))
        skip->m_click_callback = [this] { finish(); };

    m_animation_instance->end_time = -1.0f;
    m_animation_instance->playing = true;
    // Only the background is set playing during construction. The frames wait for this action, so
    // no part of the story runs off before the screen is visible.
    add_action_after_show(std::make_shared<base_game::CallbackAction>([this] { start_first_frame(); }), 0.0f);

    // Fetched now so that the music is cached within the group before the intro is shown.
    sound_system::get_streamed_sound_2d(k_music, 0).reset();
}

IntroScreen::~IntroScreen() {
    // The resource manager may already be gone at shutdown, in which case there is no group left
    // to unload.
    if (resource_manager::ResourceContextManager* manager = resource_manager::resource_context_manager_if_set())
        manager->unload_group(k_group);
    finished_callback.clear();
    // The instance is shared and its callback holds a bare `this`, so the callback and the control
    // bindings are cut here in case something else still holds it.
    if (m_animation_instance) {
        m_animation_instance->on_finished.clear();
        m_animation_instance->clear_bindings();
    }
}

std::shared_ptr<AnimationInstance> IntroScreen::bind_to_scene(const std::shared_ptr<base_game::Animation>& animation,
                                                              boost::function<void()> on_finished) {
    auto instance = std::make_shared<AnimationInstance>(animation);
    instance->on_finished = std::move(on_finished);
    // Each scene control is offered to each instance, so the background and all the frames work on
    // the same controls by name.
    for (const auto& control : m_scene->controls)
        instance->bind(control->m_name, control);
    return instance;
}

void IntroScreen::on_cursor_message(const user_interface::Message& message, int32_t state) {
    BaseScreenControl::on_cursor_message(message, state);
    if (message.code == user_interface::mt_right_button_up && application::cheat_mode)
        finish();
}

void IntroScreen::on_shown() {
    BaseScreenControl::on_shown();
    context()->cursor_manager()->set_cursor("default.cur");
    // Paired with the pop_theme in on_deactivate; changing one without the other would upset the
    // order of the music themes.
    base_game::MusicThemeManager::instance().push_theme(
        std::make_shared<base_game::SimpleMusicTheme>(sound_system::get_streamed_sound_2d(k_music, 0), false));
}

void IntroScreen::on_deactivate() {
    BaseScreenControl::on_deactivate();
    base_game::MusicThemeManager::instance().pop_theme();
}

// Goes through an action so that the owner's callback does not run inside the click or animation
// callback that asked for the end.
void IntroScreen::finish() {
    add_action(std::make_shared<base_game::CallbackAction>([this] { finish_now(); }), 0.0f);
}

void IntroScreen::replay_background() {
    m_animation_instance->time = 0.0f;
    m_animation_instance->playing = true;
}

void IntroScreen::play_frame(AnimationInstance* next) {
    // Recorded before the frame starts, so that finish_now stops the frame actually running and
    // not the one before it.
    m_current_frame = next;
    next->time = 0.0f;
    next->playing = true;
}

void IntroScreen::finish_now() {
    if (m_finished)
        return;
    // Set before the owner is called, so ending the intro again from inside finished_callback does
    // not call it a second time.
    m_finished = true;
    if (m_current_frame)
        m_current_frame->playing = false;
    if (finished_callback)
        finished_callback();
}

void IntroScreen::start_first_frame() {
    if (!m_current_frame)
        return;
    m_current_frame->end_time = -1.0f;
    m_current_frame->playing = true;
}

}  // namespace orv::ho_game
