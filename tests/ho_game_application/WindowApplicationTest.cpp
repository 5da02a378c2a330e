// The application on the null window backend with the demo data of the build's bin folder and a
// private per-user folder: the renderer is a fake module whose device records its calls (or the
// Direct3D 9 device compiled in, on the stand-in's recording backend).
#include "orv/base_game/GameResources.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Profile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/graphics_dx9/GraphicsDevice.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/ho_game/ScreensManager.h"
#include "orv/ho_game_application/WindowApplication.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/Font.h"
#include "orv/render_system/FontImplementation.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/SegmentSizeResource.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/sound_system/sound_device_list.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/TrueTypeTextControl.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/user_interface_pc/DLLLoader.h"
#include "orv/user_interface_pc/Window.h"

#include "platform/direct3d9/Backend.h"
#include "platform/direct_input/ScriptedBackend.h"
#include "platform/kernel/Kernel.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"
#include "platform/window/WindowPlacement.h"

#include "support/FakeCounter.h"
#include "support/LoadedPlugin.h"
#include "support/RecordingGraphicsDevice.h"
#include "support/TempFiles.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv::ho_game_application {
namespace {

namespace win = platform::window;
namespace di = platform::direct_input;
using Strings = std::vector<std::string>;
using user_interface::BaseControl;
using user_interface::UserInterfaceContext;

Strings* g_events = nullptr;
bool g_compiled_dx9 = false;

// Notes its destruction, and whether the sound device was still there.
class NotingDevice : public test::RecordingGraphicsDevice {
public:
    using RecordingGraphicsDevice::RecordingGraphicsDevice;
    ~NotingDevice() override {
        g_events->push_back(sound_system::sound_device(0) ? "device destroyed, sound device alive"
                                                          : "device destroyed, sound device gone");
    }
};

graphics::GraphicsDevice* make_device(graphics::GraphicsDeviceContext* context) {
    if (g_compiled_dx9)
        return new graphics_dx9::GraphicsDevice(context);
    return new NotingDevice(context);
}

// "orv_dx_9.so" in the bin folder, played by the test.
struct FakeModule final : user_interface_pc::ModuleOpener {
    void* open(const std::string& path) override { return path.ends_with("orv_dx_9.so") ? this : nullptr; }
    void* symbol(void*, const char* name) override {
        return std::strcmp(name, graphics::k_create_graphics_device_name) == 0 ? reinterpret_cast<void*>(&make_device)
                                                                                : nullptr;
    }
    void close(void*) override { g_events->push_back("module closed"); }
    bool preferred_renderer_available(const std::string&) override { return true; }
};

class WindowApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events = &events;
        m_previous_windows = win::set_backend(windows);
        m_previous_keys = di::set_backend(keys);
        m_previous_opener = user_interface_pc::set_module_opener(std::make_shared<FakeModule>());
        win::placement_test_hooks() = {};
        win::placement_test_hooks().work_area = win::RECT{0, 0, 1920, 1040};
        win::placement_test_hooks().screen_size = win::ScreenSize{1920, 1080};
        win::set_message_box_hook(
            [this](const std::string& caption, const std::string& text) { boxes.push_back(caption + ": " + text); });
        file_system::file_system_manager().register_file_system(L"file",
                                                                std::make_shared<file_system_pc::PCFileSystem>());
        user_data = test::temp_folder();
    }
    void TearDown() override {
        application.reset();
        base_game::clear_options_files();
        resource_manager::set_resource_context_manager(nullptr);
        file_system::file_system_manager().register_file_system(L"zip", nullptr);
        platform::direct3d9::select_backend(platform::direct3d9::Backend::opengl);
        win::set_message_box_hook(nullptr);
        user_interface_pc::set_module_opener(m_previous_opener);
        di::set_backend(m_previous_keys);
        win::set_backend(m_previous_windows);
        g_compiled_dx9 = false;
        g_events = nullptr;
    }

    // The application over the build's bin folder, initialised; the default options there keep
    // it windowed.
    WindowApplication& start(int32_t width = 1024, int32_t height = 768) {
        application = std::make_unique<WindowApplication>(L"Mara Vesk", width, height, test::plugin_folder(),
                                                          user_data);
        EXPECT_TRUE(application->init()) << testing::PrintToString(boxes);
        return *application;
    }

    std::string user_folder() const { return user_data + "/Nimbrel/MaraVesk_CloisterRiddle_1_0_0/"; }
    BaseControl& client() { return *application->window()->m_client; }
    test::RecordingGraphicsDevice& device() {
        return static_cast<test::RecordingGraphicsDevice&>(*application->window()->m_device);
    }

    test::FakeCounter counter;  // frames pass without waiting
    std::shared_ptr<win::NullBackend> windows = std::make_shared<win::NullBackend>();
    std::shared_ptr<di::ScriptedBackend> keys = std::make_shared<di::ScriptedBackend>();
    Strings events;
    Strings boxes;
    std::string user_data;
    std::unique_ptr<WindowApplication> application;

