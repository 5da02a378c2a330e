/*
 * Shows how far loading has got by posing one animation at a fraction instead of playing it. The
 * constructor puts the layer's controls under a centred frame and binds the animation to them by
 * name. One atomic float links the threads: the loader writes it, and the next update reads it on
 * the main thread and sets the pose, so the loader touches no control.
 */
#include "orv/ho_game/LoadingScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/CursorHolderControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/UserInterfaceContext.h"

namespace orv::ho_game {

namespace {

constexpr const char* k_layer = "loading_screen";
constexpr const char* k_wait_cursor = "wait.ani";

}  // namespace

static_assert(std::atomic<float>::is_always_lock_free, "the progress crosses threads as one 32-bit value");

LoadingScreen::LoadingScreen(float width, float height, user_interface::UserInterfaceContext* context)
    : BaseScreenControl(context, "Loading Screen") {
    m_width = width;
    m_height = height;
    notify_size_changed();

    // The frame goes in empty and is sized later, because its size is only known once the layer
    // has been built into it.
    auto dummy = std::make_shared<user_interface::BaseControl>("dummy", context);
    add_child(dummy);
    const std::shared_ptr<base_game::LevelDesc> desc = base_game::get_level_desc(k_layer);
    if (!desc)
        throw Exception(MessageFormat(std::string("the layer file \"") + k_layer + "\" is missing"));
    const base_game::LayeredControls layer(context, dummy.get(), desc);
    dummy->set_size(static_cast<float>(layer.original_width), static_cast<float>(layer.original_height));
    // Half of the spare space goes on each side: a screen 1024 wide and a layer 800 wide put the
    // frame at x = 112. A layer larger than the screen gets a negative offset and overhangs both
    // sides equally.
    dummy->set_position_rounded((width - dummy->width()) * 0.5f, (height - dummy->height()) * 0.5f);

    const std::shared_ptr<base_game::Animation> animation = base_game::get_animation(k_layer);
    if (!animation)
        throw Exception(MessageFormat(std::string("the animation \"") + k_layer + "\" is missing"));
    m_progress_animation = std::make_shared<base_game::AnimationInstance>(animation);
    for (const auto& control : layer.controls)
        m_progress_animation->bind(control->m_name, control);
    m_progress_animation->apply_at(-1.0f);
    for (const auto& control : layer.controls)
        control->disable();

    auto holder = std::make_shared<base_game::CursorHolderControl>(context, "default_cursor_holder");
    holder->set_size(width, height);
    holder->m_cursor_name = k_wait_cursor;
    add_child(std::move(holder));
}

LoadingScreen::~LoadingScreen() {
    m_progress_animation.reset();
}

void LoadingScreen::set_progress(uint32_t done, uint32_t total) {
    // Without this, 0 / 0 would give NaN, which fails the comparison below and would be stored as
    // 1, a full indicator.
    if (total == 0)
        return;
    const float fraction = static_cast<float>(done) / static_cast<float>(total);
    // Loading more than expected is capped: 150 of 100 gives 1.5, stored as 1.
    m_progress.store(fraction < 1.0f ? fraction : 1.0f);
}

void LoadingScreen::on_update(float dt) {
    BaseScreenControl::on_update(dt);
    m_progress_animation->apply_at(m_progress.load());
}

void LoadingScreen::on_activate() {
    context()->cursor_manager()->set_cursor(k_wait_cursor);
}

void LoadingScreen::on_deactivate() {
    // The stored fraction is raised along with the pose; otherwise an update that still comes
    // while the screen leaves would pull the indicator back.
    m_progress.store(1.0f);
    m_progress_animation->apply_at(1.0f);
}

}  // namespace orv::ho_game
