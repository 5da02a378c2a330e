#pragma once
#include <boost/function.hpp>

#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
class AnimatedControl;
}

namespace orv::ho_game {

// A named set of clickable controls that fire one callback: the controls of one thing to find
// in a picture. The item owns its controls, and their click callbacks refer back to it, so a
// level keeps its items for as long as the controls can be clicked. Main thread only.
class PhotoItem {
public:
    using Callback = boost::function<void()>;

    virtual ~PhotoItem();

    // Appends `control` and makes its click call `on_control_clicked` of this item.
    void add_control(const std::shared_ptr<base_game::AnimatedControl>& control);
    // Calls `on_click` when it is set.
    void on_control_clicked();
    // Every control stops taking the cursor (hover and press reset).
    void disable_controls();

    std::string name;
    // Animated, so that a found item can play its check animation on every control.
    std::vector<std::shared_ptr<base_game::AnimatedControl>> controls;
    Callback on_click;
};

// Each control's animation instance plays on to its end and the control stops taking the
// cursor. Every control must carry an instance.
void play_to_end_and_disable(const std::vector<std::shared_ptr<base_game::AnimatedControl>>& controls);

}  // namespace orv::ho_game