private:
    std::shared_ptr<win::Backend> m_previous_windows;
    std::shared_ptr<di::Backend> m_previous_keys;
    std::shared_ptr<user_interface_pc::ModuleOpener> m_previous_opener;
};

struct Box {
    float x, y, width, height;
    friend bool operator==(const Box&, const Box&) = default;
};

Box box_of(const BaseControl& control) {
    const auto& m = control.local_transform();
    return {m.e41, m.e42, control.width(), control.height()};
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x << ", " << b.y << ") " << b.width << "x" << b.height;
}

TEST_F(WindowApplicationTest, FullScreenLaysTheDesignAreaOutOnTheModeWithBlackBorders) {
    WindowApplication& app = start();
    EXPECT_EQ(app.m_scaled_control->local_transform().e11, 1.0f);  // a 1024x768 window shows it unscaled

    struct Case {
        uint32_t mode_width, mode_height;
        float scale;
        Box client, left, right, top, bottom;
    };
    const Case cases[] = {
        // Scaled by 1.25 to the full width; 32-pixel bands above and below.
        {1280, 1024, 1.25f, {0, 32, 1280, 1024}, {0, 0, 0, 1024}, {1280, 0, 0, 1024}, {0, 0, 1280, 32},
         {0, 992, 1280, 32}},
        // Up to 800 lines the picture stays unscaled, centred.
        {1280, 800, 1.0f, {128, 16, 1280, 800}, {0, 0, 128, 800}, {1152, 0, 128, 800}, {128, 0, 1024, 16},
         {128, 784, 1024, 16}},
        // Fewer than 768 lines: scaled down to the height.
        {1024, 600, 0.78125f, {112, 0, 1024, 600}, {0, 0, 112, 600}, {912, 0, 112, 600}, {112, 0, 800, 0},
         {112, 600, 800, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode_width) + "x" + std::to_string(c.mode_height));
        device().m_display_mode = graphics::ScreenSize{c.mode_width, c.mode_height};
        app.set_fullscreen(true);
        EXPECT_EQ(app.m_scaled_control->local_transform().e11, c.scale);
        EXPECT_EQ(app.m_scaled_control->local_transform().e22, c.scale);
        EXPECT_EQ(box_of(client()), c.client);
        EXPECT_EQ(box_of(*app.m_border_left), c.left);
        EXPECT_EQ(box_of(*app.m_border_right), c.right);
        EXPECT_EQ(box_of(*app.m_border_top), c.top);
        EXPECT_EQ(box_of(*app.m_border_bottom), c.bottom);
        const float root_width = app.window()->m_ui_context->root()->width();
        EXPECT_EQ(root_width, static_cast<float>(c.mode_width));
    }

    app.set_fullscreen(false);
    EXPECT_EQ(app.m_scaled_control->local_transform().e11, 1.0f);
    EXPECT_EQ(box_of(client()), (Box{0, 0, 1024, 768}));
    for (BaseControl* border : {app.m_border_left.get(), app.m_border_right.get(), app.m_border_top.get(),
                                app.m_border_bottom.get()})
        EXPECT_EQ(box_of(*border), (Box{0, 0, 0, 0}));
    EXPECT_EQ(app.window()->m_ui_context->root()->width(), 1024.0f);
}

