#pragma once
#include "orv/user_interface/FrameWindow.h"
#include "orv/window/BaseWindow.h"

#include "platform/window/NativeWindow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::graphics {
class GraphicsDevice;
}
namespace orv::input_system {
class InputSystem;
}
namespace orv::input_system_pc {
class WinKeyboardInputDevice;
class WinMouseInputDevice;
}  // namespace orv::input_system_pc
namespace orv::render_system {
class RenderContext;
}
namespace orv::user_interface {
class BaseButtonControl;
class BaseControl;
class SimpleUserInterfaceRenderer;
class UserInterfaceContext;
class WindowBorderControl;
class WindowHeaderControl;
}  // namespace orv::user_interface

namespace orv::user_interface_pc {

class DLLLoader;
class WindowsUserInterfaceInputEventListener;

// The game's window with everything that hangs on it: the renderer plug-in and its device, the
// render and user-interface contexts with the control tree, the renderer, the input system with
// its devices and listener, and the window's own frame controls (client area, borders, header,
// caption buttons), which it lays out itself by its frame flags. It owns the message pump and the
// window procedure, and runs the frame's update and render steps. Main thread only.
class Window : public window::BaseWindow, public user_interface::FrameWindow {
public:
    // Bits of m_frame_flags: which of the window's own frame controls are shown.
    enum FrameFlags : int32_t {
        ff_borders = 0x4,             // 8-pixel borders
        ff_resizable_borders = 0x8,   // 8-pixel borders that resize the window when dragged
        ff_header = 0x10,             // the 20-pixel caption strip with the caption buttons
        ff_maximize_button = 0x20,
        ff_minimize_button = 0x40,
        ff_close_button = 0x80,
    };

    explicit Window(std::wstring title);
    // Tears down in a fixed order: controls and contexts, the device's cached resources, its
    // entry in the device list, the device, then the plug-in module, then input and the rest.
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool pump_messages() override;
    // The native window, the renderer, the contexts, input and the frame controls, in that order.
    bool init() override;
    void minimize() override;
    void maximize() override;
    // Closes the child windows, then destroys (hides) the native window.
    void close() override;
    void move_and_layout() override;
    void move() override;
    void show() override;
    void set_fullscreen(bool full_screen) override;
    // Root control, back buffer and native window take the new size; width and height are kept.
    void resize(const Size& size) override;
    // 11. Runs at the end of every update_tree; nothing here.
    virtual void on_frame_updated() {}

    // One frame's update: the frame limiter's wait, input, controllers, the control tree, the
    // image cursor, the child windows. Nothing while not alive.
    void update_tree();
    // One frame's picture: restore when not ready, clear, the control tree, present. Nothing
    // while not alive.
    void render_tree();

    std::shared_ptr<input_system_pc::WinMouseInputDevice> mouse_device() const { return m_mouse; }
    std::shared_ptr<input_system_pc::WinKeyboardInputDevice> keyboard_device() const { return m_keyboard; }

    // The class name once registered (once a process), or null after the failure box.
    static const char* register_window_class();
    bool create_native_window();
    void create_frame_controls();
    void layout_frame_controls(int32_t width, int32_t height);

    // The class's window procedure.
    static intptr_t window_procedure(platform::window::HWND handle, uint32_t message, uintptr_t wparam,
                                     intptr_t lparam);
    // The code page typed characters arrive in; 0 (the system's ANSI page) until the keyboard's
    // language changes.
    static int32_t input_code_page();

    platform::window::HWND m_handle = nullptr;
    int32_t m_frame_flags = 0;  // FrameFlags; set by the owner before init
    // x, y, width, height (FrameWindow): the stored position and client size.
    bool m_alive = false;  // the owner stores init's result; cleared by the quit path and the close button
    int32_t m_show_mode = 0;  // 0 normal, 1 maximised, 2 minimised
    bool m_active = true;
    std::shared_ptr<user_interface::UserInterfaceContext> m_ui_context;
    std::shared_ptr<render_system::RenderContext> m_render_context;
    std::shared_ptr<graphics::GraphicsDevice> m_device;
    std::unique_ptr<user_interface::SimpleUserInterfaceRenderer> m_renderer;
    std::unique_ptr<input_system::InputSystem> m_input_system;
    std::shared_ptr<user_interface::WindowHeaderControl> m_header;
    std::shared_ptr<user_interface::BaseButtonControl> m_minimize_button;
    std::shared_ptr<user_interface::BaseButtonControl> m_maximize_button;
    std::shared_ptr<user_interface::BaseButtonControl> m_close_button;
    // Left, right, top, bottom edges, then the top-left, top-right, bottom-left, bottom-right corners.
    std::array<std::shared_ptr<user_interface::WindowBorderControl>, 8> m_borders;
    std::shared_ptr<WindowsUserInterfaceInputEventListener> m_listener;
    std::wstring m_title;
    std::shared_ptr<user_interface::BaseControl> m_client;
    std::vector<std::shared_ptr<Window>> m_children;
    std::function<void()> m_close_callback;  // runs on the close message
    std::function<void()> m_end_session_callback;  // runs when the system asks the program to end
    std::shared_ptr<DLLLoader> m_plugin;
    std::shared_ptr<input_system_pc::WinMouseInputDevice> m_mouse;
    std::shared_ptr<input_system_pc::WinKeyboardInputDevice> m_keyboard;
    // Where the renderer plug-ins are loaded from: the program's folder unless a test says otherwise.
    std::string m_plugin_folder;
};

}  // namespace orv::user_interface_pc
