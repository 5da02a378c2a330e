#pragma once
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"

#include "support/RecordingGraphicsDevice.h"

#include <map>
#include <memory>
#include <string>

namespace orv::test {

// The engine's resource setup over a data folder, as the application builds it
// (ho_game_application::set_up_resources): the folder's ".bzs" archives under the scheme "zip", the
// program's resource roots with the loose folders inside the data folder, streams that keep fonts
// built at run time in a built-fonts folder, and a global ResourceContextManager with a context for
// every resource type; besides, bitmap fonts and their cell tables are read from "zip://fonts". No
// per-user folder: options and profiles have no root. A device is registered at device index 0: the
// recording device below, or the caller's (a plug-in's device drawing real pixels). Sounds are made
// on whatever sound device the test creates. The destructor clears the globals again.
// One per test at a time: the manager and the device list are process-wide.
class ResourceWorld {
public:
    // `data_folder` holds the archives and ends with "/". Fonts built at run time go to
    // `built_fonts_folder`, by default the data folder's "fonts" as in the program.
    explicit ResourceWorld(const std::string& data_folder, const std::string& built_fonts_folder = {});
    // As above with `device_at_0` in place of the recording device; it must outlive the world
    // and everything loaded through it.
    ResourceWorld(const std::string& data_folder, graphics::GraphicsDevice& device_at_0,
                  const std::string& built_fonts_folder = {});
    ~ResourceWorld();

    ResourceWorld(const ResourceWorld&) = delete;
    ResourceWorld& operator=(const ResourceWorld&) = delete;

    // Writes `files` (archive path -> bytes) as the archive "test.bzs" into a fresh folder of the
    // running test case and returns that folder.
    static std::string archive_folder(const std::map<std::string, std::string>& files);

    resource_manager::ResourceContextManager& manager() { return *m_manager; }
    // The path table, for tests that add resource types of their own.
    resource_manager::ResourcePathManager& paths() { return m_paths; }

    std::shared_ptr<RecordingGraphicsDevice> device = std::make_shared<RecordingGraphicsDevice>();

private:
    // Everything but the device registration.
    void mount(const std::string& data_folder, const std::string& built_fonts_folder);

    graphics::GraphicsDeviceContext m_devices;
    resource_manager::ResourcePathManager m_paths;
    std::shared_ptr<resource_manager::ResourceContextManager> m_manager;
};

}  // namespace orv::test
