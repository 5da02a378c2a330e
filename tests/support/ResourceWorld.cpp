/*
 * Sets up the engine's resources over one data folder for a test and takes them down again. Both
 * constructors mount the folder first and then register a device in m_devices, the list that mount
 * has made the global one. The destructor resets the manager, that list and the "zip" scheme,
 * while "file" stays registered. archive_folder needs no instance: it packs bytes into an archive
 * whose folder can be given to a constructor.
 */
#include "support/ResourceWorld.h"

#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/ho_game_application/ResourceSetup.h"
#include "orv/render_system/Font.h"
#include "orv/render_system/FontImplementation.h"

#include "support/TempFiles.h"

#include <stdexcept>

#include "demo_data/ZipWriter.h"

namespace orv::test {

ResourceWorld::ResourceWorld(const std::string& data_folder, const std::string& built_fonts_folder) {
    mount(data_folder, built_fonts_folder);
    graphics::register_graphics_device(device.get(), &m_devices);
}

ResourceWorld::ResourceWorld(const std::string& data_folder, graphics::GraphicsDevice& device_at_0,
                             const std::string& built_fonts_folder) {
    mount(data_folder, built_fonts_folder);
    graphics::register_graphics_device(&device_at_0, &m_devices);
}

void ResourceWorld::mount(const std::string& data_folder, const std::string& built_fonts_folder) {
    // Bitmap fonts and their cell tables have no root in the program; the font tests read them
    // from the archives' "fonts" folder.
    m_paths.set_root(render_system::rt_font(), L"zip://fonts");
    m_paths.set_root(render_system::rt_font_implementation(), L"zip://fonts");
    // The program registers "file" at process entry; the loose folders (animations, cursors) need it.
    file_system::file_system_manager().register_file_system(L"file",
                                                            std::make_shared<file_system_pc::PCFileSystem>());
    m_manager = ho_game_application::set_up_resources(m_paths, {data_folder, data_folder, {}, built_fonts_folder});
    graphics::graphics_device_context() = &m_devices;
}

ResourceWorld::~ResourceWorld() {
    resource_manager::set_resource_context_manager(nullptr);
    // m_devices is destroyed right after this body, so the global pointer to it has to go first.
    graphics::graphics_device_context() = nullptr;
    file_system::file_system_manager().register_file_system(L"zip", nullptr);
}

std::string ResourceWorld::archive_folder(const std::map<std::string, std::string>& files) {
    // temp_folder empties the test case's folder on every call, so a second archive in the same
    // test replaces the first, and files written there before are gone.
    const std::string folder = temp_folder();
    demo_data::ZipWriter archive;
    for (const auto& [name, bytes] : files)
        archive.add_file(name, bytes);
    if (!archive.write(folder + "test.bzs"))
        throw std::runtime_error("cannot write the test archive in " + folder);
    return folder;
}

}  // namespace orv::test
