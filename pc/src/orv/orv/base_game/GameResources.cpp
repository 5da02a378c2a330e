/*
 * Gives typed access to the game's resources. Each getter joins a type id and a name into a
 * resource id and asks the shared resource context manager for it, so the getters themselves keep
 * no resources. Two functions differ: the dictionary request is made only for its side effect, and
 * 3D sounds are checked for existence before they are requested.
 */
#include "orv/base_game/GameResources.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Profile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/SelectionMask.h"
#include "orv/graphics/BaseTexture.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/BaseResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/sound_system/BaseSound3D.h"
#include "orv/sound_system/SoundResourceContext.h"

namespace orv::base_game {

using low_level_logic::NamedId;
using resource_manager::ResourceID;

// Each use defines one accessor: `rt_logo_id()` returns the id made from "rt_logo". The static is
// built on the first call, so an accessor also works during the start-up of other static objects,
// and the returned reference stays valid between calls.
#define ORV_RESOURCE_TYPE(accessor, literal)      \
    const NamedId& accessor() {                   \
        static const NamedId type(literal);       \
        return type;                              \
    }

ORV_RESOURCE_TYPE(rt_selection_mask_id, "rt_selection_mask")
ORV_RESOURCE_TYPE(rt_layered_animation_id, "rt_layered_animation")
ORV_RESOURCE_TYPE(rt_xml_layered_animation_id, "rt_xml_layered_animation")
ORV_RESOURCE_TYPE(rt_level_desc_id, "rt_level_desc")
ORV_RESOURCE_TYPE(rt_png_level_desc_id, "rt_png_level_desc")
ORV_RESOURCE_TYPE(rt_marker_id, "rt_marker")
ORV_RESOURCE_TYPE(rt_profile_id, "rt_profile")
ORV_RESOURCE_TYPE(rt_profiles_manager_id, "rt_profiles_manager")
ORV_RESOURCE_TYPE(rt_options_id, "rt_options")
ORV_RESOURCE_TYPE(rt_default_options_id, "rt_default_options")
ORV_RESOURCE_TYPE(rt_dictionary_source_id, "rt_dictionary_source")
ORV_RESOURCE_TYPE(rt_logo_id, "rt_logo")

#undef ORV_RESOURCE_TYPE

std::shared_ptr<Animation> get_animation(const std::string& name) {
    // The type id and the template argument are paired by hand in this getter and those below; the
    // compiler does not check that they belong together, so change both at once.
    return resource_manager::resource_context_manager().get_resource_as<Animation>(
        ResourceID(rt_layered_animation_id(), name, 0));
}

std::shared_ptr<Profile> get_profile(const std::string& file_name) {
    return resource_manager::resource_context_manager().get_resource_as<Profile>(
        ResourceID(rt_profile_id(), file_name, 0));
}

std::shared_ptr<ProfilesManager> get_profiles_manager(const std::string& name) {
    return resource_manager::resource_context_manager().get_resource_as<ProfilesManager>(
        ResourceID(rt_profiles_manager_id(), name, 0));
}

std::shared_ptr<LevelDesc> get_level_desc(const std::string& name) {
    return resource_manager::resource_context_manager().get_resource_as<LevelDesc>(
        ResourceID(rt_level_desc_id(), name, 0));
}

std::shared_ptr<SelectionMask> get_selection_mask(const std::string& name) {
    return resource_manager::resource_context_manager().get_resource_as<SelectionMask>(
        ResourceID(rt_selection_mask_id(), name, 0));
}

std::shared_ptr<OptionsFile> get_options(const std::string& group) {
    // Callers pass the group without its extension: "sound" asks for "sound.dat".
    return resource_manager::resource_context_manager().get_resource_as<OptionsFile>(
        ResourceID(rt_options_id(), group + ".dat", 0));
}

void load_dictionary_source(const std::string& name) {
    // The result is dropped because dictionary sources produce no resource object; the parse into
    // `dictionary()` is the whole effect, and a repeated call parses the file again.
    resource_manager::resource_context_manager().get_resource(ResourceID(rt_dictionary_source_id(), name, 0));
}

std::shared_ptr<graphics::BaseTexture> get_logo(const std::string& name) {
    return resource_manager::resource_context_manager().get_resource_as<graphics::BaseTexture>(
        ResourceID(rt_logo_id(), name, 0));
}

void add_sound_3d(std::vector<std::shared_ptr<sound_system::BaseSound3D>>& sounds, const std::string& name) {
    // A sound the data lacks is left out (a source left with none stays silent); one that is
    // there but cannot be read still raises.
    const ResourceID id(sound_system::rt_sound_3d(), name, 0);
    resource_manager::ResourceContextManager& manager = resource_manager::resource_context_manager();
    const std::shared_ptr<resource_manager::BaseResourceContext> context = manager.find_context(id);
    // The order matters: the context is tested before it is used, and a sound that is already
    // loaded needs no file. The stream opened here only proves that the file exists and is
    // released at once.
    if (!context || (!context->is_loaded(id) && !manager.stream_manager()->open_input_stream(id)))
        return;
    // The name must be the one probed above, or the existence check would cover a different sound.
    // An empty result is not added, while a name passed twice puts its sound in the list twice.
    if (std::shared_ptr<sound_system::BaseSound3D> sound = sound_system::get_sound_3d(name, 0))
        sounds.push_back(std::move(sound));
}

}  // namespace orv::base_game
