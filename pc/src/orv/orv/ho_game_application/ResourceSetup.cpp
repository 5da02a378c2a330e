/*
 * Builds the tables that lead from a resource type to the place its files lie and to the code that
 * loads it. set_up_resources mounts the archives, set_roots gives the types their folders, and
 * register_contexts hands the manager the loaders, which read through one shared stream manager.
 * The manager is published last, when it is complete. A new resource type may need work in both
 * helpers: a root that says where its files are and a context that turns them into objects.
 */
#include "orv/ho_game_application/ResourceSetup.h"

#include "orv/base_game/AnimationResourceContext.h"
#include "orv/base_game/DictionarySourceResourceContext.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDescResourceContext.h"
#include "orv/base_game/OptionsResourceContext.h"
#include "orv/base_game/ProfilesResourceContext.h"
#include "orv/base_game/SelectionMaskResourceContext.h"
#include "orv/file_system/FileSystemManager.h"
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
#include "orv/resource_manager/DummyResourceContext.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"
#include "orv/resource_manager/SegmentSizeResource.h"
#include "orv/resource_manager/SegmentSizeResourceContext.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/user_interface/CursorManager.h"

#include "platform/kernel/Kernel.h"

namespace orv::ho_game_application {

namespace {

using low_level_logic::NamedId;
using resource_manager::BaseResourceStreamManager;
using resource_manager::ResourceContextManager;

// Used twice: set_roots names the four entries by index and register_contexts walks them, so a
// type added here also needs its own row among the roots.
const NamedId* const k_sound_types[] = {&sound_system::rt_sound_2d(), &sound_system::rt_streamed_sound_2d(),
                                        &sound_system::rt_sound_3d(), &sound_system::rt_streamed_sound_3d()};

void set_roots(resource_manager::ResourcePathManager& paths, const ResourceFolders& folders,
               const std::string& data_folder) {
    const std::wstring program_url = L"file://" + platform::kernel::wide_from_utf8(folders.program_folder);
    const std::wstring data_url = L"file://" + platform::kernel::wide_from_utf8(data_folder);
    const std::pair<const NamedId*, std::wstring> rows[] = {
        {&graphics::rt_texture(), L"zip://en/textures"},
        {&graphics::rt_pixel_shader(), L"zip://shaders"},
        {&graphics::rt_vertex_shader(), L"zip://shaders"},
        {&render_system::rt_material(), L"zip://materials"},
        {&render_system::rt_effect(), L"zip://effects"},
        {&resource_manager::rt_segment(), L"zip://en/segments"},
        {&base_game::rt_marker_id(), L"zip://en/markers"},
        {&render_system::rt_true_type_font(), L"zip://fonts"},
        {&render_system::rt_font_texture(), L"zip://fonts"},
        {&base_game::rt_selection_mask_id(), L"zip://en/textures"},
        {&base_game::rt_level_desc_id(), L"zip://en/level_descs"},
        {k_sound_types[0], L"zip://sounds"},
        {k_sound_types[1], L"zip://sounds"},
        {k_sound_types[2], L"zip://sounds"},
        {k_sound_types[3], L"zip://sounds"},
        {&base_game::rt_layered_animation_id(), data_url + L"animations"},
        {&base_game::rt_dictionary_source_id(), data_url + L"en/resources"},
        {&user_interface::rt_cursor_id(), data_url + L"cursors"},
        {&base_game::rt_default_options_id(), program_url},
        {&base_game::rt_logo_id(), program_url + L"screenbranding"},
    };
    for (const auto& [type, root] : rows)
        paths.set_root(*type, root);
    if (folders.user_folder.empty())
        return;
    const std::wstring user_url = L"file://" + platform::kernel::wide_from_utf8(folders.user_folder);
    for (const NamedId* type : {&base_game::rt_profile_id(), &base_game::rt_profiles_manager_id(),
                                &base_game::rt_options_id()})
        paths.set_root(*type, user_url);
}

// Gives each type the context that loads it. The contexts are all built on the same `streams`, so
// a stream manager passed to set_up_resources by its caller serves every type registered here, not
// just some of them.
void register_contexts(ResourceContextManager& manager, const std::shared_ptr<BaseResourceStreamManager>& streams) {
    manager.register_context(resource_manager::rt_segment(),
                             std::make_shared<resource_manager::SegmentSizeResourceContext>(streams));
    auto shaders = std::make_shared<graphics::ShaderResourceContext>(streams);
    manager.register_context(graphics::rt_pixel_shader(), shaders);
    manager.register_context(graphics::rt_vertex_shader(), shaders);
    auto textures = std::make_shared<graphics::TextureResourceContext>(streams);
    manager.register_context(graphics::rt_texture(), textures);
    manager.register_context(render_system::rt_effect(),
                             std::make_shared<render_system::EffectResourceContext>(streams));
    manager.register_context(render_system::rt_material(),
                             std::make_shared<render_system::MaterialResourceContext>(streams));
    manager.register_context(render_system::rt_true_type_font(),
                             std::make_shared<render_system::TrueTypeFontResourceContext>(streams));
    // A font and its implementation are registered to one object, as are the two level description
    // types and the two animation types below; a second object for either half would split
    // whatever the context keeps between them.
    auto fonts = std::make_shared<render_system::FontResourceContext>(streams);
    manager.register_context(render_system::rt_font(), fonts);
    manager.register_context(render_system::rt_font_implementation(), fonts);
    manager.register_context(base_game::rt_selection_mask_id(),
                             std::make_shared<base_game::SelectionMaskResourceContext>(streams));
    auto level_descs = std::make_shared<base_game::LevelDescResourceContext>(streams);
    manager.register_context(base_game::rt_level_desc_id(), level_descs);
    manager.register_context(base_game::rt_png_level_desc_id(), level_descs);
    auto animations = std::make_shared<base_game::AnimationResourceContext>(streams);
    manager.register_context(base_game::rt_layered_animation_id(), animations);
    manager.register_context(base_game::rt_xml_layered_animation_id(), animations);
    auto sounds = std::make_shared<sound_system::SoundResourceContext>(streams);
    for (const NamedId* type : k_sound_types)
        manager.register_context(*type, sounds);
    auto profiles = std::make_shared<base_game::ProfilesResourceContext>(streams);
    manager.register_context(base_game::rt_profile_id(), profiles);
    manager.register_context(base_game::rt_profiles_manager_id(), profiles);
    manager.register_context(base_game::rt_options_id(), std::make_shared<base_game::OptionsResourceContext>(streams));
    manager.register_context(base_game::rt_dictionary_source_id(),
                             std::make_shared<base_game::DictionarySourceResourceContext>(streams));
    manager.register_context(user_interface::rt_cursor_id(),
                             std::make_shared<resource_manager::DummyResourceContext>(streams));
    // Branding pictures and font atlases are textures too.
    manager.register_context(base_game::rt_logo_id(), textures);
    manager.register_context(render_system::rt_font_texture(), textures);
}

}  // namespace

std::shared_ptr<ResourceContextManager> set_up_resources(resource_manager::ResourcePathManager& paths,
                                                         const ResourceFolders& folders,
                                                         std::shared_ptr<BaseResourceStreamManager> streams) {
    // An empty data folder falls back to the one beside the program: "/games/x/" gives
    // "/games/x/data/". The result, not the field, is used from here on, so that the mount, the
    // roots and the fonts agree.
    const std::string data_folder = folders.data_folder.empty() ? folders.program_folder + "data/" : folders.data_folder;
    // The test is on the program folder, not the data folder: a caller that sets only the data
    // folder still gets no mount, yet the roots are set all the same.
    if (!folders.program_folder.empty())
        file_system::file_system_manager().register_file_system(
            L"zip", std::make_shared<file_system_pc::PCZipFileSystem>(platform::kernel::wide_from_utf8(data_folder)));
    set_roots(paths, folders, data_folder);

    // The default is two layers: the inner manager finds files through the roots, the outer one
    // adds the fonts built at run time. The inner one is given the address of `paths`, not a copy.
    if (!streams)
        streams = std::make_shared<render_system::BuiltFontsStreamManager>(
            std::make_shared<resource_manager::GameResourceStreamManager>(&paths),
            folders.built_fonts_folder.empty() ? data_folder + "fonts" : folders.built_fonts_folder);
    auto manager = std::make_shared<ResourceContextManager>(streams);
    register_contexts(*manager, streams);
    // Published only once the contexts are registered, so that code reaching for the process-wide
    // manager cannot find one that is half filled.
    resource_manager::set_resource_context_manager(manager);
    return manager;
}

}  // namespace orv::ho_game_application
