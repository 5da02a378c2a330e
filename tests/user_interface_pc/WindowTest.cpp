// The game's window on the null window backend, with renderer plug-ins played by fake modules
// whose devices record their calls: initialisation, the plug-in fallback, the frame layout, the
// window procedure, the frame's render sequence and the teardown order.
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/user_interface/BaseButtonControl.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/SimpleImageSetRenderable.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/user_interface/WindowBorderControl.h"
#include "orv/user_interface/WindowHeaderControl.h"
#include "orv/user_interface_pc/DLLLoader.h"
#include "orv/user_interface_pc/Window.h"

#include "platform/direct_input/ScriptedBackend.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include "../user_interface/UiDrawWorld.h"
#include "support/FakeCounter.h"
#include "support/RecordingGraphicsDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace orv::user_interface_pc {
namespace {

namespace win = platform::window;
namespace di = platform::direct_input;
using Strings = std::vector<std::string>;
using user_interface::BaseControl;
using user_interface::Message;

struct FakeModules;
// The factories are plain functions that receive only the context, so they reach the running
// test's modules through this pointer. The fixture sets it in SetUp and clears it last in
// TearDown.
FakeModules* g_modules = nullptr;
// Lets a closing module see whether the native window was already freed. `close` accepts null here
// and then logs no suffix.
win::NullBackend* g_windows = nullptr;

// A device whose destruction is recorded: it must happen while its module is loaded.
class ScriptedDevice : public orv::test::RecordingGraphicsDevice {
public:
    // Takes the log by reference, so the `FakeModules` that owns it must outlive the device.
    ScriptedDevice(graphics::GraphicsDeviceContext* context, std::string module, std::vector<std::string>& events)
        : RecordingGraphicsDevice(context), m_module(std::move(module)), m_events(events) {}
    ~ScriptedDevice() override { m_events.push_back(m_module + " device destroyed"); }

private:
    std::string m_module;
    std::vector<std::string>& m_events;
};

// One fake plug-in: whether it exists, exports the factory, the factory makes a device, and
// that device's `create` succeeds.
struct FakeModule {
    // The defaults describe a working plug-in, so a case names just the step that fails, as in
    // `{.creates = false}`.
    bool exists = true;
    bool has_factory = true;
    bool makes_device = true;
    bool creates = true;
};

// Plug-in modules by file name; every open, close and device is logged in `events`.
struct FakeModules final : ModuleOpener {
    bool preferred_available = true;
    // A module handle is the address of an entry in this map. Map nodes do not move, so a handle
    // stays valid while other entries are added or scripts are reassigned.
    std::map<std::string, FakeModule> modules{{"orv_dx_9.so", {}}, {"orv_dx_8.so", {}}};
    std::vector<std::string> events;
    std::vector<std::string> opened_paths;
    ScriptedDevice* last_device = nullptr;

    // Logs before the lookup, so a failed attempt leaves an "open" line too, with no "close" to
    // match it.
    void* open(const std::string& path) override {
        opened_paths.push_back(path);
        // Keeps what follows the last slash: "/opt/game/orv_dx_9.so" becomes "orv_dx_9.so".
        // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, which keeps the whole path.
        const std::string name = path.substr(path.rfind('/') + 1);
        events.push_back("open " + name);
        auto found = modules.find(name);
        // The handle is the whole name and script pair, which `symbol` and `close` cast back to
        // exactly that type.
        return found != modules.end() && found->second.exists ? &*found : nullptr;
    }
    void* symbol(void* module, const char* name) override {
        auto& [file, script] = *static_cast<std::pair<const std::string, FakeModule>*>(module);
        // Asking for another symbol name fails just like a missing factory, so the loader has to
        // use the shared constant.
        if (!script.has_factory || std::strcmp(name, graphics::k_create_graphics_device_name) != 0)
            return nullptr;
        // Each file gets its own instantiation, because the version in the template argument is
        // all that tells a factory which script to follow.
        return reinterpret_cast<void*>(file == "orv_dx_9.so" ? &factory<9> : &factory<8>);
    }
    void close(void* module) override {
        const auto& name = static_cast<std::pair<const std::string, FakeModule>*>(module)->first;
        // A "free" among the backend's calls means the native window has already gone. The suffix
        // then changes the logged text, so a module closed too late fails a plain comparison of
        // events.
        const bool freed = g_windows != nullptr &&
                           std::find(g_windows->calls.begin(), g_windows->calls.end(), "free") != g_windows->calls.end();
        events.push_back("close " + name + (freed ? " after the native window" : ""));
    }
    bool preferred_renderer_available(const std::string& folder) override {
        // Logged like the opens, so the expected events also fix that the probe comes before a
        // module is opened.
        events.push_back("probe");
        return preferred_available;
    }

