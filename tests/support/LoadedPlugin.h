#pragma once
#include "orv/graphics/GraphicsDevice.h"

#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <string>

namespace orv::test {

// The path of a plug-in in the build's bin folder, beside the program (the test main always sets
// ORV_BIN_DIR; benchmarks set it themselves).
inline std::string plugin_path(const std::string& name) {
    const char* folder = std::getenv("ORV_BIN_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/" + name + ".so";
}

// A renderer plug-in loaded as the program loads it: by absolute path, local symbols. Everything
// it made must be gone before it is: their destructors are its code.
class LoadedPlugin {
public:
    explicit LoadedPlugin(const std::string& name)
        : m_handle(dlopen(plugin_path(name).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedPlugin() {
        if (m_handle != nullptr)
            dlclose(m_handle);
    }

    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    void* handle() const { return m_handle; }

    // A new device owned by the program's shared pointer; its deleter runs the plug-in's code.
    // Empty when the plug-in is not loaded or lacks the factory.
    std::shared_ptr<graphics::GraphicsDevice> create_device(graphics::GraphicsDeviceContext* context) const {
        if (m_handle == nullptr)
            return {};
        auto factory = reinterpret_cast<graphics::CreateGraphicsDeviceFunction>(
            dlsym(m_handle, graphics::k_create_graphics_device_name));
        if (factory == nullptr)
            return {};
        return std::shared_ptr<graphics::GraphicsDevice>(
            factory(context), [](graphics::GraphicsDevice* device) { delete device; });
    }

private:
    void* m_handle;
};

}  // namespace orv::test
