#pragma once
#include "orv/graphics/GraphicsDevice.h"
#include "orv/user_interface_pc/DLLLoader.h"

#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <string>

namespace orv::test {

// The build's bin folder, beside the program, with a trailing "/" (the test main always sets
// ORV_BIN_DIR; benchmarks set it themselves).
inline std::string plugin_folder() {
    const char* folder = std::getenv("ORV_BIN_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/";
}

// The path of a plug-in in the build's bin folder.
inline std::string plugin_path(const std::string& name) {
    return plugin_folder() + name + ".so";
}

// A renderer plug-in loaded through the program's own loader. Everything it made must be gone
// before it is: their destructors are its code.
class LoadedPlugin {
public:
    explicit LoadedPlugin(const std::string& name) : m_loader(name, plugin_folder()) {}

    void* handle() const { return m_loader.handle(); }

    // A new device owned by the program's shared pointer; its deleter runs the plug-in's code.
    // Empty when the plug-in is not loaded or lacks the factory.
    std::shared_ptr<graphics::GraphicsDevice> create_device(graphics::GraphicsDeviceContext* context) const {
        auto factory = reinterpret_cast<graphics::CreateGraphicsDeviceFunction>(
            m_loader.symbol(graphics::k_create_graphics_device_name));
        if (factory == nullptr)
            return {};
        return std::shared_ptr<graphics::GraphicsDevice>(factory(context));
    }

private:
    user_interface_pc::DLLLoader m_loader;
};

}  // namespace orv::test