    template <int version>
    static graphics::GraphicsDevice* factory(graphics::GraphicsDeviceContext* context) {
        FakeModules& self = *g_modules;
        const std::string name = "orv_dx_" + std::to_string(version);
        const FakeModule& script = self.modules[name + ".so"];
        if (!script.makes_device)
            return nullptr;
        // The caller owns the result. Its destruction writes the "device destroyed" event that the
        // fallback and teardown tests look for.
        auto* device = new ScriptedDevice(context, name, self.events);
        // A scripted `create` failure is carried by the device itself: the factory still succeeds,
        // and the loader has to notice the failure and drop the device.
        device->m_create_result = script.creates;
        self.last_device = device;
        return device;
    }
};

// Writes what reaches it: "<code>" for commands, "<code> (x, y)" for cursor messages,
// "symbol <unit>" for characters.
class Recorder : public BaseControl {
public:
    using BaseControl::BaseControl;
    void on_cursor_message(const Message& m, int32_t) override {
        sent.push_back(std::to_string(m.code) + " (" + std::to_string(m.x) + ", " + std::to_string(m.y) + ")");
    }
    void on_command(const Message& m) override { sent.push_back(std::to_string(m.code)); }
    void on_symbol(const Message& m) override { sent.push_back("symbol " + std::to_string(m.character)); }
    // Empties the log as it returns it, so each `deliver` reports its own messages and nothing
    // from earlier ones.
    Strings take() { return std::exchange(sent, {}); }
    Strings sent;
};

// Each test gets new fakes, installed as the process-wide backends for its duration. A test
// usually calls `open_window`, drives the window directly or through `deliver`, then compares the
// logs of the fakes.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_modules = modules.get();
        g_windows = windows.get();
        // The setters return what was installed before, and TearDown puts it back so that the
        // fakes do not leak into other tests.
        m_previous_windows = win::set_backend(windows);
        m_previous_keys = di::set_backend(keys);
        m_previous_opener = set_module_opener(modules);
        // The hooks are global, so the placements recorded by an earlier test are dropped here.
        win::placement_test_hooks() = {};
        // The work area is 40 shorter than the screen so that the two can be told apart: centring
        // has to use 1040 and maximising 1080.
        win::placement_test_hooks().work_area = win::RECT{0, 0, 1920, 1040};
        win::placement_test_hooks().screen_size = win::ScreenSize{1920, 1080};
        win::set_message_box_hook(
            [this](const std::string& caption, const std::string& text) { boxes.push_back(caption + ": " + text); });
    }
    void TearDown() override {
        // The window goes first, while the fakes are still installed: its device and module write
        // to the log, and `close` reads `g_windows`.
        close_window();
        // The device list outlives the window, so it is released here along with the plain pointer
        // to it, and the next test starts without one.
        graphics::graphics_device_context_owner().reset();
        graphics::graphics_device_context() = nullptr;
        win::set_message_box_hook(nullptr);
        set_module_opener(m_previous_opener);
        di::set_backend(m_previous_keys);
        win::set_backend(m_previous_windows);
        g_windows = nullptr;
        g_modules = nullptr;
    }

    // A window as the application makes it, initialised; a recorder with the focus fills its client.
    Window& open_window(int32_t frame_flags = Window::ff_close_button, int32_t width = 1024, int32_t height = 768) {
        window = std::make_unique<Window>(L"Mara Vesk");
        window->m_frame_flags = frame_flags;
        window->width = width;
        window->height = height;
        window->m_plugin_folder = "/opt/game/";
        // The caller stores the result of `init`; until `m_alive` is true, `update_tree` and
        // `render_tree` do nothing.
        window->m_alive = window->init();
        if (window->m_alive) {
            recorder = std::make_shared<Recorder>("recorder", window->m_ui_context.get());
            recorder->set_size(static_cast<float>(width), static_cast<float>(height));
            recorder->m_always_receive = true;
            window->m_client->add_child(recorder);
            window->m_ui_context->set_focused_control(recorder.get());
        }
        return *window;
    }

    // The recorder first: a control must not outlive the context it was made in.
    void close_window() {
        recorder.reset();
        window.reset();
    }

    // The cast holds because every device here comes from `FakeModules::factory`. It needs a
    // window whose `init` succeeded.
    ScriptedDevice& device() { return static_cast<ScriptedDevice&>(*window->m_device); }

    // Posts the messages, pumps them and runs one frame's update: what reached the controls.
    Strings deliver(const std::vector<win::MSG>& messages) {
        for (const win::MSG& m : messages)
            win::PostMessageA(window->m_handle, m.message, m.wParam, m.lParam);
        EXPECT_TRUE(window->pump_messages());
        window->update_tree();
        return recorder->take();
    }

    orv::test::FakeCounter counter;  // frames pass without waiting
    user_interface::test::UiDrawWorld ui;  // the interface material and atlas
    std::shared_ptr<win::NullBackend> windows = std::make_shared<win::NullBackend>();
    std::shared_ptr<di::ScriptedBackend> keys = std::make_shared<di::ScriptedBackend>();
    std::shared_ptr<FakeModules> modules = std::make_shared<FakeModules>();
    Strings boxes;
    std::unique_ptr<Window> window;
    // Declared after `window`, so even plain member destruction releases the recorder before the
    // context, in the same order as `close_window`.
    std::shared_ptr<Recorder> recorder;

