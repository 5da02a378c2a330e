#pragma once
#include "orv/low_level_logic/NamedId.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::graphics {
class BaseTexture;
}
namespace orv::sound_system {
class BaseSound3D;
}

namespace orv::base_game {

class Animation;
class LevelDesc;
class OptionsFile;
class Profile;
class ProfilesManager;
class SelectionMask;

// The resource types of the game framework. The application sets their roots and registers their
// contexts at start-up; the contexts of masks, layer files, animations and profiles come with
// those resource classes.
const low_level_logic::NamedId& rt_selection_mask_id();         // "rt_selection_mask"
const low_level_logic::NamedId& rt_layered_animation_id();      // "rt_layered_animation"
const low_level_logic::NamedId& rt_xml_layered_animation_id();  // "rt_xml_layered_animation", no root
const low_level_logic::NamedId& rt_level_desc_id();             // "rt_level_desc"
const low_level_logic::NamedId& rt_png_level_desc_id();         // "rt_png_level_desc", no root
const low_level_logic::NamedId& rt_marker_id();                 // "rt_marker", no context
const low_level_logic::NamedId& rt_profile_id();                // "rt_profile"
const low_level_logic::NamedId& rt_profiles_manager_id();       // "rt_profiles_manager"
const low_level_logic::NamedId& rt_options_id();                // "rt_options"
const low_level_logic::NamedId& rt_default_options_id();        // "rt_default_options", no context
const low_level_logic::NamedId& rt_dictionary_source_id();      // "rt_dictionary_source"
const low_level_logic::NamedId& rt_logo_id();                   // "rt_logo"

// Getters through the global resource context manager, on device 0. A missing file gives an
// empty pointer and is tried again on the next request.

// The animation `name` (rt_layered_animation) from the loose folder "animations".
std::shared_ptr<Animation> get_animation(const std::string& name);
// The profile in `file_name`, loaded into a new current Profile of the profiles manager (and
// the saved game into the game screen) on every request the cache does not answer.
std::shared_ptr<Profile> get_profile(const std::string& file_name);
// The profiles list `name` ("default.pm"), loaded into the provider's one manager.
std::shared_ptr<ProfilesManager> get_profiles_manager(const std::string& name);
// The layer file `name` (rt_level_desc) from the archive folder "en/level_descs".
std::shared_ptr<LevelDesc> get_level_desc(const std::string& name);
// The selection mask `name` (rt_selection_mask) from the archive folder "en/textures".
std::shared_ptr<SelectionMask> get_selection_mask(const std::string& name);
// The options file of `group` ("<group>.dat").
std::shared_ptr<OptionsFile> get_options(const std::string& group);
// Parses the dictionary source `name` into the dictionary, again on every call.
void load_dictionary_source(const std::string& name);
// A branding picture as a texture.
std::shared_ptr<graphics::BaseTexture> get_logo(const std::string& name);
// Appends the 3D sound `name` to `sounds` when one exists, leaving out one the data lacks; a
// file that is there but cannot be read raises the sound context's Exception.
void add_sound_3d(std::vector<std::shared_ptr<sound_system::BaseSound3D>>& sounds, const std::string& name);

}  // namespace orv::base_game