TEST_F(WindowApplicationTest, ASmallWindowScalesTheDesignAreaDownAndKeepsItsBordersCollapsed) {
    WindowApplication& app = start(800, 600);
    EXPECT_EQ(app.m_scaled_control->local_transform().e11, 0.78125f);
    EXPECT_EQ(app.m_scaled_control->local_transform().e22, 0.78125f);
    EXPECT_EQ(app.m_scaled_control->width(), 1024.0f);
    for (BaseControl* border : {app.m_border_left.get(), app.m_border_right.get(), app.m_border_top.get(),
                                app.m_border_bottom.get()})
        EXPECT_EQ(box_of(*border), (Box{0, 0, 0, 0}));

    device().m_display_mode = graphics::ScreenSize{1280, 1024};
    app.set_fullscreen(true);
    app.set_fullscreen(false);
    EXPECT_EQ(app.m_scaled_control->local_transform().e11, 0.78125f);
    EXPECT_EQ(app.window()->m_ui_context->root()->width(), 800.0f);
}

TEST_F(WindowApplicationTest, InitBuildsTheTreeAndTheScreensAndFramesRunUntilTheWindowCloses) {
    WindowApplication& app = start();
    ASSERT_TRUE(app.is_running());
    // The screens manager holds the game screen at the bottom, inside "scaled", inside "client".
    ASSERT_EQ(app.m_screens_manager->screen_stack().size(), 1u);
    EXPECT_EQ(app.m_screens_manager->screen_stack()[0].screen, app.m_game_screen);
    EXPECT_EQ(app.m_screens_manager->parent(), app.m_scaled_control.get());
    EXPECT_EQ(app.m_scaled_control->parent(), app.window()->m_client.get());
    EXPECT_EQ(app.m_border_left->parent(), app.window()->m_ui_context->root().get());
    EXPECT_TRUE(std::filesystem::exists(user_folder() + "config.dat"));

    for (int i = 0; i < 3; ++i)
        app.run_frame();
    EXPECT_EQ(device().calls().empty(), false);
    EXPECT_TRUE(app.is_running());

    // Closing the window saves the profiles list and ends the loop.
    win::PostMessageA(app.window()->m_handle, win::WM_CLOSE, 0, 0);
    app.run_frame();
    EXPECT_FALSE(app.is_running());
    EXPECT_TRUE(std::filesystem::exists(user_folder() + "default.pm"));
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
}

