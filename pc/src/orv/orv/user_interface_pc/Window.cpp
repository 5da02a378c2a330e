/*
 * Runs a native window together with its renderer, input devices and self-drawn frame of borders,
 * caption and buttons. `init` builds these in dependency order; `update_tree` and `render_tree`
 * then do the work of a frame and recurse into child windows. `window_procedure` turns native
 * messages into callbacks or into input posted to the mouse and keyboard devices, which belong to
 * the input system that `update_tree` updates. `x`, `y`, `width` and `height` feed the move and
 * layout methods, and `m_alive` marks a window that is still to be updated and drawn.
 */
#include "orv/user_interface_pc/Window.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/input_system/InputSystem.h"
#include "orv/input_system_pc/DXKeyboardInputDevice.h"
#include "orv/input_system_pc/DirectInputObject.h"
#include "orv/input_system_pc/WinKeyboardInputDevice.h"
#include "orv/input_system_pc/WinMouseInputDevice.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/RenderContext.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/system_tools/FrameLimiter.h"
#include "orv/user_interface/BaseButtonControl.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/MessageRepeaterController.h"
#include "orv/user_interface/SimpleImageSetRenderable.h"
#include "orv/user_interface/SimpleUserInterfaceRenderer.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/user_interface/WindowBorderControl.h"
#include "orv/user_interface/WindowHeaderControl.h"
#include "orv/user_interface_pc/DLLLoader.h"
#include "orv/user_interface_pc/WindowsUserInterfaceInputEventListener.h"

#include "platform/kernel/Kernel.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdio>

