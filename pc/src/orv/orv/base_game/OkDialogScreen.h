#pragma once
#include "orv/base_game/BaseScreenControl.h"

#include <boost/function.hpp>

#include <string>

namespace orv::base_game {

// A modal message with one ok button, built from a layer file over a dark shade (see
// DialogButtons.h for the button naming). The button plays the button sound, calls
// `m_closed_callback` and pops the dialog. Keeps the type id of BaseScreenControl.
class OkDialogScreen : public BaseScreenControl {
public:
    // The shade takes `width` x `height`; the creator also sizes the dialog itself (normally to
    // the screen it covers) before pushing it. Raises Exception when the layer file or a hover
    // animation does not exist.
    OkDialogScreen(user_interface::UserInterfaceContext* context, const std::string& layer_file, float width,
                   float height);
    ~OkDialogScreen() override;

    // The click handler of the ok button.
    void on_ok();

    // May stay empty.
    boost::function<void()> m_closed_callback;
};

}  // namespace orv::base_game
