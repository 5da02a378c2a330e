// The window stand-in on SDL's offscreen video: SDL's events, pushed into its queue as a window
// system would, become the messages the window procedure expects.
#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/Direct3D9.h"
#include "platform/window/Window.h"
#include "platform/window/XDisplayLoss.h"

#include "support/ChildProcess.h"
#include "support/MesaLeakSuppressions.h"
#include "support/TempFiles.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::window {
namespace {

std::vector<std::string> g_received;

LRESULT record(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    g_received.push_back(std::to_string(message) + " " + std::to_string(wparam) + " " + std::to_string(lparam));
    return DefWindowProcA(window, message, wparam, lparam);
}

std::string message_text(UINT message, WPARAM wparam, LPARAM lparam) {
    return std::to_string(message) + " " + std::to_string(wparam) + " " + std::to_string(lparam);
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Video and the GL driver stay loaded until the process ends, so that the leak checker
        // can name Mesa's frames (see support/MesaLeakSuppressions.h).
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_LoadLibrary(nullptr);
        WNDCLASSEXA window_class;
        window_class.lpfnWndProc = &record;
        window_class.lpszClassName = "TestWindow";
        // Classes stay registered for the process: the cases of a binary run whole share one.
        static const ATOM registered = RegisterClassExA(&window_class);
        ASSERT_NE(registered, 0);
        handle = CreateWindowExW(0, L"TestWindow", L"Fenêtre", WS_VISIBLE | WS_CAPTION, 0, 0, 64, 48, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(handle, nullptr);
        SDL_Event ignored;
        while (SDL_PollEvent(&ignored) != 0) {
        }
    }
    void TearDown() override { free_native_window(handle); }

    // Pumps and dispatches everything waiting: what the procedure received.
    std::vector<std::string> pump() {
        g_received.clear();
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        return g_received;
    }
    uint32_t id() const { return SDL_GetWindowID(handle->sdl_window); }
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    HWND handle = nullptr;
};

TEST_F(SdlWindowTest, TheWindowIsAnOpenGlWindowWithItsClassStateAndAFullWidthUserPointer) {
    EXPECT_NE(SDL_GetWindowFlags(handle->sdl_window) & SDL_WINDOW_OPENGL, 0u);
    EXPECT_NE(SDL_GetWindowFlags(handle->sdl_window) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(handle->sdl_window), "Fenêtre");
    const auto wide = static_cast<LONG_PTR>(0x123456789ABCDEF0);
    SetWindowLongPtrA(handle, GWLP_USERDATA, wide);
    EXPECT_EQ(GetWindowLongPtrA(handle, GWLP_USERDATA), wide);

    WNDCLASSEXA again;
    again.lpfnWndProc = &record;
    again.lpszClassName = "TestWindow";
    EXPECT_EQ(RegisterClassExA(&again), 0) << "a class is registered once";
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(SdlWindowTest, TextArrivesAsCharactersOfCodePage1252OrWholeUtf16Units) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id();
    SDL_strlcpy(text.text.text, "A\xC3\xA9\xE2\x82\xAC\xD0\xB6\xF0\x9F\x98\x80", sizeof text.text.text);  // Aé€ж😀
    push(text);
    EXPECT_EQ(pump(), (std::vector<std::string>{message_text(WM_CHAR, 'A', 1), message_text(WM_CHAR, 0xE9, 1),
                                                message_text(WM_CHAR, 0x80, 1), message_text(WM_CHAR, 0x436, 1),
                                                message_text(WM_CHAR, 0xD83D, 1), message_text(WM_CHAR, 0xDE00, 1)}));
}

TEST_F(SdlWindowTest, MouseFocusAndQuitBecomeTheirMessages) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = id();
    motion.motion.x = -5;  // captured while dragging out of the window
    motion.motion.y = 70;
    motion.motion.state = SDL_BUTTON_LMASK;
    push(motion);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONUP;
    button.button.windowID = id();
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 3;
    button.button.y = 4;
    push(button);
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    push(button);
    button.button.button = SDL_BUTTON_MIDDLE;  // not a message of the window
    push(button);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = id();
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    SDL_Event keymap{};
    keymap.type = SDL_KEYMAPCHANGED;
    push(keymap);
    SDL_Event quit{};
    quit.type = SDL_QUIT;  // SIGTERM and the session's end arrive so
    push(quit);
    const std::vector<std::string> received = pump();
    EXPECT_EQ(received, (std::vector<std::string>{
                            message_text(WM_MOUSEMOVE, 1, 0x0046FFFB),
                            message_text(WM_LBUTTONUP, 0, 0x00040003),
                            message_text(WM_RBUTTONDOWN, 0, 0x00040003),
                            message_text(WM_ACTIVATE, WA_ACTIVE, 0),
                            message_text(WM_ACTIVATE, WA_INACTIVE, 0),
                            message_text(WM_INPUTLANGCHANGE, 0, static_cast<LPARAM>(GetKeyboardLayout(0))),
                            message_text(WM_CLOSE, 0, 0),
                        }));
    // The default handling of the close message destroys the window: hidden, and deaf.
    EXPECT_TRUE(handle->destroyed);
    EXPECT_EQ(SDL_GetWindowFlags(handle->sdl_window) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(PostMessageA(handle, WM_CHAR, 'a', 1), 0);
    push(focus);
    EXPECT_EQ(pump(), std::vector<std::string>{});
}

TEST_F(SdlWindowTest, ModifierKeysFollowTheEventStream) {
    const auto key = [this](uint32_t type, SDL_Scancode scancode) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = id();
        event.key.keysym.scancode = scancode;
        push(event);
    };
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL);
    key(SDL_KEYDOWN, SDL_SCANCODE_RALT);  // Alt Gr
    EXPECT_NE(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(VK_RCONTROL) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LCONTROL), 0);
    EXPECT_NE(GetAsyncKeyState(VK_MENU) & 0x8000, 0);
    key(SDL_KEYUP, SDL_SCANCODE_RCTRL);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = id();
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(lost);
    EXPECT_EQ(GetAsyncKeyState(VK_MENU), 0) << "keys released elsewhere are forgotten";
}