// A first run as a player makes it: the splash clicked away, the intro skipped, the first player
// named on the screen the menu offers, and the window closed. Each stage is waited for by the
// screen on top, never by time.
TEST_F(WindowApplicationTest, AFirstRunGoesFromTheSplashThroughTheIntroToANamedPlayerOnTheMenu) {
    WindowApplication& app = start();
    UserInterfaceContext& ui = *app.window()->m_ui_context;
    const auto top = [&] { return app.m_screens_manager->screen_stack().front().screen; };
    // Frames of 20 ms until `screen_on_top` is on top and fully shown (a bound far above what the
    // road takes; the loader thread gets its time between frames).
    const auto reach = [&](const std::string& screen_on_top) {
        for (int frame = 0; frame < 20000; ++frame) {
            if (top()->m_name == screen_on_top && top()->m_shown)
                return true;
            counter.advance_ms(20);
            app.run_frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    const auto send = [&](user_interface::MessageType code, int32_t x, int32_t y, uint16_t character = 0) {
        user_interface::Message message;
        message.code = code;
        message.x = x;
        message.y = y;
        message.character = character;
        ui.dispatcher().dispatch(message);
    };
    const auto click = [&](int32_t x, int32_t y) {
        send(user_interface::mt_cursor_move, x, y);
        send(user_interface::mt_left_button_down, x, y);
        send(user_interface::mt_left_button_up, x, y);
    };

    ASSERT_TRUE(reach("splash_screen")) << top()->m_name;
    click(512, 384);
    ASSERT_TRUE(reach("Scenario Screen")) << top()->m_name;
    // The loading bar filled exactly: the data's segment size is what the menus' group recorded.
    for (const auto& group : resource_manager::resource_context_manager().closed_groups()) {
        if (group.name == "default") {
            EXPECT_EQ(group.total, resource_manager::get_segment_size("default")->size());
        }
    }
    click(890, 715);  // the skip button
    ASSERT_TRUE(reach("Create New Profile")) << top()->m_name;
    EXPECT_EQ(app.m_screens_manager->screen_stack()[1].screen, app.m_game_screen->m_main_menu);
    for (const char c : std::string("Ann"))
        send(user_interface::mt_symbol, 0, 0, static_cast<uint16_t>(c));
    click(512, 485);  // ok
    ASSERT_TRUE(reach("Main Menu")) << top()->m_name;
    EXPECT_EQ(app.m_game_screen->m_main_menu->profile_name()->m_text, L"Ann");

    win::PostMessageA(app.window()->m_handle, win::WM_CLOSE, 0, 0);
    app.run_frame();
    EXPECT_FALSE(app.is_running());
    std::ifstream list(user_folder() + "default.pm");
    std::string listed((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    std::erase(listed, '\0');  // the name's wide characters, whatever their width
    EXPECT_NE(listed.find("Ann"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(user_folder() + "profile_0.profile"));
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
}

TEST_F(WindowApplicationTest, TeardownReleasesTheDeviceBeforeItsModuleAndTheSoundDeviceLast) {
    start();
    std::filesystem::remove(user_folder() + "config.dat");
    application.reset();
    EXPECT_EQ(events, (Strings{"device destroyed, sound device alive", "module closed"}));
    EXPECT_EQ(sound_system::sound_device(0), nullptr);
    EXPECT_EQ(graphics::graphics_device_context(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(user_folder() + "config.dat"));  // the shutdown saved the options
}

TEST_F(WindowApplicationTest, InitWithTheDirect3D9DeviceResolvesEveryResourceType) {
    platform::direct3d9::select_backend(platform::direct3d9::Backend::recording);
    g_compiled_dx9 = true;
    start();
    auto& manager = resource_manager::resource_context_manager();
    const auto context_of = [&](const low_level_logic::NamedId& type) {
        return manager.find_context(resource_manager::ResourceID(type, "", 0));
    };

    // One context serves the types of a row.
    EXPECT_EQ(context_of(graphics::rt_pixel_shader()), context_of(graphics::rt_vertex_shader()));
    EXPECT_EQ(context_of(graphics::rt_texture()), context_of(base_game::rt_logo_id()));
    EXPECT_EQ(context_of(graphics::rt_texture()), context_of(render_system::rt_font_texture()));
    EXPECT_EQ(context_of(render_system::rt_font()), context_of(render_system::rt_font_implementation()));
    EXPECT_EQ(context_of(base_game::rt_level_desc_id()), context_of(base_game::rt_png_level_desc_id()));
    EXPECT_EQ(context_of(base_game::rt_layered_animation_id()), context_of(base_game::rt_xml_layered_animation_id()));
    EXPECT_EQ(context_of(sound_system::rt_sound_2d()), context_of(sound_system::rt_streamed_sound_3d()));
    EXPECT_EQ(context_of(base_game::rt_profile_id()), context_of(base_game::rt_profiles_manager_id()));
    for (const low_level_logic::NamedId* type :
         {&resource_manager::rt_segment(), &graphics::rt_texture(), &render_system::rt_effect(),
          &render_system::rt_material(), &render_system::rt_true_type_font(), &render_system::rt_font(),
          &base_game::rt_selection_mask_id(), &base_game::rt_level_desc_id(), &base_game::rt_layered_animation_id(),
          &sound_system::rt_sound_2d(), &base_game::rt_profile_id(), &base_game::rt_options_id(),
          &base_game::rt_dictionary_source_id(), &user_interface::rt_cursor_id()}) {
        EXPECT_NE(context_of(*type), nullptr) << type->name();
    }
    EXPECT_EQ(context_of(base_game::rt_marker_id()), nullptr);
    EXPECT_EQ(context_of(base_game::rt_default_options_id()), nullptr);

    // A real file of each kind the demo data has, from the archives, the loose folders, the
    // program's folder and the per-user folder.
    using resource_manager::ResourceID;
    const ResourceID present[] = {
        {graphics::rt_texture(), "user_interface.png", 0},
        {graphics::rt_vertex_shader(), "ui_textured_2d.vsh", 0},
        {render_system::rt_effect(), "ui_textured_2d.fx", 0},
        {render_system::rt_material(), "ui_textured_2d.rm", 0},
        {render_system::rt_true_type_font(), "arial_24_bold.ttfd", 0},
        {render_system::rt_font_texture(), "arial_24_bold.png", 0},
        {base_game::rt_level_desc_id(), "layer_sample", 0},
        {base_game::rt_selection_mask_id(), "layer_sample_disc.mask", 0},
        {sound_system::rt_sound_2d(), "button_0.ogg", 0},
        {sound_system::rt_streamed_sound_2d(), "menu_theme.ogg", 0},
        {sound_system::rt_sound_3d(), "ambient_wind_0.ogg", 0},
        {sound_system::rt_streamed_sound_3d(), "ambient_wind_0.ogg", 0},
        {base_game::rt_layered_animation_id(), "main_menu_on_mouse_over", 0},
        {base_game::rt_logo_id(), "mara_vesk_emblem.png", 0},
        {base_game::rt_options_id(), "config.dat", 0},
    };
    for (const ResourceID& id : present)
        EXPECT_NE(manager.get_resource(id), nullptr) << id.type().name() << " " << id.name();
    // Cursors are opened by the cursor manager itself: the root only has to name the folder.
    EXPECT_TRUE(manager.stream_manager()->open_input_stream(ResourceID(user_interface::rt_cursor_id(), "default.cur", 0)));
    EXPECT_EQ(manager.stream_manager()->resource_url(ResourceID(base_game::rt_profiles_manager_id(), "default.pm", 0)),
              file_system::Url(L"file://" + platform::kernel::wide_from_utf8(user_folder()) + L"default.pm"));
    // Types without a root raise the path table's Exception.
    for (const low_level_logic::NamedId* type : {&base_game::rt_png_level_desc_id(),
                                                 &base_game::rt_xml_layered_animation_id(), &render_system::rt_font(),
                                                 &render_system::rt_font_implementation()})
        EXPECT_THROW(manager.stream_manager()->resource_url(ResourceID(*type, "x", 0)), Exception) << type->name();
}

TEST_F(WindowApplicationTest, APerUserFolderThatCannotBeMadeIsReportedAndTheRunEnds) {
    // A file where the folder should go: nothing can be created below it.
    const std::string blocked = user_data + "/not_a_folder";
    { std::ofstream(blocked) << "x"; }
    application = std::make_unique<WindowApplication>(L"Mara Vesk", 1024, 768, test::plugin_folder(), blocked);
    EXPECT_FALSE(application->init());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(blocked + "/Nimbrel/MaraVesk_CloisterRiddle_1_0_0"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Not a directory"), std::string::npos) << boxes[0];
    EXPECT_FALSE(application->is_running());
    application->run_frame();  // nothing: there is no window
    application.reset();
    EXPECT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a profile file holds of the saved game, read into a game screen of its own.
struct SavedGame {
    float timer = 0.0f;
    std::vector<ho_game::GameScreen::LevelKey> complete_levels;
};

SavedGame saved_game(const std::string& path) {
    ho_game::GameScreen reader(nullptr, WindowApplication::k_design_width,
                               WindowApplication::k_design_height);
    base_game::Profile profile(L"", &reader);
    std::ifstream in(path, std::ios::binary);
    profile.load(in);
    EXPECT_FALSE(profile.load_failed()) << path;
    return {reader.m_timer, reader.m_complete_levels};
}

// Where a loader thread and the test meet: one side waits until the other opens it.
class Gate {
public:
    void open() {
        {
            const std::lock_guard lock(m_lock);
            m_open = true;
        }
        m_opened.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_lock);
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_open = false;
};

// A loader held by the test halfway through rebuilding the saved game, as a chapter's loader is
// between clearing the chapter's tables and restoring them. Let go at the latest when this goes,
// so that a failed check never leaves the game screen joining a thread that waits forever.
struct HeldLoader {
    struct Gates {
        Gate reached;  // the loader is halfway
        Gate release;  // the test lets it finish
    };
    ~HeldLoader() { gates->release.open(); }
    std::shared_ptr<Gates> gates = std::make_shared<Gates>();
};

class SavingDuringALoadTest : public WindowApplicationTest {
protected:
    void SetUp() override {
        WindowApplicationTest::SetUp();
        start();
        m_manager = base_game::profiles_manager_provider()->profiles_manager();
        m_manager->add_profile(L"Ann");
    }

    // Saves a saved game with a finished level and 100 s on the clock, the last one written
    // before a load; its bytes.
    std::string save_last_good_game() {
        ho_game::GameScreen& game = *application->m_game_screen;
        game.m_complete_levels = {{"level_a", "screen_a"}};
        game.m_timer = 100.0f;
        EXPECT_TRUE(base_game::save_profiles_manager(m_manager));
        return read_bytes(profile_path());
    }
    // A change only a save of the options keeps, and the list gone, so that its save shows.
    void change_options_and_drop_list(float music_volume) {
        base_game::get_options_file("config").get_float_parameter("sound.music_volume", 1.0f)->value =
            music_volume;
        std::filesystem::remove(user_folder() + "default.pm");
    }
    void expect_options_and_list_saved(const std::string& music_volume) {
        EXPECT_NE(read_bytes(user_folder() + "config.dat").find("sound.music_volume=" + music_volume + "\n"),
                  std::string::npos);
        std::string listed = read_bytes(user_folder() + "default.pm");
        std::erase(listed, '\0');
        EXPECT_NE(listed.find("Ann"), std::string::npos) << listed;
    }
    void expect_profile_kept(const std::string& last_good) {
        const SavedGame saved = saved_game(profile_path());
        EXPECT_TRUE(read_bytes(profile_path()) == last_good)
            << "written over: clock " << saved.timer << ", " << saved.complete_levels.size()
            << " finished levels";
    }
    std::string profile_path() const { return user_folder() + "profile_0.profile"; }

    std::shared_ptr<base_game::ProfilesManager> m_manager;
};

TEST_F(SavingDuringALoadTest, ASaveKeepsTheLastSavedGameUntilTheLoaderHasRebuiltItThenWritesItsWholeResult) {
    WindowApplication& app = *application;
    ho_game::GameScreen& game = *app.m_game_screen;
    struct Entry {
        const char* what;
        std::function<void()> save;
    };
    const Entry entries[] = {{"after a failure", [&] { app.save_after_failure(); }},
                             {"after the display was lost", [&] { app.save_after_display_loss(); }}};
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.what);
        app.m_loader_wait = std::chrono::milliseconds(0);
        const std::string last_good = save_last_good_game();

        // The step has begun and cleared the tables; its loading screen is still coming in.
        game.bring_in_loading_screen(true);
        game.clear_chapter_progress();
        game.m_timer = 0.0f;
        change_options_and_drop_list(0.25f);
        entry.save();
        expect_profile_kept(last_good);
        expect_options_and_list_saved("0.25");

        // Its loader halfway, past the wait.
        const HeldLoader held;
        game.start_loader_thread([&game, gates = held.gates] {
            game.m_timer = 1.0f;
            gates->reached.open();
            gates->release.wait();
            game.m_complete_levels = {{"level_a", "screen_a"}, {"level_b", "screen_b"}};
            game.m_timer = 300.0f;
        });
        held.gates->reached.wait();
        change_options_and_drop_list(0.5f);
        entry.save();
        expect_profile_kept(last_good);
        expect_options_and_list_saved("0.5");

        // Let go, it ends within the wait (a bound far above what it takes): its result is saved.
        app.m_loader_wait = std::chrono::minutes(1);
        held.gates->release.open();
        entry.save();
        const SavedGame saved = saved_game(profile_path());
        EXPECT_EQ(saved.timer, 300.0f);
        EXPECT_EQ(saved.complete_levels.size(), 2u);
        game.release_loader_thread();
    }
}

// The failure is raised again on the main thread, where the program's top level saves: the
// loader has ended, but it had cleared the tables it was to rebuild.
TEST_F(SavingDuringALoadTest, AfterTheLoaderFailedTheLastSavedGameIsKept) {
    WindowApplication& app = *application;
    ho_game::GameScreen& game = *app.m_game_screen;
    const std::string last_good = save_last_good_game();
    game.bring_in_loading_screen(true);
    game.start_loader_thread([&game] {
        game.clear_chapter_progress();
        game.m_timer = 1.0f;
        throw Exception(MessageFormat("a chapter's data is damaged"));
    });
    game.m_loader_thread->join();
    EXPECT_THROW(app.run_frame(), Exception);

    change_options_and_drop_list(0.25f);
    app.save_after_failure();
    expect_profile_kept(last_good);
    expect_options_and_list_saved("0.25");
}

}  // namespace
}  // namespace orv::ho_game_application
