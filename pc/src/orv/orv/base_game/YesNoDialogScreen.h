#pragma once
#include "orv/base_game/BaseScreenControl.h"

#include <boost/function.hpp>

#include <memory>
#include <string>

namespace orv::base_game {

class LayeredControls;

// A modal question with yes and no buttons, built from a layer file over a dark shade (see
// DialogButtons.h for the button naming). An answer plays the button sound, calls `on_answer`,
// then `m_result_callback` with 1 (yes) or 0 (no), and pops the dialog. Escape does nothing.
// Keeps the type id of BaseScreenControl.
class YesNoDialogScreen : public BaseScreenControl {
public:
    // The shade takes `width` x `height`; the creator also sizes the dialog itself (normally to
    // the screen it covers) before pushing it. Raises Exception when the layer file or a hover
    // animation does not exist.
    YesNoDialogScreen(user_interface::UserInterfaceContext* context, const std::string& layer_file,
                      float width, float height);
    ~YesNoDialogScreen() override;

    // The click handlers of the answer buttons.
    void on_yes();
    void on_no();

    // Called with the answer before the result callback, while the dialog is still on the
    // stack. Empty here; derived dialogs react to the answer and need not call it.
    virtual void on_answer(int answer);

    // Set by the creator before the push; an empty one is skipped.
    boost::function<void(int)> m_result_callback;

private:
    void answer(int answer);
};

}  // namespace orv::base_game
