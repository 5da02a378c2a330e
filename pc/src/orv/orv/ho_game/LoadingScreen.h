#pragma once
#include "orv/base_game/BaseScreenControl.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace orv::base_game {
class AnimationInstance;
}

namespace orv::ho_game {

// The screen shown while the loader thread builds the next screens: the layer file
// "loading_screen" centred, the animation "loading_screen" posed at the loaded fraction (authored
// from 0, nothing loaded, to 1, all loaded), and the wait cursor "wait.ani" over all of it.
//
// Built, shown and destroyed on the main thread; only `set_progress` runs on the loader thread.
class LoadingScreen : public base_game::BaseScreenControl {
public:
    // Control "Loading Screen" of `width` x `height`. Children: "dummy", the layer's frame,
    // centred; then "default_cursor_holder" over the whole screen. Raises Exception when the
    // layer file or the animation "loading_screen" is missing.
    LoadingScreen(float width, float height, user_interface::UserInterfaceContext* context);
    ~LoadingScreen() override;

    // The progress function of a loading step, called with the group's bytes so far and its
    // expected size. Any thread: it only stores done / total (at most 1) for the next update; a
    // total of 0 changes nothing.
    void set_progress(uint32_t done, uint32_t total);

    // The base update, then the newest fraction shown.
    void on_update(float dt) override;
    // The wait cursor.
    void on_activate() override;
    // Shows the indicator full: a step may load less than its expected size.
    void on_deactivate() override;

    // The fraction the loader handed over last, 0 to 1.
    float progress() const { return m_progress.load(); }

private:
    std::shared_ptr<base_game::AnimationInstance> m_progress_animation;
    std::atomic<float> m_progress = 0.0f;
};

}  // namespace orv::ho_game
