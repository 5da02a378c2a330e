/*
 * Keeps groups of settings as text and hands out typed parameters attached to them. Loading fills
 * a map of raw text, a request turns one entry into a parameter, and saving writes the parameters'
 * text back over the raw entries. A cache holds one file per group and is what save_options_files
 * walks. The functions that touch these maps take the same recursive lock, since they call one
 * another while holding it. Sound effect volume and playback stand apart from this and take no
 * lock here.
 */
#include "orv/base_game/OptionsFile.h"

#include "orv/base_game/GameResources.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/sound_system/SoundResourceContext.h"

#include <optional>

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(OptionsFile)

namespace {

// The separators of the C locale's `isspace`, fixed here so the user's locale cannot move them.
bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::map<std::string, std::shared_ptr<OptionsFile>>& options_files() {
    static std::map<std::string, std::shared_ptr<OptionsFile>> files;
    return files;
}

std::shared_ptr<resource_manager::BaseResourceContext> options_context(const resource_manager::ResourceID& id) {
    const auto context = resource_manager::resource_context_manager().find_context(id);
    if (!context)
        ORV_UNREACHABLE("no resource context saves options files");
    return context;
}

}  // namespace

// Fills only the raw text. A parameter that was already handed out keeps its value, and that value
// replaces the loaded text at the next save.
void OptionsFile::load(std::istream& in) {
    std::lock_guard lock(options_lock());
    std::string token;
    // Separators in a row, such as "\r\n", leave an empty token, which is skipped. "a=b=c" gives
    // key "a" with value "b=c", and "a=" gives an empty value.
    const auto take_token = [&] {
        if (token.empty())
            return;
        const std::size_t equals = token.find('=');
        if (equals == std::string::npos)
            raw_values[token] = token;
        else
            raw_values[token.substr(0, equals)] = token.substr(equals + 1);
        token.clear();
    };
    for (char c; in.get(c);) {
        if (is_separator(c))
            take_token();
        else
            token += c;
    }
    // The last token may end with the stream instead of a separator.
    take_token();
}

void OptionsFile::save(std::ostream& out) const {
    std::lock_guard lock(options_lock());
    // Only keys that were asked for are refreshed. A key read from the file but never requested
    // keeps its text and so survives the save.
    for (const auto& [name, parameter] : parameters)
        raw_values[name] = parameter->to_text();
    for (const auto& [key, value] : raw_values) {
        out << key << '=' << value << '\n';
        out.flush();
    }
}

template <class Parameter, class Value>
std::shared_ptr<Parameter> OptionsFile::get_parameter(const std::string& key, Value default_value) {
    std::lock_guard lock(options_lock());
    if (const auto found = parameters.find(key); found != parameters.end()) {
        // The cast yields null when the key was first asked with another parameter type; returning
        // that would only move the failure to the caller.
        auto parameter = std::dynamic_pointer_cast<Parameter>(found->second);
        if (!parameter)
            throw Exception(MessageFormat("the option {0} of {1} was asked with another type", key,
                                          m_resource_id.name()));
        return parameter;
    }
    auto parameter = std::make_shared<Parameter>(key, std::move(default_value));
    // The default is already in the parameter here, so it stays when the file has no text for the
    // key.
    if (const auto raw = raw_values.find(key); raw != raw_values.end())
        parameter->from_text(raw->second);
    // Stored so that later requests share this object: a change made through one holder is seen by
    // the others and by save.
    parameters[key] = parameter;
    return parameter;
}

std::shared_ptr<OptionsFloatParameter> OptionsFile::get_float_parameter(const std::string& key, float default_value) {
    return get_parameter<OptionsFloatParameter>(key, default_value);
}

std::shared_ptr<OptionsBoolParameter> OptionsFile::get_bool_parameter(const std::string& key, bool default_value) {
    return get_parameter<OptionsBoolParameter>(key, default_value);
}

std::shared_ptr<OptionsStringParameter> OptionsFile::get_string_parameter(const std::string& key,
                                                                          const std::string& default_value) {
    return get_parameter<OptionsStringParameter>(key, default_value);
}

std::recursive_mutex& options_lock() {
    static std::recursive_mutex lock;
    return lock;
}

OptionsFile& get_options_file(const std::string& group) {
    std::lock_guard lock(options_lock());
    auto& files = options_files();
    if (const auto found = files.find(group); found != files.end())
        return *found->second;
    std::shared_ptr<OptionsFile> file = get_options(group);
    if (!file) {
        file = std::make_shared<OptionsFile>();
        // The id must be set before saving, because both the context and the file's place are
        // found through it. Group "game" becomes "game.dat".
        file->set_id(resource_manager::ResourceID(rt_options_id(), group + ".dat", 0));
        options_context(file->resource_id())->save_resource(file);
    }
    // The result of the save above is not looked at, so the group is cached and usable in memory
    // even if it could not be written.
    files[group] = file;
    return *file;
}

bool save_options_files() {
    std::lock_guard lock(options_lock());
    bool saved = true;
    // The save stands left of the "&&", so it still runs after an earlier file has failed; the
    // other way round, the first failure would skip the rest.
    for (const auto& [group, file] : options_files())
        saved = options_context(file->resource_id())->save_resource(file) && saved;
    return saved;
}

void clear_options_files() {
    std::lock_guard lock(options_lock());
    // References obtained from get_options_file must not be used after this, as the cache may have
    // been the last owner of the files.
    options_files().clear();
}

float& sound_effects_volume() {
    static float volume = 1.0f;
    return volume;
}

std::shared_ptr<sound_system::BaseSound2D> play_sound_effect(float volume, const std::string& name) {
    std::shared_ptr<sound_system::BaseSound2D> sound = sound_system::get_sound_2d(name, 0);
    if (sound) {
        // The volume is set before play, so the sound does not begin at an older level. The stop
        // makes a sound that is still running start over.
        sound->set_volume(volume);
        sound->stop();
        sound->play(false);
    }
    return sound;
}

}  // namespace orv::base_game
