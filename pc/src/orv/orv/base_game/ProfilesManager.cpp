/*
 * Keeps the list of players, their file names and the current player's profile; the current player
 * is the one at the front of `names`. Adding, selecting or recovering players changes the list in
 * memory and then creates or loads the front player's profile. Saving the manager writes the list
 * and, from within that save, the current profile, unless the list is being saved alone. The list
 * and the profiles go through one resource context, whose cache is released before they are saved.
 */
#include "orv/base_game/ProfilesManager.h"

#include "orv/base_game/BaseGameScreen.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/Profile.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

#include "platform/kernel/Kernel.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <utility>

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(ProfilesManager)

using resource_manager::ResourceID;

namespace {

constexpr const char* k_profiles_manager_file = "default.pm";

std::shared_ptr<resource_manager::BaseResourceContext> profiles_context() {
    // Null when no context manager is set; the callers treat that as nothing to release, a failed
    // save or a file that does not exist.
    resource_manager::ResourceContextManager* manager = resource_manager::resource_context_manager_if_set();
    return manager ? manager->find_context(ResourceID(rt_profiles_manager_id(), std::string(), 0)) : nullptr;
}

// Profiles and the list share the context's cache: both leave it together.
void release_profiles_cache() {
    if (const auto context = profiles_context())
        context->release_device_resources(0);
}

std::shared_ptr<ProfilesManagerProvider>& provider_storage() {
    static std::shared_ptr<ProfilesManagerProvider> provider;
    return provider;
}

}  // namespace

ProfilesManager::ProfilesManager(BaseGameScreen* game_screen) : game_screen(game_screen) {}

bool ProfilesManager::is_profile_file_name(const std::string& file_name) {
    constexpr std::string_view prefix = "profile_";
    constexpr std::string_view suffix = ".profile";
    // Prefix and suffix have 8 characters each, so a name of 16 or fewer has no room for a number:
    // "profile_.profile" is refused, while "profile_7.profile" with 17 goes on to the digit check.
    if (file_name.size() <= prefix.size() + suffix.size() || !file_name.starts_with(prefix) ||
        !file_name.ends_with(suffix))
        return false;
    const auto digits = std::string_view(file_name).substr(prefix.size(), file_name.size() - prefix.size() - suffix.size());
    // Allowing digits only also keeps path separators and dots out of the middle part.
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Names are wide strings holding UTF-16 units. They are stored as their UTF-8 text, which is what
// the archive writes for a wide string under a UTF-8 locale, so the file is the same; but the
// conversion does not depend on the process's locale, a surrogate pair survives it, and reading
// never goes through the archive's wide-string reader.
template <class Archive>
void ProfilesManager::save_items(Archive& archive) {
    archive << boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
    // Written ahead of the names, because load_items needs it to know how many "profile_name"
    // items follow.
    const auto count = static_cast<int32_t>(names.size());
    archive << boost::serialization::make_nvp("profiles", count);
    archive << boost::serialization::make_nvp("m_profile_file_index", m_profile_file_index);
    std::map<std::string, std::string> files;
    for (const auto& [name, file] : m_profile_files)
        files.emplace(platform::kernel::utf8_from_wide(name), file);
    archive << boost::serialization::make_nvp("m_profile_files", files);
    // The order matters: the first name is the current player again after loading.
    for (const std::wstring& name : names) {
        const std::string text = platform::kernel::utf8_from_wide(name);
        archive << boost::serialization::make_nvp("profile_name", text);
    }
}

template <class Archive>
void ProfilesManager::load_items(Archive& archive) {
    archive >> boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
    int32_t count = 0;
    archive >> boost::serialization::make_nvp("profiles", count);
    archive >> boost::serialization::make_nvp("m_profile_file_index", m_profile_file_index);
    // Kept even when the list breaks off; a file name that is not a profile file name (one that
    // could reach outside the per-user folder) is dropped, as if the name had no file.
    std::map<std::string, std::string> files;
    const auto adopt_files = [&] {
        m_profile_files.clear();
        for (const auto& [name, file] : files)
            if (is_profile_file_name(file))
                m_profile_files.emplace(platform::kernel::wide_from_utf8(name), file);
    };
    // The map can break off partway; the entries read by then are still adopted before the error
    // goes on to load, which marks the list as damaged.
    try {
        archive >> boost::serialization::make_nvp("m_profile_files", files);
    } catch (...) {
        adopt_files();
        throw;
    }
    adopt_files();
    names.clear();
    // Names are added one by one, so those read before an error stay in the list. A count of zero
    // or less reads none.
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        archive >> boost::serialization::make_nvp("profile_name", name);
        names.push_back(platform::kernel::wide_from_utf8(name));
    }
}