// The window and the OpenGL stand-in together, as the program leaves full screen: it sizes its
// window while still full screen, then resets the device windowed with a back buffer of size 0
// (the window's). A hidden window on offscreen video, like a window on a display server, only
// stores a size given while it is full screen.
TEST(SdlFullScreenTest, LeavingFullScreenGivesTheWindowAndBackBufferTheSizeAskedForMeanwhile) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_LoadLibrary(nullptr);
    WNDCLASSEXA window_class;
    window_class.lpfnWndProc = &DefWindowProcA;
    window_class.lpszClassName = "FullScreenWindow";
    ASSERT_NE(RegisterClassExA(&window_class), 0);
    HWND window = CreateWindowExW(0, L"FullScreenWindow", L"", WS_CAPTION, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(window, nullptr);

    namespace d3d = platform::direct3d9;
    d3d::select_backend(d3d::Backend::opengl);
    d3d::IDirect3D9* direct3d = d3d::Direct3DCreate9(d3d::D3D_SDK_VERSION);
    ASSERT_NE(direct3d, nullptr);
    d3d::D3DPRESENT_PARAMETERS windowed{};
    windowed.Windowed = 1;
    windowed.SwapEffect = d3d::D3DSWAPEFFECT_DISCARD;
    windowed.BackBufferFormat = d3d::D3DFMT_X8R8G8B8;
    d3d::IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(direct3d->CreateDevice(0, d3d::D3DDEVTYPE_HAL, window, d3d::D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                     &windowed, &device),
              d3d::D3D_OK);
    const auto back_buffer_size = [&] {
        d3d::IDirect3DSurface9* surface = nullptr;
        d3d::D3DSURFACE_DESC desc{};
        if (device->GetBackBuffer(0, 0, d3d::D3DBACKBUFFER_TYPE_MONO, &surface) == d3d::D3D_OK) {
            surface->GetDesc(&desc);
            surface->Release();
        }
        return std::to_string(desc.Width) + "x" + std::to_string(desc.Height);
    };
    const auto window_size = [&] {
        int width = 0, height = 0;
        SDL_GetWindowSize(window->sdl_window, &width, &height);
        return std::to_string(width) + "x" + std::to_string(height);
    };
    EXPECT_EQ(back_buffer_size(), "800x600");

    MoveWindow(window, 0, 0, 1024, 768, 1);
    d3d::D3DPRESENT_PARAMETERS full_screen = windowed;
    full_screen.Windowed = 0;
    full_screen.BackBufferWidth = 1024;
    full_screen.BackBufferHeight = 768;
    ASSERT_EQ(device->Reset(&full_screen), d3d::D3D_OK);
    EXPECT_EQ(back_buffer_size(), "1024x768");

    MoveWindow(window, 112, 84, 800, 600, 1);
    ASSERT_EQ(device->Reset(&windowed), d3d::D3D_OK);
    EXPECT_EQ(SDL_GetWindowFlags(window->sdl_window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(window_size(), "800x600");
    EXPECT_EQ(back_buffer_size(), "800x600");

    device->Release();
    direct3d->Release();
    free_native_window(window);
}

// A window of ours that another client destroyed fails every later draw with an X error naming
// it: the program then saves and ends as on a lost display, where Xlib's own handler would end it
// through exit() and a clean-up that crashes. Any other error goes on to the earlier handler.
TEST(XDisplayLossTest, AnXErrorNamingAWatchedWindowAsGoneSavesAndEndsOthersPassOn) {
    constexpr unsigned long k_ours = 0x200006, k_theirs = 0x400001;
    constexpr unsigned char k_bad_value = 2, k_bad_window = 3, k_bad_drawable = 9;
    struct Case {
        const char* name;
        unsigned char error_code;
        unsigned long resource;
        bool ends;
    };
    const Case cases[] = {
        {"our window gone", k_bad_window, k_ours, true},
        {"our drawable gone", k_bad_drawable, k_ours, true},
        {"a bad value about our window", k_bad_value, k_ours, false},
        {"another client's window gone", k_bad_window, k_theirs, false},
    };
    const std::string saved = orv::test::temp_folder() + "saved";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(saved);
        const int status = orv::test::run_in_child([&] {
            set_display_lost_handler([&] { orv::test::write_file(saved, "saved"); });
            watch_x_resource_for_tests(k_ours);
            return report_x_error_for_tests(c.error_code, c.resource) == 0 ? 0 : 2;
        });
        EXPECT_EQ(status, c.ends ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(saved), c.ends);
    }
}

}  // namespace
}  // namespace platform::window

