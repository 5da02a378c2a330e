#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/Message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orv::ho_game {
namespace {

using user_interface::BaseControl;
using user_interface::Message;

void send(BaseControl& root, int32_t code, int32_t x, int32_t y) {
    Message message;
    message.code = code;
    message.x = x;
    message.y = y;
    root.dispatch_cursor_message(message, BaseControl::cs_target);
}

// A screen with a button beneath a pass-through view at (100, 50), 200 x 100: the hooks write
// what they see.
struct PanningRig {
    PanningRig() {
        root->set_size(1024, 768);
        below->set_position(150, 60);
        below->set_size(40, 40);
        root->add_child(below);
        view->set_position(100, 50);
        view->set_size(200, 100);
        view->m_pass_through = true;
        root->add_child(view);
        view->on_drag_start = [this](const auto& p) { log.push_back("start " + text(p)); };
        view->on_drag_end = [this](const auto& p) { log.push_back("end " + text(p)); };
        view->on_drag = [this](const auto& p, const auto& d) { log.push_back("drag " + text(p) + " by " + text(d)); };
    }
    static std::string text(const HOLevelPanningControl::Point& p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    std::shared_ptr<BaseControl> root = std::make_shared<BaseControl>("screen", nullptr);
    std::shared_ptr<BaseControl> below = std::make_shared<BaseControl>("object", nullptr);
    std::shared_ptr<HOLevelPanningControl> view = std::make_shared<HOLevelPanningControl>(nullptr);
    std::vector<std::string> log;
};

TEST(HOLevelPanningControlTest, ADragStartsOnlyOnTheViewAndGoesOnOutsideIt) {
    PanningRig rig;
    EXPECT_EQ(rig.view->m_name, "panning control");
    send(*rig.root, user_interface::mt_left_button_down, 10, 10);  // beside the view: no drag
    send(*rig.root, user_interface::mt_cursor_move, 120, 70);
    send(*rig.root, user_interface::mt_left_button_up, 120, 70);
    EXPECT_TRUE(rig.log.empty());

    // Points are the view's own: (160, 70) on the screen is (60, 20) in the view.
    send(*rig.root, user_interface::mt_left_button_down, 160, 70);
    EXPECT_TRUE(rig.below->pressed());  // the press went on to the control below
    send(*rig.root, user_interface::mt_cursor_move, 150, 75);
    send(*rig.root, user_interface::mt_cursor_move, 600, 500);  // far outside the view
    send(*rig.root, user_interface::mt_left_button_up, 600, 500);
    send(*rig.root, user_interface::mt_cursor_move, 610, 500);  // after the release: nothing
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start 60,20", "drag 50,25 by -10,5", "drag 500,450 by 450,425",
                                                 "end 500,450"}));
    EXPECT_FALSE(rig.view->dragging);
}

}  // namespace
}  // namespace orv::ho_game
