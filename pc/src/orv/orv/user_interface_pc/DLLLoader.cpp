/*
 * Binds a window to a renderer that lives in a shared library. `load_renderer_plugin` publishes a
 * new device list, then tries the preferred plug-in and, if that cannot run or fails, the
 * fallback; each try loads the module, looks up its factory and creates a device. Modules are
 * opened through a replaceable `ModuleOpener`, and a device must be destroyed before the module
 * holding its code is closed.
 */
#include "orv/user_interface_pc/DLLLoader.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/user_interface_pc/Window.h"

#include "platform/common/InstalledBackend.h"
#include "platform/window/Window.h"

#include <dlfcn.h>
#include <filesystem>

namespace orv::user_interface_pc {

namespace {

constexpr const char* k_preferred_plugin = "orv_dx_9";
constexpr const char* k_fallback_plugin = "orv_dx_8";
constexpr const char* k_plugin_extension = ".so";

// The dynamic loader. Local symbols: each plug-in keeps its own registries.
class DynamicLoader final : public ModuleOpener {
public:
    // RTLD_NOW binds the module's undefined symbols at once, so one that cannot be resolved makes
    // the open return null here instead of failing at a later call.
    void* open(const std::string& path) override { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
    void* symbol(void* module, const char* name) override { return dlsym(module, name); }
    void close(void* module) override { dlclose(module); }
    bool preferred_renderer_available(const std::string& folder) override {
        // With an error code the file test returns false for an unreadable path instead of
        // throwing. The context test runs only when the file is there.
        std::error_code error;
        return std::filesystem::is_regular_file(folder + k_preferred_plugin + k_plugin_extension, error) &&
               platform::window::can_make_opengl_2_1_context();
    }
};

using Installed = platform::common::InstalledBackend<ModuleOpener, DynamicLoader>;

// A device from the plug-in's factory, owned by the window, made for its native window.
bool create_device(Window& window, const char* plugin, const graphics::GraphicsDeviceParameters& parameters,
                   graphics::GraphicsDeviceContext* devices) {
    // Assigning `m_plugin` drops the window's previous loader, which may unload its module, so the
    // caller must have reset `m_device` before.
    window.m_plugin = std::make_shared<DLLLoader>(plugin, window.m_plugin_folder);
    const auto factory = reinterpret_cast<graphics::CreateGraphicsDeviceFunction>(
        window.m_plugin->symbol(graphics::k_create_graphics_device_name));
    // Null both when the module did not load and when it lacks the factory.
    if (factory == nullptr)
        return false;
    // The deleter is the device's virtual destructor: the plug-in's own code.
    window.m_device = std::shared_ptr<graphics::GraphicsDevice>(factory(devices));
    return window.m_device && window.m_device->create(parameters);
}

}  // namespace

ModuleOpener& module_opener() {
    return Installed::get();
}

std::shared_ptr<ModuleOpener> set_module_opener(std::shared_ptr<ModuleOpener> opener) {
    return Installed::set(std::move(opener));
}

// No separator is added between folder and name, so `folder` must end with one: "/app/" and
// "orv_dx_9" give "/app/orv_dx_9.so".
DLLLoader::DLLLoader(const std::string& name, const std::string& folder)
    : m_opener(Installed::shared()), m_handle(m_opener->open(folder + name + k_plugin_extension)) {}

DLLLoader::~DLLLoader() {
    if (m_handle != nullptr)
        m_opener->close(m_handle);
}

void* DLLLoader::symbol(const char* name) const {
    return m_handle != nullptr ? m_opener->symbol(m_handle, name) : nullptr;
}

bool load_renderer_plugin(Window& window) {
    graphics::GraphicsDeviceParameters parameters;
    parameters.width = static_cast<uint32_t>(window.width);
    parameters.height = static_cast<uint32_t>(window.height);
    parameters.fullscreen = false;
    parameters.back_buffer_format = 0;
    parameters.reserved = 0;
    parameters.adapter = graphics::da_primary;
    // The native window must exist by now, since the device is created for its handle.
    parameters.window = reinterpret_cast<graphics::WindowHandle>(window.m_handle);

    auto devices = std::make_shared<graphics::GraphicsDeviceContext>();
    graphics::graphics_device_context() = devices.get();
    graphics::graphics_device_context_owner() = devices;

    bool created = module_opener().preferred_renderer_available(window.m_plugin_folder) &&
                   create_device(window, k_preferred_plugin, parameters, devices.get());
    if (!created) {
        // A failed device is the module's code: it goes before the module does.
        window.m_device.reset();
        created = create_device(window, k_fallback_plugin, parameters, devices.get());
        if (!created) {
            window.m_device.reset();
            return false;
        }
    }
    graphics::register_graphics_device(window.m_device.get(), devices.get());
    window.m_device->m_clear_color = image::Color4<float>(0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

}  // namespace orv::user_interface_pc