template <class Archive>
void ProfilesManager::serialize(Archive& archive, unsigned) {
    if constexpr (Archive::is_loading::value)
        load_items(archive);
    else
        save_items(archive);
}

void ProfilesManager::load(std::istream& in) {
    m_list_damaged = false;
    try {
        resource_manager::load_xml_resource(in, *this, m_resource_id.device_index());
    } catch (const std::exception&) {
        // The names and files that were read stay for recover_profiles to add to, but no profile
        // is loaded from a damaged list.
        m_list_damaged = true;
        if (game_screen)
            game_screen->reset_progress();
        return;
    }
    // A separate try block: trouble with the current player's profile resets the progress but does
    // not mark the list as damaged.
    try {
        if (!names.empty())
            load_current_profile();
    } catch (const std::exception&) {
        if (game_screen)
            game_screen->reset_progress();
    }
}

void ProfilesManager::save(std::ostream& out) const {
    save_list(out);
    // The stream belongs to the list, so the result of the profile's save is handed to
    // save_profiles_manager through m_profile_saved.
    if (!m_list_alone)
        m_profile_saved = save_current_profile();
}

void ProfilesManager::save_list(std::ostream& out) const {
    resource_manager::save_xml_resource(out, *this);
}

bool ProfilesManager::save_current_profile() const {
    release_profiles_cache();
    // Without a current player there is nothing to lose, so this counts as saved.
    if (!current)
        return true;
    const auto context = profiles_context();
    return context && context->save_resource(current);
}

