#pragma once
#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/BaseResource.h"

#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace orv::sound_system {
class BaseSound2D;
}

namespace orv::base_game {

// The settings of one group ("config", "game", "developer"), kept as the text file
// "<group>.dat": whitespace-separated tokens "key=value", written one a line in key order.
//
// Code asks for a typed parameter by key with a default; the parameter stays attached to the
// file, and its value (changed by the caller) is written back at the file's next save. Files,
// their parameter maps and the options context are shared by the main thread and the loader
// thread, and every operation here takes options_lock().
class OptionsFile : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override { return static_type_id(); }
    // Adds the file's tokens to `raw_values`: each token splits at its first "=" into key and
    // value ("a" alone is key "a" with value "a"); a later key replaces an earlier one.
    void load(std::istream& in) override;
    // Copies every parameter's text into `raw_values`, then writes each entry as "key=value\n",
    // keys in byte order.
    void save(std::ostream& out) const override;

    // The parameter of `key`: the one made by an earlier request (whose default wins), or a new
    // one with `default_value`, replaced by the file's text for the key when it has one. A key is
    // always asked with the same type; asking it with another raises Exception.
    std::shared_ptr<OptionsFloatParameter> get_float_parameter(const std::string& key, float default_value);
    std::shared_ptr<OptionsBoolParameter> get_bool_parameter(const std::string& key, bool default_value);
    std::shared_ptr<OptionsStringParameter> get_string_parameter(const std::string& key,
                                                                 const std::string& default_value);

    std::map<std::string, std::shared_ptr<BaseOptionsParameter>> parameters;
    // Everything read from the file and everything written back; `save` refreshes it.
    mutable std::map<std::string, std::string> raw_values;

private:
    template <class Parameter, class Value>
    std::shared_ptr<Parameter> get_parameter(const std::string& key, Value default_value);
};

// The one lock around the options cache, the files' parameter maps and the options context.
// Recursive: a request that creates a file saves it through the context under the same lock.
std::recursive_mutex& options_lock();

// The cached file of `group`, loaded (after the default copy beside the program has replaced an
// older user file, see OptionsResourceContext) on the first request. A group without any file
// gets an empty one, saved at once so that it exists on disk. The cache owns the file until exit.
OptionsFile& get_options_file(const std::string& group);

// Saves every cached file, in group order, through the context of its type. Every file is
// tried; false when any could not be written (the player has been told of each). Never throws.
bool save_options_files();

// Empties the cache, so that the next request reads the files again. The files themselves are
// not saved. For the end of a test, which must not leave files of its folders behind.
void clear_options_files();

// The volume of sound effects, 0..1; 1 until the application sets it from "sound.sfx_volume".
float& sound_effects_volume();

// Plays the 2D sound `name` of device 0 once from the start at `volume` (callers pass
// sound_effects_volume()); returns it. A sound file that does not exist raises the sound
// context's Exception.
std::shared_ptr<sound_system::BaseSound2D> play_sound_effect(float volume, const std::string& name);

}  // namespace orv::base_game
