/*
 * Holds what the controls of one window share: the control tree, the focus, the controllers run
 * each frame and the cursor manager. The focus is a bare pointer, so a control that is being
 * destroyed has to be taken out of it with forget_focus().
 */
#include "orv/user_interface/UserInterfaceContext.h"

#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/BaseController.h"
#include "orv/user_interface/CursorManager.h"

namespace orv::user_interface {

// The root receives `this` while the context is still being built. Members are set up in the order
// of their declaration, so the dispatcher, focus and render context are ready by then, but the
// cursor manager is not.
UserInterfaceContext::UserInterfaceContext(std::shared_ptr<render_system::RenderContext> render_context)
    : m_dispatcher(this),
      m_render_context(std::move(render_context)),
      m_root(std::make_shared<BaseControl>("root", this)),
      m_cursor_manager(std::make_shared<CursorManager>()) {}

UserInterfaceContext::~UserInterfaceContext() {
    // The cursor manager goes first (it may show an image cursor in the root), then the tree,
    // while the focus field its controls clear on destruction still exists.
    m_cursor_manager.reset();
    m_root.reset();
}

// During on_focus_lost() the old control still counts as focused; during on_focus_gained() the new
// one already does.
void UserInterfaceContext::set_focused_control(BaseControl* control) {
    if (m_focused_control == control)
        return;
    if (m_focused_control)
        m_focused_control->on_focus_lost();
    m_focused_control = control;
    if (control)
        control->on_focus_gained();
}

void UserInterfaceContext::release_focus(BaseControl* control) {
    if (!control || m_focused_control != control)
        return;
    control->on_focus_lost();
    m_focused_control = nullptr;
}

void UserInterfaceContext::forget_focus(const BaseControl* control) {
    if (m_focused_control == control)
        m_focused_control = nullptr;
}

void UserInterfaceContext::update_controllers(float dt) {
    // The iterator moves on only after the update, so a controller appended during it is still
    // reached in this pass. One that finishes in its own update is removed by the next call.
    for (auto it = m_controllers.begin(); it != m_controllers.end();) {
        const std::shared_ptr<BaseController> controller = *it;  // kept through its own update
        if (controller->m_finished) {
            it = m_controllers.erase(it);
            continue;
        }
        controller->update(dt);
        ++it;
    }
}

void UserInterfaceContext::add_controller(std::shared_ptr<BaseController> controller) {
    if (controller)
        m_controllers.push_back(std::move(controller));
}

void UserInterfaceContext::set_custom_cursors(bool on) {
    // The manager is already gone while the destructor takes down the tree.
    if (m_cursor_manager)
        m_cursor_manager->set_custom_cursors(on);
}

}  // namespace orv::user_interface
