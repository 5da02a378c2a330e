#pragma once
#include "orv/base_game/BaseScreenControl.h"

#include <boost/function.hpp>

#include <memory>
#include <string>

namespace orv::base_game {

class LayeredControls;

// A modal message built from a layer file over a dark shade that any release of the left button
// closes: it calls `m_closed_callback` and pops the dialog. No layer is disabled and no button is
// wired, so the creator may fill in texts or give layers their own behaviour. Keeps the type id
// of BaseScreenControl.
class ClickDialogScreen : public BaseScreenControl {
public:
    // The shade takes `width` x `height`; the creator also sizes the dialog itself (normally to
    // the screen it covers) before pushing it. Raises Exception when the layer file does not
    // exist.
    ClickDialogScreen(user_interface::UserInterfaceContext* context, const std::string& layer_file,
                      float width, float height);
    ~ClickDialogScreen() override;

    // The button handling first, so a press reaches whatever lies under the cursor; then a left
    // button release closes the dialog once it has fully appeared (until `finish_showing` runs,
    // clicks are ignored), wherever it happens.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;

    // The dialog's layer controls, for the creator to fill in texts or hide layers.
    const std::shared_ptr<LayeredControls>& controls() const { return m_controls; }

    // May stay empty.
    boost::function<void()> m_closed_callback;

private:
    std::shared_ptr<LayeredControls> m_controls;
};

}  // namespace orv::base_game
