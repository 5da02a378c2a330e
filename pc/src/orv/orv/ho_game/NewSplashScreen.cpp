/*
 * Shows a queue of logo pictures one after another and then calls the owner's callback. The
 * constructor loads every named picture into a fader and starts the first one. From there the
 * faders drive the screen: callback keys at the end of each fade remove the front logo and start
 * the next, until the queue is empty and the screen finishes. A click replaces the running fade
 * with a short one that ends in the same two steps. The front of `m_logos` is the logo on screen,
 * which the click and the timed callbacks rely on.
 */
#include "orv/ho_game/NewSplashScreen.h"

#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceGroupScope.h"
#include "orv/user_interface/AnimatedControl.h"
#include "orv/user_interface/Message.h"

#include <string>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(NewSplashScreen)

namespace {

using Fader = user_interface::AnimatedControl;  // the base screen has an AnimatedControl of its own

constexpr const char* k_group = "splash";
constexpr int k_logo_keys = 5;  // "splash.logo_0" to "splash.logo_4"
constexpr float k_fade_in_end = 1.0f;
constexpr float k_hold_end = 3.0f;
constexpr float k_last_skip = 3.75f;  // a click after this no longer cuts the logo short
constexpr float k_logo_end = 4.0f;
// The last moment for a skip plus this fade is the normal end: 3.75 + 0.25 = 4.0 s. A skip begun
// later would make the logo last longer.
constexpr float k_skip_fade = 0.25f;

const user_interface::BaseControl::Colour k_black{0, 0, 0, 1};
const user_interface::BaseControl::Colour k_white{1, 1, 1, 1};

}  // namespace

NewSplashScreen::NewSplashScreen(float width, float height, user_interface::UserInterfaceContext* context)
    : BaseScreenControl(context, "splash_screen") {
    // Open for the whole constructor, so the pictures fetched in `add_logo` fall into the group
    // that the destructor unloads.
    const resource_manager::ResourceGroupScope scope(k_group, nullptr);
    m_width = width;
    m_height = height;
    // The size is set before the logos are added, because `add_logo` copies it to each fader and
    // picture.
    notify_size_changed();
    base_game::OptionsFile& developer = base_game::get_options_file("developer");
    for (int i = 0; i < k_logo_keys; ++i)
        add_logo(developer.get_string_parameter("splash.logo_" + std::to_string(i), "")->value);
    // With no logos this reaches `finish` before the owner can have set the callback. Nothing is
    // called or marked as done then, and `on_shown` tries again.
    show_next_logo();
}

NewSplashScreen::~NewSplashScreen() {
    if (resource_manager::ResourceContextManager* manager = resource_manager::resource_context_manager_if_set())
        manager->unload_group(k_group);
    finished_callback.clear();
    // A fader's callback keys are bound to this screen.
    for (const auto& logo : m_logos)
        logo->m_callback_keys.clear();
}

void NewSplashScreen::on_cursor_message(const user_interface::Message& message, int32_t state) {
    BaseScreenControl::on_cursor_message(message, state);
    if (message.code == user_interface::mt_left_button_down && m_skippable)
        skip_current_logo();
}

void NewSplashScreen::on_shown() {
    BaseScreenControl::on_shown();
    // Through the queue: the owner replaces this screen, which must not happen inside the
    // manager's own notification.
    if (m_logos.empty())
        add_action(std::make_shared<base_game::CallbackAction>([this] { finish(); }), 0.0f);
}

void NewSplashScreen::add_logo(const std::string& name) {
    if (name.empty())
        return;
    auto fader = std::make_shared<Fader>(context(), name);
    fader->set_size(m_width, m_height);
    fader->disable();
    auto picture = std::make_shared<base_game::MaskedControl>(context(), nullptr, Point{0, 0},
                                                              Point{m_width, m_height}, base_game::get_logo(name), name);
    picture->set_size(m_width, m_height);
    picture->disable();
    fader->add_child(std::move(picture));
    m_logos.push_back(std::move(fader));
}

void NewSplashScreen::show_next_logo() {
    if (m_logos.empty()) {
        finish();
        return;
    }
    m_skippable = true;
    Fader& fader = *m_logos.front();
    add_child(m_logos.front());
    // Black is set before the keys are added, so the first key fades from black to white instead
    // of starting at full brightness.
    fader.m_colour = k_black;
    fader.update_world_colours();
    fader.reset_animation();
    fader.add_colour_key(fader.m_colour_keys, k_white, k_fade_in_end, Fader::ik_ease_out);
    fader.add_colour_key(fader.m_colour_keys, k_white, k_hold_end, Fader::ik_linear);
    fader.add_colour_key(fader.m_colour_keys, k_black, k_logo_end, Fader::ik_ease_in);
    fader.add_callback_key([this] { set_skippable(false); }, k_last_skip);
    // Both keys stand at the same time and the order matters: the finished logo must leave the
    // queue before `show_next_logo` takes the front, or the same logo would start again.
    fader.add_callback_key([this] { remove_current_logo(); }, k_logo_end);
    fader.add_callback_key([this] { show_next_logo(); }, k_logo_end);
}

void NewSplashScreen::remove_current_logo() {
    if (m_logos.empty())
        return;
    m_logos.front()->remove_from_parent();
    m_logos.pop_front();
}

void NewSplashScreen::skip_current_logo() {
    if (m_logos.empty())
        return;
    // Cleared first, so a second click during the short fade cannot restart it.
    m_skippable = false;
    Fader& fader = *m_logos.front();
    // The colour is left alone here, so the fade starts from the present brightness. A click at 2
    // s gives black at 2.25 s, and the next logo starts then.
    fader.reset_animation();
    fader.add_colour_key(fader.m_colour_keys, k_black, k_skip_fade, Fader::ik_linear);
    fader.add_callback_key([this] { remove_current_logo(); }, k_skip_fade);
    fader.add_callback_key([this] { show_next_logo(); }, k_skip_fade);
}

void NewSplashScreen::finish() {
    // An unset callback leaves `m_finished` false, so a later call can still deliver it.
    if (m_finished || !finished_callback)
        return;
    m_finished = true;
    finished_callback();
}

}  // namespace orv::ho_game