namespace orv::user_interface_pc {

namespace win = platform::window;

namespace {

constexpr const char* k_class_name = "ORVWindow";
// The class is registered under the narrow name and windows are created with this wide one, so
// both must spell the same text.
constexpr const wchar_t* k_wide_class_name = L"ORVWindow";
constexpr intptr_t k_icon_resource = 102;
constexpr win::DWORD k_windowed_style = win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU | win::WS_MINIMIZEBOX;
constexpr float k_frame_time_limit = 1.0f / 70.0f;  // seconds

constexpr int32_t k_border_width = 8;
constexpr int32_t k_header_height = 20;

bool g_class_registered = false;
// Process-wide, shared by the windows. Zero means the system's default ANSI code page to
// `MultiByteToWideChar`, used until an input language change stores another.
int32_t g_input_code_page = 0;

// The border types of the eight frame pieces, in the order the window keeps them.
constexpr int32_t k_border_types[8] = {
    user_interface::WindowBorderControl::bt_left,         user_interface::WindowBorderControl::bt_right,
    user_interface::WindowBorderControl::bt_top,          user_interface::WindowBorderControl::bt_bottom,
    user_interface::WindowBorderControl::bt_top_left,     user_interface::WindowBorderControl::bt_top_right,
    user_interface::WindowBorderControl::bt_bottom_left, user_interface::WindowBorderControl::bt_bottom_right,
};

// Places a window of outer size width x height centred on the primary monitor's work area.
void centre_on_work_area(win::HWND handle, int32_t width, int32_t height) {
    // The space left over is split evenly: a work area of 1920 x 1040 from (0, 0) and a window of
    // 800 x 600 give left 560 and top 220.
    win::MONITORINFO info;
    win::GetMonitorInfoA(win::MonitorFromWindow(handle, win::MONITOR_DEFAULTTOPRIMARY), &info);
    const win::RECT& work = info.rcWork;
    const int32_t left = work.left + (work.right - work.left - width) / 2;
    const int32_t top = work.top + (work.bottom - work.top - height) / 2;
    win::SetWindowPos(handle, nullptr, left, top, width, height, 0);
}

// The rectangle (0, 0, width, height) grown by the frame of `style`.
win::RECT outer_rectangle(int32_t width, int32_t height, win::DWORD style) {
    // The frame grows outwards from the client area, so left and top can become negative; callers
    // use right - left and bottom - top as the outer size.
    win::RECT rect{0, 0, width, height};
    win::AdjustWindowRect(&rect, style, 0);
    return rect;
}

// The button is added to the root without a place or a click action: `create_frame_controls` sets
// the callback and `layout_frame_controls` the position and size.
std::shared_ptr<user_interface::BaseButtonControl> caption_button(user_interface::UserInterfaceContext& context,
                                                                  render_system::RenderContext& render_context,
                                                                  const char* name, float atlas_x, float atlas_y,
                                                                  float atlas_width, float atlas_height) {
    auto button = std::make_shared<user_interface::BaseButtonControl>(name, &context);
    button->set_renderable(std::make_shared<user_interface::SimpleImageSetRenderable>(
        user_interface::SimpleImageSetRenderable::Point{atlas_x, atlas_y}, render_context,
        user_interface::SimpleImageSetRenderable::Point{atlas_width, atlas_height}, 1));
    context.root()->add_child(button);
    return button;
}

void place(user_interface::BaseControl& control, int32_t x, int32_t y, int32_t width, int32_t height) {
    control.set_position(static_cast<float>(x), static_cast<float>(y));
    control.set_size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

Window::Window(std::wstring title) : m_title(std::move(title)), m_plugin_folder(platform::kernel::module_folder()) {}

Window::~Window() {
    // The controls go before the context that their destructors still reach.
    m_client.reset();
    m_header.reset();
    m_minimize_button.reset();
    m_maximize_button.reset();
    m_close_button.reset();
    for (auto& border : m_borders)
        border.reset();
    // The renderer was built on a raw pointer to the context, so it goes first.
    m_renderer.reset();
    m_ui_context.reset();
    m_render_context.reset();

    if (m_device) {
        // Resources made on this device are the plug-in's objects: they go while it is loaded.
        if (auto* manager = resource_manager::resource_context_manager_if_set()) {
            for (const low_level_logic::NamedId& type : {render_system::rt_material(), render_system::rt_effect(),
                                                         graphics::rt_pixel_shader(), graphics::rt_vertex_shader(),
                                                         graphics::rt_texture()})
                if (auto context = manager->find_context(resource_manager::ResourceID(type, "", m_device->m_index)))
                    context->release_device_resources(m_device->m_index);
        }
        // The list holds raw pointers. The entry is set to null rather than erased, so the other
        // devices keep their places in it.
        if (graphics::GraphicsDeviceContext* list = graphics::graphics_device_context())
            for (graphics::GraphicsDevice*& entry : list->devices)
                if (entry == m_device.get())
                    entry = nullptr;
        m_device->release();
        m_device.reset();
    }
    m_plugin.reset();  // the device is always gone before its module

    m_mouse.reset();
    m_keyboard.reset();
    m_close_callback = nullptr;
    m_end_session_callback = nullptr;
    m_children.clear();
    m_listener.reset();
    m_input_system.reset();
    // The renderer's context lived on the native window: it goes last.
    win::free_native_window(m_handle);
}

// Each step needs an earlier one: the device is made for the native window, the contexts for the
// device, the frame controls for the user interface context. On false the parts already made stay
// in their members for the destructor.
bool Window::init() {
    if (!create_native_window())
        return false;
    if (!load_renderer_plugin(*this))
        return false;
    m_render_context = std::make_shared<render_system::RenderContext>(m_device);
    m_ui_context = std::make_shared<user_interface::UserInterfaceContext>(m_render_context);
    m_renderer = std::make_unique<user_interface::SimpleUserInterfaceRenderer>(m_ui_context.get());
    m_input_system = std::make_unique<input_system::InputSystem>();
    auto direct_input = std::make_shared<input_system_pc::DirectInputObject>();
    m_input_system->add_device(std::make_shared<input_system_pc::DXKeyboardInputDevice>(direct_input, m_handle));
    // Mouse and keyboard are also kept as members because `window_procedure` posts native input
    // straight to them.
    m_mouse = std::make_shared<input_system_pc::WinMouseInputDevice>(m_handle);
    m_input_system->add_device(m_mouse);
    m_keyboard = std::make_shared<input_system_pc::WinKeyboardInputDevice>(m_handle);
    m_input_system->add_device(m_keyboard);
    // Without an input context there is no listener; the methods that use `m_listener` check for
    // null.
    if (auto context = m_input_system->create_context()) {
        m_listener = std::make_shared<WindowsUserInterfaceInputEventListener>(m_ui_context.get());
        subscribe_user_interface_listener(context, m_listener);
    }
    create_frame_controls();
    layout_frame_controls(width, height);
    return true;
}

// The class is registered once for the process and shared by later windows. A failure returns null
// and leaves the flag unset, so the next call tries again.
const char* Window::register_window_class() {
    if (g_class_registered)
        return k_class_name;
    win::WNDCLASSEXA window_class;
    window_class.style = win::CS_CLASSDC;
    window_class.lpfnWndProc = &Window::window_procedure;
    window_class.hInstance = win::GetModuleHandleA(nullptr);
    window_class.hIcon = win::LoadIconA(window_class.hInstance, k_icon_resource);
    window_class.lpszClassName = k_class_name;
    if (win::RegisterClassExA(&window_class) == 0) {
        win::MessageBoxA(nullptr, "Registering window class failed!", "Error!", win::MB_OK);
        return nullptr;
    }
    g_class_registered = true;
    return k_class_name;
}

bool Window::create_native_window() {
    if (register_window_class() == nullptr)
        return false;
    const win::RECT outer = outer_rectangle(width, height, k_windowed_style);
    const int32_t outer_width = outer.right - outer.left;
    const int32_t outer_height = outer.bottom - outer.top;
    m_handle = win::CreateWindowExW(0, k_wide_class_name, m_title.c_str(), k_windowed_style, x, y, outer_width,
                                    outer_height, nullptr, nullptr, nullptr, nullptr);
    if (m_handle == nullptr) {
        win::MessageBoxA(nullptr, "Creating window failed!", "Error!", win::MB_OK);
        return false;
    }
    // The whole pointer: a 32-bit slot would cut a 64-bit address.
    win::SetWindowLongPtrA(m_handle, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
    centre_on_work_area(m_handle, outer_width, outer_height);
    return true;
}

// The order of `m_borders` follows `k_border_types`, and `layout_frame_controls` relies on it to
// give each piece its rectangle. The controls have no place yet when this returns.
void Window::create_frame_controls() {
    user_interface::UserInterfaceContext& context = *m_ui_context;
    const auto& root = context.root();
    m_client = std::make_shared<user_interface::BaseControl>("client", &context);
    root->add_child(m_client);
    for (std::size_t i = 0; i < m_borders.size(); ++i) {
        m_borders[i] = std::make_shared<user_interface::WindowBorderControl>(&context, k_border_types[i], this);
        root->add_child(m_borders[i]);
    }
    m_header = std::make_shared<user_interface::WindowHeaderControl>(&context, this);
    root->add_child(m_header);

    m_minimize_button = caption_button(context, *m_render_context, "minimize", 0, 100, 27, 19);
    m_minimize_button->m_click_callback = [this] {
        minimize();
        m_show_mode = 2;
    };
    m_maximize_button = caption_button(context, *m_render_context, "maximize", 27, 100, 24, 19);
    m_maximize_button->m_click_callback = [this] {
        maximize();
        m_show_mode = m_show_mode == 1 ? 0 : 1;
    };
    m_close_button = caption_button(context, *m_render_context, "close", 51, 100, 44, 19);
    // `close` clears the flag only for child windows, so it is cleared here for this one; updating
    // and drawing then stop, and a parent drops it from its children at its next update.
    m_close_button->m_click_callback = [this] {
        m_alive = false;
        close();
    };
}

// Places the window's own frame inside a w x h area according to `m_frame_flags`. With borders and
// header, 800 x 600 leaves the client 784 x 564 at (8, 28); with neither, it gets the whole area
// at (0, 0).
void Window::layout_frame_controls(int32_t w, int32_t h) {
    // Either border flag shows the borders; only the resizable one lets them resize the window.
    const bool borders = (m_frame_flags & (ff_borders | ff_resizable_borders)) != 0;
    const bool header = (m_frame_flags & ff_header) != 0;
    const int32_t b = borders ? k_border_width : 0;
    const int32_t t = header ? k_header_height : 0;

    // Edges, then corners, in the order of m_borders.
    const int32_t pieces[8][4] = {
        {0, 8, 8, h - 16},     {w - 8, 8, 8, h - 16}, {8, 0, w - 16, 8},    {8, h - 8, w - 16, 8},
        {0, 0, 8, 8},          {w - 8, 0, 8, 8},      {0, h - 8, 8, 8},     {w - 8, h - 8, 8, 8},
    };
    for (std::size_t i = 0; i < m_borders.size(); ++i) {
        auto& border = *m_borders[i];
        border.m_visible = borders;
        if (borders)
            place(border, pieces[i][0], pieces[i][1], pieces[i][2], pieces[i][3]);
        border.m_resizable = (m_frame_flags & ff_resizable_borders) != 0;
    }

    m_header->m_visible = header;
    m_close_button->m_visible = header && (m_frame_flags & ff_close_button) != 0;
    m_maximize_button->m_visible = header && (m_frame_flags & ff_maximize_button) != 0;
    m_minimize_button->m_visible = header && (m_frame_flags & ff_minimize_button) != 0;
    if (header) {
        place(*m_header, b, b, w - 2 * b, k_header_height);
        // `r` is the distance from the window's right edge to the left side of the last button
        // placed, starting with a gap of 8. At w = 800 the close button makes it 52 and lands at x
        // = 748. A hidden button adds nothing, so the next one moves right into its place.
        int32_t r = 8;
        if (m_close_button->m_visible) {
            r += 44;
            place(*m_close_button, w - r, 0, 44, 19);
        }
        if (m_maximize_button->m_visible) {
            r += 27;
            place(*m_maximize_button, w - r, 0, 27, 19);
        }
        if (m_minimize_button->m_visible) {
            r += 24;
            place(*m_minimize_button, w - r, 0, 24, 19);
        }
    }

    place(*m_client, b, b + t, w - 2 * b, h - 2 * b - t);
    place(*m_ui_context->root(), 0, 0, w, h);
    if (m_listener)
        m_listener->set_window_origin(x, y);
}

// Returns false once a quit message is met. The first look leaves the message in the queue, so an
// ordinary one is fetched again by the loop and dispatched, while a quit found first stays queued
// and makes the next call return false too.
bool Window::pump_messages() {
    win::MSG message;
    if (!win::PeekMessageA(&message, nullptr, 0, 0, win::PM_NOREMOVE))
        return true;
    while (message.message != win::WM_QUIT) {
        if (!win::PeekMessageA(&message, nullptr, 0, 0, win::PM_REMOVE))
            break;
        win::TranslateMessage(&message);
        win::DispatchMessageA(&message);
    }
    return message.message != win::WM_QUIT;
}

void Window::minimize() {
    win::ShowWindow(m_handle, win::SW_MINIMIZE);
}

void Window::maximize() {
    const int32_t screen_width = win::GetSystemMetrics(win::SM_CXSCREEN);
    const int32_t screen_height = win::GetSystemMetrics(win::SM_CYSCREEN);
    win::MoveWindow(m_handle, 0, 0, screen_width, screen_height, 1);
    x = 0;
    y = 0;
    move();
    // Stored before `move_and_layout`, which takes the new size from these members.
    width = screen_width;
    height = screen_height;
    move_and_layout();
}

// Closes the children first, then destroys the native window directly, which does not pass through
// WM_CLOSE and so does not call `m_close_callback`. The child objects stay in `m_children` until
// `update_tree` erases those whose flag is cleared.
void Window::close() {
    for (const auto& child : m_children) {
        child->m_alive = false;
        child->close();
    }
    win::DestroyWindow(m_handle);
}

void Window::move_and_layout() {
    win::MoveWindow(m_handle, x, y, width, height, 1);
    layout_frame_controls(width, height);
}

// Enough for a change of position alone, such as a header drag: the frame needs no new layout, but
// the listener must learn the new origin.
void Window::move() {
    win::MoveWindow(m_handle, x, y, width, height, 1);
    if (m_listener)
        m_listener->set_window_origin(x, y);
}

void Window::show() {
    if (m_active) {
        if (m_show_mode == 2)
            win::ShowWindow(m_handle, win::SW_SHOWDEFAULT);
        win::SetForegroundWindow(m_handle);
    } else if (m_listener) {
        m_listener->repeater()->disarm();
    }
    for (const auto& border : m_borders)
        if (border)
            border->notify_size_changed();
    if (m_header) {
        // The header's atlas strip holds the active look in frame 0 and the inactive one in frame 1.
        m_header->m_image->m_frame = m_active ? 0 : 1;
        m_header->notify_size_changed();
    }
}

// The native style changes first, the device after it. Entering full screen leaves `width` and
// `height` alone, and leaving it uses them to work out the outer size again.
void Window::set_fullscreen(bool full_screen) {
    if (full_screen) {
        win::SetWindowLongPtrA(m_handle, win::GWL_STYLE, win::WS_POPUP | win::WS_VISIBLE);
        // The zero position and size are ignored because of the no-move and no-size flags; the
        // call is needed so that the frame-changed flag makes the new style take effect.
        win::SetWindowPos(m_handle, nullptr, 0, 0, 0, 0,
                          win::SWP_FRAMECHANGED | win::SWP_NOZORDER | win::SWP_NOMOVE | win::SWP_NOSIZE);
        m_device->set_windowed(false);
        return;
    }
    win::SetWindowLongPtrA(m_handle, win::GWL_STYLE, k_windowed_style);
    const win::RECT outer = outer_rectangle(width, height, win::WS_VISIBLE | win::WS_CAPTION | win::WS_MINIMIZEBOX);
    centre_on_work_area(m_handle, outer.right - outer.left, outer.bottom - outer.top);
    m_device->set_windowed(true);
}

void Window::resize(const Size& size) {
    m_ui_context->root()->set_size(static_cast<float>(size.x), static_cast<float>(size.y));
    // The size must not be negative: as an unsigned number -1 would become 4294967295.
    m_device->set_back_buffer_size({static_cast<uint32_t>(size.x), static_cast<uint32_t>(size.y)});
    win::MoveWindow(m_handle, x, y, size.x, size.y, 1);
}

void Window::update_tree() {
    if (!m_alive)
        return;
    const float dt = system_tools::FrameLimiter::instance().wait(k_frame_time_limit);
    // Input comes first, so the controllers and controls updated below work with what was
    // processed this frame.
    m_input_system->update();
    m_ui_context->update_controllers(dt);
    m_ui_context->root()->update(dt);
    m_ui_context->cursor_manager()->set_cursor_position(m_ui_context->m_cursor_position);
    for (std::size_t i = 0; i < m_children.size();) {
        // After an erase the next child slides into slot `i`, so the index stays: with a dead A
        // before B, B is handled at 0 as well. A child that dies during its own update stays until
        // the next frame, and its `render_tree` returns at once.
        if (m_children[i]->m_alive) {
            m_children[i]->update_tree();
            ++i;
        } else {
            m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    on_frame_updated();
}

void Window::render_tree() {
    if (!m_alive)
        return;
    graphics::GraphicsDevice& device = *m_device;
    if (!device.is_ready())
        device.restore();  // a device that stays lost is drawn to anyway; the next frame tries again
    device.clear(graphics::cf_target | graphics::cf_z_buffer | graphics::cf_stencil, 1.0f, 0);
    device.begin_scene();
    device.m_in_scene = true;
    m_renderer->begin_frame();
    m_renderer->render(*m_render_context);
    device.end_scene();
    device.m_in_scene = false;
    device.present();
    // Children draw after this window has presented, each with its own device and scene.
    for (const auto& child : m_children)
        child->render_tree();
}

int32_t Window::input_code_page() {
    return g_input_code_page;
}

// Serves the windows of the class and finds the object through the user data. That is null for
// messages sent while the native window is still being created, hence the null checks. Cases that
// break go on to the default handling; those that return 0 do not.
intptr_t Window::window_procedure(win::HWND handle, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    auto* window = reinterpret_cast<Window*>(win::GetWindowLongPtrA(handle, win::GWLP_USERDATA));
    switch (message) {
    case win::WM_ACTIVATE:
        // Messages can arrive before init has made the context (a box shown during init).
        if (window != nullptr && window->m_ui_context) {
            // The low word of `wparam` holds the activation state and the high word whether the
            // window is minimized, so only the low word is compared.
            user_interface::Message activation;
            activation.code = (wparam & 0xFFFF) == win::WA_INACTIVE ? user_interface::mt_deactivate
                                                                     : user_interface::mt_activate;
            window->m_ui_context->dispatcher().dispatch(activation);
        }
        break;
    case win::WM_CLOSE:
        // The game decides: its close hook saves and ends the loop; the window stays until then.
        if (window != nullptr && window->m_close_callback)
            window->m_close_callback();
        return 0;
    case win::WM_ENDSESSION:
        if (window != nullptr && window->m_end_session_callback)
            window->m_end_session_callback();
        return 0;
    case win::WM_INPUTLANGCHANGE: {
        const win::HKL layout = win::GetKeyboardLayout(0);
        // Starts as an empty string: if the query writes nothing, `sscanf` matches nothing and the
        // old code page stays. A reply of "1252" sets 1252.
        char code_page[100] = {};
        win::GetLocaleInfoA(static_cast<win::LCID>(layout & 0xFFFF), win::LOCALE_IDEFAULTANSICODEPAGE, code_page,
                            sizeof code_page);
        std::sscanf(code_page, "%d", &g_input_code_page);
        break;
    }
    case win::WM_CHAR: {
        // Backspace, tab, line feed, carriage return and escape are control codes, not text, so
        // they are not posted as characters.
        if (wparam == 8 || wparam == 9 || wparam == 10 || wparam == 13 || wparam == 27)
            break;
        bool modifier_down = false;
        for (int key : {win::VK_LMENU, win::VK_RMENU, win::VK_MENU, win::VK_LCONTROL, win::VK_RCONTROL,
                        win::VK_CONTROL})
            modifier_down = modifier_down || win::GetAsyncKeyState(key) != 0;
        // Above 0xFFFF the cast to 16 bits would give another character: 0x1F600 would become
        // 0xF600.
        if (modifier_down || window == nullptr || !window->m_keyboard || wparam > 0xFFFF)
            break;
        if (wparam > 0xFF) {
            // Already a UTF-16 unit (a character the code page lacks): cutting it to its low byte
            // would type another character.
            window->m_keyboard->post_character(static_cast<uint16_t>(wparam));
            break;
        }
        // A single byte is read in the tracked code page: 0x80 under 1252 becomes U+20AC. When the
        // conversion does not give exactly one unit, nothing is posted.
        const char byte = static_cast<char>(wparam & 0xFF);
        win::WCHAR unit = 0;
        if (win::MultiByteToWideChar(static_cast<win::UINT>(g_input_code_page),
                                     win::MB_PRECOMPOSED | win::MB_USEGLYPHCHARS, &byte, 1, &unit, 1) == 1)
            window->m_keyboard->post_character(static_cast<uint16_t>(unit));
        break;
    }
    case win::WM_MOUSEMOVE:
        if (window != nullptr && window->m_mouse) {
            // The coordinates are signed 16-bit halves of `lparam`; without the cast, 0xFFFF would
            // be 65535 instead of -1, a point just outside the client area.
            window->m_mouse->post_input(input_system_pc::WinMouseInputDevice::x_axis,
                                        static_cast<int16_t>(lparam & 0xFFFF));
            window->m_mouse->post_input(input_system_pc::WinMouseInputDevice::y_axis,
                                        static_cast<int16_t>((lparam >> 16) & 0xFFFF));
        }
        break;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP:
        if (window != nullptr && window->m_mouse) {
            // Two flags cover the four messages: WM_RBUTTONUP is neither left nor down, so 0 is
            // posted for the right button.
            const bool left = message == win::WM_LBUTTONDOWN || message == win::WM_LBUTTONUP;
            const bool down = message == win::WM_LBUTTONDOWN || message == win::WM_RBUTTONDOWN;
            window->m_mouse->post_input(left ? input_system_pc::WinMouseInputDevice::left_button
                                             : input_system_pc::WinMouseInputDevice::right_button,
                                        down ? 1 : 0);
        }
        break;
    default:
        break;
    }
    return win::DefWindowProcA(handle, message, wparam, lparam);
}

}  // namespace orv::user_interface_pc
