#include "orv/ho_game_application/WindowApplication.h"

#include "orv/base_game/BlackRectangleRenderable.h"
#include "orv/base_game/FontsManager.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system/Url.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/ScreensManager.h"
#include "orv/ho_game_application/ResourceSetup.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/user_interface_pc/Window.h"

#include "platform/kernel/Kernel.h"
#include "platform/shell/Shell.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace orv::ho_game_application {

namespace {

using user_interface::BaseControl;

// Where this program keeps its options and saved games inside the user's application-data folder.
constexpr const char* k_publisher_folder = "/Nimbrel";
constexpr const char* k_game_folder = "/MaraVesk_CloisterRiddle_1_0_0";
// The archives of the "data" folder that the game cannot run without.
constexpr const char* k_archives[] = {"en.bzs", "engine.bzs", "fonts.bzs", "sounds.bzs"};

user_interface::BaseControl::Matrix uniform_scale(float s) {
    return {s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void place(BaseControl& control, float x, float y, float width, float height) {
    control.set_position(x, y);
    control.set_size(width, height);
}

void report(const std::string& text) {
    platform::window::MessageBoxA(nullptr, text.c_str(), "Exception", platform::window::MB_OK);
}

}  // namespace

WindowApplication::WindowApplication(std::wstring title, int32_t width, int32_t height, std::string program_folder,
                                     std::string user_data_folder)
    : m_title(std::move(title)),
      m_width(width),
      m_height(height),
      m_program_folder(std::move(program_folder)),
      m_user_data_folder(std::move(user_data_folder)) {}

WindowApplication::~WindowApplication() {
    m_game_screen.reset();
    m_screens_manager.reset();
    m_scaled_control.reset();
    m_border_left.reset();
    m_border_right.reset();
    m_border_top.reset();
    m_border_bottom.reset();
    // The window releases the device's resources, the device, then its plug-in.
    m_window.reset();
    graphics::graphics_device_context() = nullptr;
    graphics::graphics_device_context_owner().reset();
    shutdown();
    // The fonts manager lent the window's handle and the profiles keep the game screen: neither
    // may be reached once they are gone.
    platform::window::set_display_lost_handler(nullptr);
    render_system::set_fonts_manager(nullptr);
    base_game::set_profiles_manager_provider(nullptr);
    // Sounds hold their device by a raw pointer: the device goes after every cached sound.
    m_sound_device.reset();
}

bool WindowApplication::create_user_folder() {
    // A fresh account may have no application-data folder yet; its parents are made as needed.
    std::error_code ignored;
    std::filesystem::create_directories(m_user_data_folder, ignored);
    // Each level may exist already; the first error other than that is what the player is told.
    int error = 0;
    std::string folder = m_user_data_folder;
    for (const char* level : {k_publisher_folder, k_game_folder}) {
        folder += level;
        if (!platform::shell::CreateDirectoryW(platform::kernel::wide_from_utf8(folder).c_str(), nullptr) &&
            errno != EEXIST && error == 0)
            error = errno;
    }
    m_user_folder = folder + "/";
    if (std::filesystem::is_directory(folder, ignored))
        return true;
    // Without the folder no option, profile or saved game could ever be written.
    report("The folder for options and saved games cannot be created: " + folder + " (" +
           (error != 0 ? std::strerror(error) : "a file of that name is in the way") + ")");
    return false;
}

bool WindowApplication::archives_present() const {
    for (const char* name : k_archives) {
        const std::string path = m_program_folder + "data/" + name;
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        // An emptied archive holds nothing the game could use; a cut or damaged one is told by
        // the archive reader itself.
        if (error || size == 0) {
            report(path + " is damaged or missing: reinstall the game");
            return false;
        }
    }
    return true;
}

bool WindowApplication::init() {
    // The per-user folder comes first, so that nothing is set up for a run that cannot save.
    if (!create_user_folder())
        return false;
    if (!archives_present())
        return false;
    set_up_resources(m_path_manager, {m_program_folder, m_program_folder + "data/", m_user_folder, {}});
    stage_done("resources");

    base_game::load_dictionary_source(
        base_game::get_options_file("config").get_string_parameter("locale.dictionary", "resources.dictionary")->value);
    stage_done("dictionary");

    m_window = std::make_shared<user_interface_pc::Window>(m_title);
    user_interface_pc::Window& window = *m_window;
    window.x = m_x;
    window.y = m_y;
    window.width = m_width;
    window.height = m_height;
    window.m_frame_flags = user_interface_pc::Window::ff_close_button;
    window.m_show_mode = 0;
    window.m_plugin_folder = m_program_folder;
    window.m_alive = window.init();
    if (!window.m_alive)
        return false;
    stage_done("window");

    render_system::set_fonts_manager(std::make_shared<base_game::FontsManager>(
        window.m_handle,
        file_system::Url(L"file://" + platform::kernel::wide_from_utf8(m_program_folder) +
                         L"data/fonts/base_ttf_glyphs.txt")));

    user_interface::UserInterfaceContext* context = window.m_ui_context.get();
    const auto make_border = [&](const char* name) {
        auto border = std::make_shared<BaseControl>(name, context);
        border->set_renderable(std::make_shared<base_game::BlackRectangleRenderable>(*window.m_render_context));
        context->root()->add_child(border);
        return border;
    };
    m_border_left = make_border("client_border_l");
    m_border_right = make_border("client_border_r");
    m_border_top = make_border("client_border_t");
    m_border_bottom = make_border("client_border_b");
    for (BaseControl* border : {m_border_left.get(), m_border_right.get(), m_border_top.get(), m_border_bottom.get()})
        place(*border, 0, 0, 0, 0);

    stage_done("fonts and borders");
    m_sound_device = std::make_shared<sound_system_dx8_pc::DX8SoundDevice>(window.m_handle, true);
    stage_done("sound");

    context->set_custom_cursors(base_game::get_options_file("config").get_bool_parameter("system.custom_cursors", true)->value);

    m_scaled_control = std::make_shared<BaseControl>("scaled", context);
    const float scale = std::min(static_cast<float>(m_height) / k_design_height,
                                 static_cast<float>(m_width) / k_design_width);
    m_scaled_control->set_transform(uniform_scale(scale));
    m_scaled_control->set_size(k_design_width, k_design_height);
    window.m_client->add_child(m_scaled_control);

    m_game_screen = std::make_shared<ho_game::GameScreen>(context, k_design_width, k_design_height);
    // Weak: the window outlives the game screen, and a control must not outlive its context.
    window.m_close_callback = [game_screen = std::weak_ptr(m_game_screen)] {
        if (const auto screen = game_screen.lock())
            screen->on_window_close();
    };
    window.m_end_session_callback = [game_screen = std::weak_ptr(m_game_screen)] {
        if (const auto screen = game_screen.lock())
            screen->on_session_end();
    };
    base_game::set_profiles_manager_provider(m_game_screen.get());
    base_game::load_profiles_manager();
    m_profiles_loaded = true;
    // With the display gone nothing of the window may be touched again, the tree's updates
    // included: the files are written and the process ends.
    platform::window::set_display_lost_handler([this] { save_after_display_loss(); });
    m_game_screen->m_fullscreen_hook = [this](bool full_screen) { set_fullscreen(full_screen); };
    m_game_screen->m_quit_hook = [this] { quit(); };

    m_screens_manager = std::make_shared<ho_game::ScreensManager>(context, m_game_screen, "");
    m_screens_manager->set_size(k_design_width, k_design_height);
    m_screens_manager->on_enter();
    m_scaled_control->add_child(m_screens_manager);
    stage_done("screens and profiles");

    base_game::OptionsFile& config = base_game::get_options_file("config");
    if (config.get_bool_parameter("graphics.fullscreen", true)->value)
        set_fullscreen(true);
    base_game::MusicThemeManager::instance().set_volume(config.get_float_parameter("sound.music_volume", 1.0f)->value);
    base_game::sound_effects_volume() = config.get_float_parameter("sound.sfx_volume", 1.0f)->value;
    stage_done("options and music");
    return true;
}

void WindowApplication::save_after_failure() {
    save_what_is_whole(false);
}

void WindowApplication::save_after_display_loss() {
    save_what_is_whole(true);
}

void WindowApplication::save_what_is_whole(bool store_level) {
    try {
        base_game::save_options_files();
    } catch (...) {
        // Each save is tried whatever became of the one before.
    }
    // A players list that was never read must not be written over with an empty one.
    if (!m_profiles_loaded)
        return;
    try {
        const auto provider = base_game::profiles_manager_provider();
        if (!provider)
            return;
        // A loading step rebuilds the saved game's tables on the loader thread: written meanwhile,
        // the profile would race the loader and could hold half the player's progress. The last
        // saved profile is kept then, unless the loader can end first.
        if (m_game_screen && !m_game_screen->wait_until_saveable(m_loader_wait))
            base_game::save_profiles_list(provider->profiles_manager());
        else if (store_level && m_game_screen)
            m_game_screen->save_game();
        else
            base_game::save_profiles_manager(provider->profiles_manager());
    } catch (...) {
    }
}

void WindowApplication::shutdown() {
    const std::wstring homepage = platform::kernel::wide_from_utf8(m_program_folder) + L"homepage.url";
    int64_t time = 0;
    if (file_system::file_system_manager().last_write_time(file_system::Url(L"file://" + homepage), time))
        platform::shell::ShellExecuteW(nullptr, L"open", homepage.c_str(), nullptr, nullptr,
                                       platform::shell::SW_SHOWNORMAL);
    // Every file is tried, and the player is told of each that could not be written; the rest of
    // the shutdown still runs.
    base_game::save_options_files();
    base_game::MusicThemeManager::instance().stop();
    if (resource_manager::ResourceContextManager* manager = resource_manager::resource_context_manager_if_set()) {
        for (const low_level_logic::NamedId* type :
             {&sound_system::rt_sound_2d(), &sound_system::rt_streamed_sound_2d(), &sound_system::rt_sound_3d(),
              &sound_system::rt_streamed_sound_3d(), &base_game::rt_layered_animation_id()})
            if (auto context = manager->find_context(resource_manager::ResourceID(*type, "", 0)))
                context->release_device_resources(0);
    }
}

void WindowApplication::run_frame() {
    if (!m_window)
        return;
    m_window->pump_messages();
    if (m_window->m_active) {
        m_window->update_tree();
        m_window->render_tree();
    }
}

bool WindowApplication::is_running() {
    return m_window && m_window->m_alive;
}

void WindowApplication::set_fullscreen(bool full_screen) {
    user_interface_pc::Window& window = *m_window;
    BaseControl& client = *window.m_client;
    if (!full_screen) {
        const float scale = m_height < 768 ? std::min(static_cast<float>(m_height) / k_design_height,
                                                      static_cast<float>(m_width) / k_design_width)
                                           : 1.0f;
        m_scaled_control->set_transform(uniform_scale(scale));
        window.resize({m_width, m_height});
        place(client, 0, 0, k_design_width, k_design_height);
        for (BaseControl* border :
             {m_border_left.get(), m_border_right.get(), m_border_top.get(), m_border_bottom.get()})
            place(*border, 0, 0, 0, 0);
        window.set_fullscreen(false);
        return;
    }
    const graphics::ScreenSize mode = window.m_device->find_display_mode({1024, 768});
    const auto mode_width = static_cast<int32_t>(mode.x);
    const auto mode_height = static_cast<int32_t>(mode.y);
    window.resize({mode_width, mode_height});
    const float w = static_cast<float>(mode_width);
    const float h = static_cast<float>(mode_height);
    float scale = 1.0f;
    // Modes from 768 to 800 lines high show the picture unscaled; any other is scaled to fit.
    if (static_cast<uint32_t>(mode_height - 768) > 32)
        scale = std::min(h / k_design_height, w / k_design_width);
    m_scaled_control->set_transform(uniform_scale(scale));
    const float x0 = (w - k_design_width * scale) * 0.5f;
    const float y0 = (h - k_design_height * scale) * 0.5f;
    place(client, x0, y0, w, h);
    place(*m_border_left, 0, 0, x0, h);
    place(*m_border_right, w - x0, 0, x0, h);
    place(*m_border_top, x0, 0, w - 2 * x0, y0);
    place(*m_border_bottom, x0, h - y0, w - 2 * x0, y0);
    window.set_fullscreen(true);
}

void WindowApplication::quit() {
    m_window->m_alive = false;
    m_window->close();
}

}  // namespace orv::ho_game_application
