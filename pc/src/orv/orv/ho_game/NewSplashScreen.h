#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <boost/function.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace orv::user_interface {
class AnimatedControl;
}

namespace orv::ho_game {

// The branding pictures before the menus: the logos that the developer options "splash.logo_0"
// to "splash.logo_4" name (an empty or absent one is skipped), each fading in from black in 1 s,
// held to 3 s and faded back to black by 4 s. A left click anywhere during a logo's first
// 3.75 s fades it from where it stands to black in 0.25 s. Once no logo is left the screen calls
// `finished_callback` once and shows nothing more; its owner replaces it. The pictures belong to
// the resource group "splash", unloaded with the screen. Main thread.
class NewSplashScreen : public base_game::BaseScreenControl {
    ORV_TYPE_ID_DECLARE()

public:
    NewSplashScreen(float width, float height, user_interface::UserInterfaceContext* context);
    ~NewSplashScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // The button behaviour; then a left button press while skippable skips the logo.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;
    // With no logo at all nothing would ever end the screen, which has no logo to wait for: the
    // callback is made once the screen has been shown, when the owner has set it.
    void on_shown() override;

    boost::function<void()> finished_callback;  // set by the owner after construction

    // The logos still to show; the first is on screen.
    const std::list<std::shared_ptr<user_interface::AnimatedControl>>& logos() const { return m_logos; }
    bool skippable() const { return m_skippable; }

private:
    void add_logo(const std::string& name);
    void show_next_logo();
    void remove_current_logo();
    void skip_current_logo();
    void set_skippable(bool skippable) { m_skippable = skippable; }
    // Calls `finished_callback`, at most once over the screen's life.
    void finish();

    std::list<std::shared_ptr<user_interface::AnimatedControl>> m_logos;
    bool m_skippable = true;
    bool m_finished = false;  // the callback has been made
};

}  // namespace orv::ho_game