private:
    std::shared_ptr<win::Backend> m_previous_windows;
    std::shared_ptr<di::Backend> m_previous_keys;
    std::shared_ptr<ModuleOpener> m_previous_opener;
};

TEST_F(WindowTest, InitMakesTheNativeWindowAndBindsTheDeviceOfThePreferredPlugin) {
    Window& w = open_window();
    ASSERT_TRUE(w.m_alive);
    EXPECT_EQ(boxes, Strings{});
    EXPECT_EQ(windows->calls, (Strings{"create(0, 0, 1024, 768)", "show(5)"}));
    // (1920 - 1024) / 2 = 448 and (1040 - 768) / 2 = 136. Centring on the full screen would give
    // 156 for y.
    EXPECT_EQ(win::placement_test_hooks().placements, Strings{"SetWindowPos(448, 136, 1024, 768, 0)"})
        << "centred on the work area";
    // The user data leads from a native handle back to its `Window` object.
    EXPECT_EQ(win::GetWindowLongPtrA(w.m_handle, win::GWLP_USERDATA), reinterpret_cast<intptr_t>(&w));
    // The folder already ends in a slash and the file name is appended as it is. A single path
    // shows that the fallback was not touched.
    EXPECT_EQ(modules->opened_paths, Strings{"/opt/game/orv_dx_9.so"});
    // `create` has to be the first call the device sees, with the size of the window.
    EXPECT_EQ(device().calls().front(), "create(1024, 768, 0)");
    EXPECT_EQ(device().m_parameters.window, reinterpret_cast<graphics::WindowHandle>(w.m_handle));
    EXPECT_EQ(device().m_index, 0);
    EXPECT_EQ(&graphics::graphics_device_at(0), &device());
    EXPECT_EQ(device().m_clear_color, image::Color4<float>(0, 0, 0, 0));
}