void ProfilesManager::recover_profiles(const std::vector<std::pair<std::string, std::wstring>>& found) {
    for (const auto& entry_found : found) {
        const std::string& file = entry_found.first;
        const std::wstring& name = entry_found.second;
        // Cuts the digits out between the two 8-character ends: "profile_12.profile" has 18
        // characters, so 2 are taken from position 8, giving 12. The file names must have the form
        // that is_profile_file_name accepts.
        const auto number = std::stoll(file.substr(8, file.size() - 8 - 8));
        // Moves the counter past the numbers in use: finding 12 while the counter is at 5 sets it
        // to 13. The limit keeps the result within int32_t.
        if (number >= m_profile_file_index)
            m_profile_file_index = static_cast<int32_t>(std::min<long long>(number + 1, INT32_MAX));
        // Existing entries win: a file already listed under some name is not entered again, and a
        // name that has a file keeps it.
        const bool file_listed = std::any_of(m_profile_files.begin(), m_profile_files.end(),
                                             [&](const auto& entry) { return entry.second == file; });
        if (!file_listed && !m_profile_files.contains(name))
            m_profile_files.emplace(name, file);
        // New names go to the end, so a current player already at the front stays there.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    if (!names.empty())
        load_current_profile();
}

namespace {

bool profile_file_exists(const std::string& file) {
    const auto context = profiles_context();
    int64_t time = 0;
    // The time itself is not used; being able to get one is the test that the file exists.
    return context && context->stream_manager()->last_write_time(ResourceID(rt_profile_id(), file, 0), time);
}

}  // namespace

const std::string& ProfilesManager::profile_file(const std::wstring& name) {
    auto found = m_profile_files.find(name);
    if (found != m_profile_files.end())
        return found->second;
    std::string file;
    // Tries numbers until one is free both on disk and in the map. With the counter at 3 and
    // "profile_3.profile" taken, the new file is "profile_4.profile" and the counter ends at 5.
    do
        file = "profile_" + std::to_string(m_profile_file_index++) + ".profile";
    while (m_profile_file_index < INT32_MAX &&
           (profile_file_exists(file) || std::any_of(m_profile_files.begin(), m_profile_files.end(),
                                                     [&](const auto& entry) { return entry.second == file; })));
    return m_profile_files.emplace(name, file).first->second;
}

void ProfilesManager::add_profile(const std::wstring& name) {
    if (game_screen)
        game_screen->reset_progress();
    // Put at the front, because create_current_profile makes its profile for the first name.
    names.insert(names.begin(), name);
    profile_file(name);
    create_current_profile();
}

std::shared_ptr<Profile> ProfilesManager::create_current_profile() {
    if (names.empty()) {
        current.reset();
        return nullptr;
    }
    // The new profile exists only in memory here; its file is written by a later save.
    current = std::make_shared<Profile>(names.front(), game_screen);
    current->set_id(ResourceID(rt_profile_id(), profile_file(names.front()), 0));
    return current;
}

std::wstring ProfilesManager::profile_name(std::size_t index) const {
    if (index >= names.size())
        ORV_UNREACHABLE("ProfilesManager::profile_name");
    return names[index];
}

void ProfilesManager::select_profile(std::size_t index) {
    if (index >= names.size())
        ORV_UNREACHABLE("ProfilesManager::select_profile");
    // Swaps the two names instead of shifting the rest: choosing index 2 of A, B, C gives C, B, A.
    // An index a caller kept from before may then mean another player.
    if (index != 0)
        std::swap(names[index], names[0]);
    // Reset before loading, so a player without a file starts afresh instead of taking over the
    // former player's progress.
    if (game_screen)
        game_screen->reset_progress();
    release_profiles_cache();
    load_current_profile();
}

// A player whose file does not exist still becomes current: otherwise the next save would write
// the former player's profile, with the fresh game, over that player's file.
void ProfilesManager::load_current_profile() {
    // `names` must not be empty here; the callers check this or have just checked an index against
    // its size.
    if (!get_profile(profile_file(names.front())))
        create_current_profile();
}

ProfilesManagerProvider::ProfilesManagerProvider(BaseGameScreen* game_screen)
    : m_profiles_manager(std::make_shared<ProfilesManager>(game_screen)) {
    // The same file name that load_profiles_manager asks for, so the list is loaded from and saved
    // to one file.
    m_profiles_manager->set_id(ResourceID(rt_profiles_manager_id(), k_profiles_manager_file, 0));
}

void set_profiles_manager_provider(BaseGameScreen* game_screen) {
    // A null game screen removes the provider. Callers that still hold the old one keep it alive
    // through their shared pointer.
    provider_storage() = game_screen ? std::make_shared<ProfilesManagerProvider>(game_screen) : nullptr;
}

std::shared_ptr<ProfilesManagerProvider> profiles_manager_provider() {
    return provider_storage();
}

void load_profiles_manager() {
    get_profiles_manager(k_profiles_manager_file);
}

bool save_profiles_manager(const std::shared_ptr<ProfilesManager>& manager) {
    const auto context = profiles_context();
    if (!context || !manager)
        return false;
    context->release_device_resources(0);
    // Emptied first, so that a value afterwards proves that the manager's save got as far as the
    // profile during this call.
    manager->m_profile_saved.reset();
    const bool list_saved = context->save_resource(manager);
    // A list that could not even be written (its stream never opened, or its writing failed
    // first) must not cost the player's progress: the profile is saved on its own.
    if (!manager->m_profile_saved)
        manager->m_profile_saved = manager->save_current_profile();
    // True only when both files were written; a saved list with a failed profile still gives
    // false.
    return list_saved && *manager->m_profile_saved;
}

bool save_profiles_list(const std::shared_ptr<ProfilesManager>& manager) {
    const auto context = profiles_context();
    if (!context || !manager)
        return false;
    context->release_device_resources(0);
    // The context's save reports its own failures and never throws: the flag is always cleared.
    manager->m_list_alone = true;
    const bool saved = context->save_resource(manager);
    manager->m_list_alone = false;
    return saved;
}

}  // namespace orv::base_game
