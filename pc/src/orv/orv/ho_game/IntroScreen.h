#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>

namespace orv::base_game {
class Animation;
class AnimationInstance;
class LayeredControls;
}  // namespace orv::base_game

namespace orv::ho_game {

// The story's opening sequence before the main menu: the scene "intro_new", whose controls only
// the animations show and move, under the looping background animation "intro_new" and the five
// frames "intro_new_1" to "intro_new_5" played back to back (each frame's end starts the next),
// inside the overlay "frame", with the skip button "skip_it -n" of the layer "skip_it_intro".
// The intro ends after the last frame, on the skip button, or on a right click in cheat mode;
// Escape does not end it. Its music "intro_1_1_pre.ogg" plays once from the first show and fades
// out as the screen leaves. Everything it loads belongs to the resource group "intro".
//
// Built on the loader thread; everything else runs on the main thread.
class IntroScreen : public base_game::BaseScreenControl {
    ORV_TYPE_ID_DECLARE()

public:
    IntroScreen(float width, float height, user_interface::UserInterfaceContext* context);
    ~IntroScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // The button behaviour; in cheat mode a right button release ends the intro.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;
    // The default cursor and the intro music.
    void on_shown() override;
    // The music fades out as soon as the screen starts to leave.
    void on_deactivate() override;

    // Ends the intro in the next update of the screen.
    void finish();

    // Set by the owner; called once, when the intro ends.
    boost::function<void()> finished_callback;

    base_game::AnimationInstance* current_frame() const { return m_current_frame; }

private:
    void replay_background();
    void play_frame(base_game::AnimationInstance* next);
    // Stops the current frame where it stands and calls back, once however often the intro was
    // ended: a skip in the update in which the last frame ends asks twice.
    void finish_now();
    void start_first_frame();
    // An instance of `name` driving every scene control, ending in `on_finished`.
    std::shared_ptr<base_game::AnimationInstance> bind_to_scene(const std::shared_ptr<base_game::Animation>& animation,
                                                                boost::function<void()> on_finished);

    base_game::AnimationInstance* m_current_frame = nullptr;  // in the screen's animation map
    std::shared_ptr<base_game::LayeredControls> m_scene;
    std::shared_ptr<base_game::LayeredControls> m_frame;
    std::shared_ptr<base_game::LayeredControls> m_skip_layer;
    bool m_finished = false;
};

}  // namespace orv::ho_game
