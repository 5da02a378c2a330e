#include "support/ResourceWorld.h"

#include "orv/base_game/AnimationResourceContext.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDescResourceContext.h"
#include "orv/base_game/SelectionMaskResourceContext.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/file_system_pc/PCZipFileSystem.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/graphics/ShaderResourceContext.h"
#include "orv/graphics/TextureResourceContext.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/BuiltFontsStreamManager.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/EffectResourceContext.h"
#include "orv/render_system/Font.h"
#include "orv/render_system/FontImplementation.h"
#include "orv/render_system/FontResourceContext.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/MaterialResourceContext.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/render_system/TrueTypeFontResourceContext.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/resource_manager/SegmentSizeResource.h"
#include "orv/resource_manager/SegmentSizeResourceContext.h"
#include "orv/sound_system/SoundResourceContext.h"

#include "support/TempFiles.h"

#include <stdexcept>

#include "demo_data/ZipWriter.h"

namespace orv::test {

namespace {

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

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
    file_system::file_system_manager().register_file_system(
        L"zip", std::make_shared<file_system_pc::PCZipFileSystem>(wide(data_folder)));
    m_paths.set_root(graphics::rt_texture(), L"zip://en/textures");
    m_paths.set_root(graphics::rt_pixel_shader(), L"zip://shaders");
    m_paths.set_root(graphics::rt_vertex_shader(), L"zip://shaders");
    m_paths.set_root(render_system::rt_material(), L"zip://materials");
    m_paths.set_root(render_system::rt_effect(), L"zip://effects");
    m_paths.set_root(resource_manager::rt_segment(), L"zip://en/segments");
    m_paths.set_root(base_game::rt_selection_mask_id(), L"zip://en/textures");
    m_paths.set_root(base_game::rt_level_desc_id(), L"zip://en/level_descs");
    // Animations are loose files beside the archives, as in the program.
    file_system::file_system_manager().register_file_system(L"file",
                                                            std::make_shared<file_system_pc::PCFileSystem>());
    m_paths.set_root(base_game::rt_layered_animation_id(), L"file://" + wide(data_folder) + L"animations");
    m_paths.set_root(render_system::rt_font(), L"zip://fonts");
    m_paths.set_root(render_system::rt_font_implementation(), L"zip://fonts");
    m_paths.set_root(render_system::rt_true_type_font(), L"zip://fonts");
    m_paths.set_root(render_system::rt_font_texture(), L"zip://fonts");
    const low_level_logic::NamedId sound_types[] = {
        sound_system::rt_sound_2d(), sound_system::rt_streamed_sound_2d(), sound_system::rt_sound_3d(),
        sound_system::rt_streamed_sound_3d()};
    for (const auto& sound_type : sound_types)
        m_paths.set_root(sound_type, L"zip://sounds");

    auto streams = std::make_shared<render_system::BuiltFontsStreamManager>(
        std::make_shared<resource_manager::GameResourceStreamManager>(&m_paths),
        built_fonts_folder.empty() ? data_folder + "fonts" : built_fonts_folder);
    m_manager = std::make_shared<resource_manager::ResourceContextManager>(streams);
    auto shaders = std::make_shared<graphics::ShaderResourceContext>(streams);
    m_manager->register_context(graphics::rt_pixel_shader(), shaders);
    m_manager->register_context(graphics::rt_vertex_shader(), shaders);
    auto textures = std::make_shared<graphics::TextureResourceContext>(streams);
    m_manager->register_context(graphics::rt_texture(), textures);
    m_manager->register_context(render_system::rt_font_texture(), textures);
    m_manager->register_context(render_system::rt_true_type_font(),
                                std::make_shared<render_system::TrueTypeFontResourceContext>(streams));
    auto sounds = std::make_shared<sound_system::SoundResourceContext>(streams);
    for (const auto& sound_type : sound_types)
        m_manager->register_context(sound_type, sounds);
    m_manager->register_context(render_system::rt_effect(),
                                std::make_shared<render_system::EffectResourceContext>(streams));
    m_manager->register_context(render_system::rt_material(),
                                std::make_shared<render_system::MaterialResourceContext>(streams));
    auto fonts = std::make_shared<render_system::FontResourceContext>(streams);
    m_manager->register_context(render_system::rt_font(), fonts);
    m_manager->register_context(render_system::rt_font_implementation(), fonts);
    m_manager->register_context(resource_manager::rt_segment(),
                                std::make_shared<resource_manager::SegmentSizeResourceContext>(streams));
    m_manager->register_context(base_game::rt_selection_mask_id(),
                                std::make_shared<base_game::SelectionMaskResourceContext>(streams));
    auto level_descs = std::make_shared<base_game::LevelDescResourceContext>(streams);
    m_manager->register_context(base_game::rt_level_desc_id(), level_descs);
    m_manager->register_context(base_game::rt_png_level_desc_id(), level_descs);
    m_manager->register_context(base_game::rt_layered_animation_id(),
                                std::make_shared<base_game::AnimationResourceContext>(streams));
    resource_manager::set_resource_context_manager(m_manager);

    graphics::graphics_device_context() = &m_devices;
}

ResourceWorld::~ResourceWorld() {
    resource_manager::set_resource_context_manager(nullptr);
    graphics::graphics_device_context() = nullptr;
    file_system::file_system_manager().register_file_system(L"zip", nullptr);
}

std::string ResourceWorld::archive_folder(const std::map<std::string, std::string>& files) {
    const std::string folder = temp_folder();
    demo_data::ZipWriter archive;
    for (const auto& [name, bytes] : files)
        archive.add_file(name, bytes);
    if (!archive.write(folder + "test.bzs"))
        throw std::runtime_error("cannot write the test archive in " + folder);
    return folder;
}

}  // namespace orv::test
