#pragma once
#include "orv/mathematics/Vector2.h"
#include "orv/user_interface/MessageDispatcher.h"

#include <list>
#include <memory>

namespace orv::render_system {
class RenderContext;  // gives renderables the graphics device
}

namespace orv::user_interface {

class BaseControl;
class BaseController;
class CursorManager;

// The root of one window's user interface: modifier keys, the message dispatcher, the focused
// control, the per-frame controllers, the root control and the cursor manager. Every control is
// built with the context of its window; the context outlives them all (it owns the root).
class UserInterfaceContext {
public:
    explicit UserInterfaceContext(std::shared_ptr<render_system::RenderContext> render_context = nullptr);
    ~UserInterfaceContext();
    UserInterfaceContext(const UserInterfaceContext&) = delete;
    UserInterfaceContext& operator=(const UserInterfaceContext&) = delete;

    MessageDispatcher& dispatcher() { return m_dispatcher; }

    // Focus: at most one control of the tree, not owned.
    BaseControl* focused_control() const { return m_focused_control; }
    // Moves the focus to `control` (null: nowhere): the old control gets `on_focus_lost`, then
    // the new one `on_focus_gained`. Nothing happens when `control` has it already.
    void set_focused_control(BaseControl* control);
    // When `control` has the focus: its `on_focus_lost`, then no control has it.
    void release_focus(BaseControl* control);
    // When `control` has the focus, no control has it; no hook runs (the control is being
    // destroyed).
    void forget_focus(const BaseControl* control);

    // Runs the controllers from the front, dropping finished ones without an update. Called once
    // a frame, after the frame's input messages and before the control tree's update.
    void update_controllers(float dt);
    void add_controller(std::shared_ptr<BaseController> controller);
    const std::list<std::shared_ptr<BaseController>>& controllers() const { return m_controllers; }

    // Custom (file or image) cursors on or off; see CursorManager::set_custom_cursors.
    void set_custom_cursors(bool on);

    const std::shared_ptr<render_system::RenderContext>& render_context() const { return m_render_context; }
    const std::shared_ptr<BaseControl>& root() const { return m_root; }
    const std::shared_ptr<CursorManager>& cursor_manager() const { return m_cursor_manager; }

    // Written by the input listener.
    mathematics::Vector2<float> m_cursor_position{0, 0};      // window client pixels
    mathematics::Vector2<float> m_raw_cursor_position{0, 0};  // as the mouse reported it
    bool m_shift_down = false;
    bool m_ctrl_down = false;

private:
    MessageDispatcher m_dispatcher;
    BaseControl* m_focused_control = nullptr;
    std::shared_ptr<render_system::RenderContext> m_render_context;
    std::list<std::shared_ptr<BaseController>> m_controllers;
    std::shared_ptr<BaseControl> m_root;
    std::shared_ptr<CursorManager> m_cursor_manager;
};

}  // namespace orv::user_interface
