#pragma once
// The engine's resources over the build's demo archives, as the application sets them up, with
// a device at index 0: every context new, so nothing is cached yet.
#include "orv/file_system/FileSystemManager.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/ho_game_application/ResourceSetup.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"

#include <memory>
#include <string>

namespace bench_resources {

class DemoResources {
public:
    DemoResources(const std::string& data_folder, orv::graphics::GraphicsDevice& device) {
        m_manager = orv::ho_game_application::set_up_resources(m_paths, {data_folder, data_folder, {}, {}});
        orv::graphics::graphics_device_context() = &m_devices;
        orv::graphics::register_graphics_device(&device, &m_devices);
    }
    ~DemoResources() {
        orv::resource_manager::set_resource_context_manager(nullptr);
        orv::graphics::graphics_device_context() = nullptr;
        orv::file_system::file_system_manager().register_file_system(L"zip", nullptr);
    }
    DemoResources(const DemoResources&) = delete;
    DemoResources& operator=(const DemoResources&) = delete;

private:
    orv::graphics::GraphicsDeviceContext m_devices;
    orv::resource_manager::ResourcePathManager m_paths;
    std::shared_ptr<orv::resource_manager::ResourceContextManager> m_manager;
};

}  // namespace bench_resources
