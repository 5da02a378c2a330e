#pragma once
#include "orv/base_game/BaseScreenControl.h"

#include <boost/function.hpp>

#include <memory>
#include <string>

namespace orv::base_game {

class LayeredControls;

// A modal question with yes, no and cancel buttons, built from a layer file over a dark shade
// (see DialogButtons.h for the button naming). An answer plays the button sound, calls
// `m_result_callback` with 1 (yes), 0 (no) or -1 (cancel) and pops the dialog; escape cancels.
// Keeps the type id of BaseScreenControl.
class YesNoCancelDialogScreen : public BaseScreenControl {
public:
    // The shade takes `width` x `height`; the creator also sizes the dialog itself (normally to
    // the screen it covers) before pushing it. Raises Exception when the layer file or a hover
    // animation does not exist.
    YesNoCancelDialogScreen(user_interface::UserInterfaceContext* context, const std::string& layer_file,
                            float width, float height);
    ~YesNoCancelDialogScreen() override;

    // Escape cancels, but only while the dialog is enabled: not before it has fully appeared and
    // not while it is leaving, so a second escape during the close is ignored.
    void on_command(const user_interface::Message& message) override;

    // The click handlers of the answer buttons.
    void on_yes();
    void on_no();
    void on_cancel();

    // Set by the creator before the push; an empty one is skipped.
    boost::function<void(int)> m_result_callback;

private:
    void answer(int answer);
};

}  // namespace orv::base_game