// The table fixes the geometry. Borders are 8 thick and the header is 20 high, so with both the
// client is 480 - 8 - 20 - 8 = 444 high. The buttons are packed leftwards from x = 632: close at
// 632 - 44 = 588, maximize at 588 - 27 = 561, minimize at 561 - 24 = 537. In the first case 0x80
// without the header bit shows no close button.
TEST_F(WindowTest, FrameControlsAreLaidOutByTheFrameFlags) {
    struct Case {
        const char* what;
        int32_t flags;
        Strings shown;  // "name x y w h" of each visible frame control, client last
        bool resizable;
    };
    const Case cases[] = {
        {"the game's flags: the client fills the window", 0x80, {"client 0 0 640 480"}, false},
        {"header with its three buttons",
         0x10 | 0x20 | 0x40 | 0x80,
         {"header 0 0 640 20", "minimize 537 0 24 19", "maximize 561 0 27 19", "close 588 0 44 19",
          "client 0 20 640 460"},
         false},
        {"resizable borders, header, close button",
         0x8 | 0x10 | 0x80,
         {"window border 0 8 8 464", "window border 632 8 8 464", "window border 8 0 624 8",
          "window border 8 472 624 8", "window border 0 0 8 8", "window border 632 0 8 8",
          "window border 0 472 8 8", "window border 632 472 8 8", "header 8 8 624 20", "close 588 0 44 19",
          "client 8 28 624 444"},
         true},
        {"plain borders", 0x4,
         {"window border 0 8 8 464", "window border 632 8 8 464", "window border 8 0 624 8",
          "window border 8 472 624 8", "window border 0 0 8 8", "window border 632 0 8 8",
          "window border 0 472 8 8", "window border 632 472 8 8", "client 8 8 624 464"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window& w = open_window(c.flags, 640, 480);
        ASSERT_TRUE(w.m_alive);
        Strings shown;
        const auto& root = w.m_ui_context->root();
        EXPECT_EQ(root->width(), 640);
        EXPECT_EQ(root->height(), 480);
        for (const auto& child : root->children()) {
            // Controls that the flags leave out may still be children of the root, just hidden.
            // The client is skipped here and appended after the loop, so its place among the
            // children does not matter.
            if (!child->m_visible || child.get() == w.m_client.get())
                continue;
            // e41 and e42 are the translation of the local transform, that is, the position within
            // the parent.
            const auto& m = child->local_transform();
            shown.push_back(child->m_name + " " + std::to_string(int(m.e41)) + " " + std::to_string(int(m.e42)) +
                            " " + std::to_string(int(child->width())) + " " + std::to_string(int(child->height())));
        }
        const auto& m = w.m_client->local_transform();
        shown.push_back("client " + std::to_string(int(m.e41)) + " " + std::to_string(int(m.e42)) + " " +
                        std::to_string(int(w.m_client->width())) + " " + std::to_string(int(w.m_client->height())));
        EXPECT_EQ(shown, c.shown);
        for (const auto& border : w.m_borders)
            EXPECT_EQ(border->m_resizable, c.resizable);
        // Each round ends here because the recorder must be gone before the next `open_window`
        // replaces the context.
        close_window();
    }
}

TEST_F(WindowTest, FallsBackToTheOlderPluginAndDestroysAFailedDeviceBeforeItsModule) {
    struct Case {
        const char* what;
        bool preferred_available;
        FakeModule dx9, dx8;
        bool bound;
        // Compared while `bare` is still alive, so a module it holds shows no "close". A rejected
        // orv_dx_9 is closed only after orv_dx_8 has been tried, while its failed device is
        // destroyed before that.
        Strings events;
    };
    const FakeModule fine;
    const Case cases[] = {
        {"the preferred plug-in", true, fine, fine, true, {"probe", "open orv_dx_9.so"}},
        {"no OpenGL 2.1 or no orv_dx_9.so: orv_dx_9 is not even opened", false, fine, fine, true,
         {"probe", "open orv_dx_8.so"}},
        {"orv_dx_9 cannot be loaded", true, {.exists = false}, fine, true,
         {"probe", "open orv_dx_9.so", "open orv_dx_8.so"}},
        {"orv_dx_9 lacks the factory", true, {.has_factory = false}, fine, true,
         {"probe", "open orv_dx_9.so", "open orv_dx_8.so", "close orv_dx_9.so"}},
        {"orv_dx_9's factory makes no device", true, {.makes_device = false}, fine, true,
         {"probe", "open orv_dx_9.so", "open orv_dx_8.so", "close orv_dx_9.so"}},
        {"orv_dx_9's device fails to create", true, {.creates = false}, fine, true,
         {"probe", "open orv_dx_9.so", "orv_dx_9 device destroyed", "open orv_dx_8.so", "close orv_dx_9.so"}},
        {"neither loads", true, {.exists = false}, {.exists = false}, false,
         {"probe", "open orv_dx_9.so", "open orv_dx_8.so"}},
        {"orv_dx_8 lacks the factory", false, fine, {.has_factory = false}, false, {"probe", "open orv_dx_8.so"}},
        {"orv_dx_8's device fails too", true, {.creates = false}, {.creates = false}, false,
         {"probe", "open orv_dx_9.so", "orv_dx_9 device destroyed", "open orv_dx_8.so", "close orv_dx_9.so",
          "orv_dx_8 device destroyed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the lines written when the previous round's `bare` was destroyed at the end
        // of its scope.
        modules->events.clear();
        modules->preferred_available = c.preferred_available;
        modules->modules["orv_dx_9.so"] = c.dx9;
        modules->modules["orv_dx_8.so"] = c.dx8;
        // `load_renderer_plugin` is called directly, without `init`, so this window has no native
        // handle.
        Window bare(L"bare");
        bare.width = 800;
        bare.height = 600;
        EXPECT_EQ(load_renderer_plugin(bare), c.bound);
        EXPECT_EQ(modules->events, c.events);
        EXPECT_EQ(bare.m_device != nullptr, c.bound);
        if (c.bound) {
            // Exactly one entry: neither a device that failed in this round nor one from an
            // earlier round may remain in the list.
            EXPECT_EQ(graphics::graphics_device_context()->devices, std::vector<graphics::GraphicsDevice*>{bare.m_device.get()});
            EXPECT_EQ(bare.m_device->m_clear_color, image::Color4<float>(0, 0, 0, 0));
        } else {
            EXPECT_TRUE(graphics::graphics_device_context()->devices.empty());
        }
    }
    EXPECT_EQ(boxes, Strings{}) << "the program itself reports nothing on this path";
}

TEST_F(WindowTest, RegistrationAndCreationFailuresShowTheirBoxAndFailInit) {
    // The null backend fails the calls named here, so registration succeeds and creation does not.
    windows->refused = {"CreateWindowExW"};
    EXPECT_FALSE(open_window().m_alive);
    EXPECT_EQ(boxes, Strings{"Error!: Creating window failed!"});
    EXPECT_EQ(modules->events, Strings{}) << "no plug-in without a window";
    // The class stays registered: a second window does not register it again.
    windows->refused = {"RegisterClassExA"};
    boxes.clear();
    // Registration is still refused at this point, so success shows that it was not attempted
    // again.
    EXPECT_TRUE(open_window().m_alive);
    EXPECT_EQ(boxes, Strings{});
}

TEST_F(WindowTest, ARefusedClassRegistrationFailsInit) {
    // Refused from the start, unlike in the test above, where the class had been registered before
    // the refusal was set.
    windows->refused = {"RegisterClassExA"};
    EXPECT_FALSE(open_window().m_alive);
    EXPECT_EQ(boxes, Strings{"Error!: Registering window class failed!"});
}

TEST_F(WindowTest, TypedCharactersAreFilteredAndConvertedFromTheInputCodePage) {
    Window& w = open_window();
    ASSERT_TRUE(w.m_alive);
    struct Case {
        win::WPARAM wparam;
        std::vector<int> keys_down;
        Strings sent;
    };
    const Case cases[] = {
        {'A', {}, {"symbol 65"}},
        {0xE9, {}, {"symbol 233"}},        // é: the same number
        {0x80, {}, {"symbol 8364"}},       // € from the 1252 table
        {0x9F, {}, {"symbol 376"}},        // Ÿ
        {0x8D, {}, {}},                    // undefined in 1252: nothing, rather than garbage
        {0x436, {}, {"symbol 1078"}},      // ж arrives whole, never cut to its low byte 0x36 ('6')
        {8, {}, {}},                       // Backspace, Tab, line feed, Enter, Escape come as keys
        {9, {}, {}},
        {10, {}, {}},
        {13, {}, {}},
        {27, {}, {}},
        {'a', {win::VK_LCONTROL}, {}},
        {'a', {win::VK_RCONTROL}, {}},
        {'a', {win::VK_LMENU}, {}},
        {'a', {win::VK_RMENU}, {}},        // Alt Gr
        {'A', {win::VK_LSHIFT}, {"symbol 65"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wparam);
        // Replaced for each case, so a modifier held in one does not carry over. Either Ctrl or
        // either Alt suppresses the character, while Shift lets it through.
        windows->keys_down = c.keys_down;
        EXPECT_EQ(deliver({{nullptr, win::WM_CHAR, c.wparam, 1}}), c.sent);
    }
    windows->keys_down.clear();

    // A new keyboard language brings its code page, and types nothing itself.
    windows->code_page = 28591;
    EXPECT_EQ(deliver({{nullptr, win::WM_INPUTLANGCHANGE, 0, 0}}), Strings{});
    EXPECT_EQ(Window::input_code_page(), 28591);
    // The same 0x80 that gave 8364 under code page 1252 now gives 128, so the conversion follows
    // the new code page.
    EXPECT_EQ(deliver({{nullptr, win::WM_CHAR, 0x80, 1}}), Strings{"symbol 128"});
}

TEST_F(WindowTest, MouseMessagesReachTheControlsWithSignedCoordinates) {
    Window& w = open_window();
    ASSERT_TRUE(w.m_alive);
    // Packs x into the low and y into the high 16 bits, as mouse messages carry them. Going
    // through int16_t keeps the bits of negative values: -10 becomes 0xFFF6. The shift is done on
    // uint32_t so that a negative y does not overflow a signed int.
    const auto at = [](int x, int y) { return win::LPARAM(uint16_t(int16_t(x)) | uint32_t(uint16_t(int16_t(y))) << 16); };
    // The mouse moves one axis at a time: x, then y.
    EXPECT_EQ(deliver({{nullptr, win::WM_MOUSEMOVE, 0, at(100, 50)}, {nullptr, win::WM_LBUTTONDOWN, 1, at(100, 50)}}),
              (Strings{"6 (100, 0)", "6 (100, 50)", "0 (100, 50)"}));
    // Dragged out past the left and top edges: negative, not 65000-odd.
    deliver({{nullptr, win::WM_MOUSEMOVE, 1, at(-10, -20)}});
    // Read from the context, as this position lies outside the recorder. Taken as unsigned, the
    // halves would be 65526 and 65516.
    EXPECT_EQ(w.m_ui_context->m_raw_cursor_position, (mathematics::Vector2<float>{-10, -20}));
    Strings back = deliver({{nullptr, win::WM_MOUSEMOVE, 0, at(30, 40)}, {nullptr, win::WM_LBUTTONUP, 0, at(30, 40)},
                            {nullptr, win::WM_RBUTTONDOWN, 0, at(30, 40)}, {nullptr, win::WM_RBUTTONUP, 0, at(30, 40)}});
    // Guards the `end() - 4` below. The move back may produce an extra one-axis message first, so
    // only the last four are compared: the final move, left up, right down and right up.
    ASSERT_GE(back.size(), 4u);
    back.erase(back.begin(), back.end() - 4);
    EXPECT_EQ(back, (Strings{"6 (30, 40)", "1 (30, 40)", "2 (30, 40)", "3 (30, 40)"}));
}

TEST_F(WindowTest, ActivationSendsActivateOrDeactivateAndCloseOnlyRunsTheHook) {
    Window& w = open_window();
    ASSERT_TRUE(w.m_alive);
    EXPECT_EQ(deliver({{nullptr, win::WM_ACTIVATE, win::WA_ACTIVE, 0}}), Strings{"19"});
    EXPECT_EQ(deliver({{nullptr, win::WM_ACTIVATE, 2, 0}}), Strings{"19"}) << "activated by a click";
    // The low word holds the state and the high word the minimised flag. The whole value is 65536,
    // not zero, so testing it without masking would read as an activation.
    EXPECT_EQ(deliver({{nullptr, win::WM_ACTIVATE, win::WA_INACTIVE | 1u << 16, 0}}), Strings{"20"})
        << "minimised";

    deliver({{nullptr, win::WM_CLOSE, 0, 0}});
    EXPECT_FALSE(w.m_handle->destroyed) << "without a hook nothing happens";
    int closes = 0;
    w.m_close_callback = [&closes] { ++closes; };
    deliver({{nullptr, win::WM_CLOSE, 0, 0}});
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.m_handle->destroyed) << "the hook decides; the window stays";
    EXPECT_TRUE(w.m_alive);
}

TEST_F(WindowTest, MessagesBeforeInitFinishedAreIgnored) {
    // A box shown during init pumps messages while the devices and the context do not exist yet.
    Window bare(L"bare");
    bare.width = 320;
    bare.height = 200;
    // Makes only the native window, so messages can arrive while there is no device and no
    // interface context.
    ASSERT_TRUE(bare.create_native_window());
    for (win::UINT message : {win::WM_ACTIVATE, win::WM_CHAR, win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN,
                              win::WM_RBUTTONUP, win::WM_CLOSE})
        win::PostMessageA(bare.m_handle, message, 'a', 0);
    EXPECT_TRUE(bare.pump_messages());
    EXPECT_FALSE(bare.m_handle->destroyed);
    bare.update_tree();  // not alive: nothing
    bare.render_tree();
}

TEST_F(WindowTest, PumpStopsAtTheQuitMessage) {
    Window& w = open_window();
    EXPECT_TRUE(w.pump_messages()) << "an empty queue";
    win::PostMessageA(w.m_handle, win::WM_ACTIVATE, 1, 0);
    win::PostMessageA(nullptr, win::WM_QUIT, 0, 0);
    // If the pump ran past the quit message, this deactivation would add "20" to the record.
    win::PostMessageA(w.m_handle, win::WM_ACTIVATE, 0, 0);
    EXPECT_FALSE(w.pump_messages());
    // Runs although the pump returned false, so that the activation taken before the quit message
    // reaches the recorder.
    w.update_tree();
    EXPECT_EQ(recorder->take(), Strings{"19"}) << "what follows the quit message stays queued";
}

TEST_F(WindowTest, TheFrameRestoresALostDeviceThenDrawsBetweenClearAndPresent) {
    Window& w = open_window();
    ASSERT_TRUE(w.m_alive);
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        device().m_ready = ready;
        device().clear_log();
        w.render_tree();
        Strings frame;
        // State and draw calls depend on what the interface contains, so they are left out and
        // only the fixed skeleton of a frame is compared.
        for (const std::string& call : device().calls())
            if (call.rfind("set_", 0) != 0 && call.rfind("draw", 0) != 0)
                frame.push_back(call);
        Strings expected{"is_ready()"};
        // `restore` is an extra step, not a replacement for the frame: the same call still clears,
        // draws and presents.
        if (!ready)
            expected.push_back("restore()");
        for (const char* call : {"clear(7, 1, 0) with (0, 0, 0, 0)", "begin_scene()", "end_scene()", "present()"})
            expected.push_back(call);
        EXPECT_EQ(frame, expected);
        EXPECT_FALSE(device().m_in_scene);
    }
}

TEST_F(WindowTest, FullScreenWindowedResizeAndMaximize) {
    Window& w = open_window();
    ASSERT_TRUE(w.m_alive);
    // Drops what `init` recorded, so the lists below hold only the calls made by the mode changes.
    windows->calls.clear();
    win::placement_test_hooks().placements.clear();
    device().clear_log();

    w.set_fullscreen(true);
    // In full screen a resize reaches the root control and the back buffer but leaves `width` and
    // `height` alone, so that leaving full screen can return to 1024 by 768.
    w.resize({1280, 1024});
    EXPECT_EQ(w.m_ui_context->root()->width(), 1280);
    EXPECT_EQ(w.width, 1024) << "the windowed size is kept";
    w.set_fullscreen(false);
    EXPECT_EQ(windows->calls, (Strings{"style(90000000)", "move(0, 0, 1280, 1024)", "style(10ca0000)"}));
    // The last placement is the same centred one as after `init`, worked out from the kept
    // windowed size.
    EXPECT_EQ(win::placement_test_hooks().placements, (Strings{"SetWindowPos(0, 0, 0, 0, 39)",
                                                               "SetWindowPos(448, 136, 1024, 768, 0)"}));
    EXPECT_EQ(device().calls(),
              (Strings{"set_windowed(0)", "set_back_buffer_size(1280, 1024)", "set_windowed(1)"}));

    windows->calls.clear();
    w.m_maximize_button->click();
    EXPECT_EQ(w.m_show_mode, 1);
    // Maximising takes the whole screen, 1080 high rather than the work area's 1040, and unlike
    // the full-screen resize it overwrites the window's own size.
    EXPECT_EQ(w.width, 1920);
    EXPECT_EQ(w.height, 1080);
    EXPECT_EQ(w.m_ui_context->root()->width(), 1920);
    EXPECT_EQ(windows->calls.front(), "move(0, 0, 1920, 1080)");
}

TEST_F(WindowTest, TheCloseButtonEndsTheWindowAndShowFollowsTheActiveState) {
    Window& w = open_window(0x10 | 0x80);
    ASSERT_TRUE(w.m_alive);
    w.show();
    EXPECT_EQ(w.m_header->m_image->m_frame, 0);
    w.m_active = false;
    w.show();
    EXPECT_EQ(w.m_header->m_image->m_frame, 1) << "the inactive look";

    // The button ends the window at once, whereas WM_CLOSE only runs the hook. The handle can
    // still be read afterwards, and the fixture's teardown then runs on a window that is no longer
    // alive.
    w.m_close_button->click();
    EXPECT_FALSE(w.m_alive);
    EXPECT_TRUE(w.m_handle->destroyed);
    EXPECT_FALSE(w.m_handle->visible);
}

TEST_F(WindowTest, TeardownReleasesTheDeviceBeforeItsModuleAndTheNativeWindowLast) {
    open_window();
    ASSERT_TRUE(window->m_alive);
    modules->events.clear();
    device().clear_log();
    // Fetched before closing because the list outlives the window and is inspected afterwards.
    auto* list = graphics::graphics_device_context();
    close_window();
    // The exact text matters: the "close" line carries no suffix, so the native window had not yet
    // been freed when the module was closed.
    EXPECT_EQ(modules->events, (Strings{"orv_dx_9 device destroyed", "close orv_dx_9.so"}));
    // The slot stays in the list and is set to null rather than removed.
    EXPECT_EQ(list->devices, std::vector<graphics::GraphicsDevice*>{nullptr});
    EXPECT_EQ(windows->calls.back(), "free");
}

}  // namespace
}  // namespace orv::user_interface_pc
