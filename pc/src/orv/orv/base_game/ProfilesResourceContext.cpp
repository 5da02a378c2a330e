#include "orv/base_game/ProfilesResourceContext.h"

#include "orv/base_game/BaseGameScreen.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/Profile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/StoredFiles.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <system_error>
#include <tuple>

namespace orv::base_game {

using resource_manager::BaseResource;
using resource_manager::ResourceID;

namespace {

std::shared_ptr<ProfilesManager> provided_profiles_manager() {
    const std::shared_ptr<ProfilesManagerProvider> provider = profiles_manager_provider();
    if (!provider)
        ORV_UNREACHABLE("no profiles manager provider is set");
    return provider->profiles_manager();
}

std::string shown_name(const std::filesystem::path& path, const ResourceID& id) {
    return path.empty() ? id.name() : path.string();
}

// The start of the message that a save of `id` failed; the reason follows.
std::string save_failure(const ResourceID& id, const std::filesystem::path& path) {
    return (id.type() == rt_profile_id() ? "The game could not be saved: "
                                         : "The list of players could not be saved: ") +
           shown_name(path, id) + " ";
}

// Where a damaged file went, for the player.
std::string kept_as(const std::filesystem::path& aside) {
    return aside.empty() ? "It could not be moved aside and is left as it is."
                         : "It is kept as " + aside.string() + ".";
}

}  // namespace

std::shared_ptr<BaseResource> ProfilesResourceContext::on_create_resource(const ResourceID& id) {
    const bool is_profile = id.type() == rt_profile_id();
    if (!is_profile && id.type() != rt_profiles_manager_id())
        throw_unreachable("ProfilesResourceContext", 45, "ProfilesResourceContext::on_create_resource");
    const std::filesystem::path path = stored_file_path(*stream_manager(), id);
    const StoredFileState state = path.empty() ? StoredFileState{StoredFileState::Kind::readable, {}}
                                               : stored_file_state(path);
    if (is_profile && state.kind == StoredFileState::Kind::missing)
        return nullptr;
    if (is_profile && state.kind == StoredFileState::Kind::unreadable) {
        // Not damage: the file may well be whole. It is left alone, and saves refuse to replace it.
        report_stored_file_problem("The saved game " + path.string() + " cannot be read (" + state.reason +
                                   "). The game starts afresh and will not save over that file.");
        return nullptr;
    }

    std::shared_ptr<std::istream> stream;
    if (state.kind == StoredFileState::Kind::readable) {
        stream = stream_manager()->open_input_stream(id);
        // Gone or changed since it was looked at: nothing is known to be damaged, so nothing moves.
        if (!stream)
            return nullptr;
    }
    if (is_profile) {
        const auto profile =
            std::static_pointer_cast<Profile>(provided_profiles_manager()->create_current_profile());
        if (profile) {
            profile->set_id(id);
            if (stream) {
                load_from_stream(*profile, *stream);
                if (!profile->load_failed())
                    return profile;
            } else if (profile->game_screen) {
                // Too large to be read at all: the player starts afresh as after a load that failed.
                profile->game_screen->reset_progress();
            }
        } else if (stream) {
            return nullptr;
        }
        stream.reset();
        const std::filesystem::path aside = keep_aside(path);
        report_stored_file_problem("The saved game " + shown_name(path, id) + " is damaged (" +
                                   (state.reason.empty() ? "it cannot be read as a saved game" : state.reason) +
                                   "), so the game starts afresh. " + kept_as(aside));
        return profile;
    }

    const std::shared_ptr<ProfilesManager> manager = provided_profiles_manager();
    manager->set_id(id);
    std::string problem;
    if (state.kind == StoredFileState::Kind::missing) {
        // Saved games without a list were left by a list that never reached the disk: a failed
        // first save, or a start ended before its repaired list was written. A fresh install has
        // none, and nothing is said or written for it.
        const auto found = profile_files_found(path.parent_path());
        if (found.empty())
            return nullptr;
        manager->recover_profiles(found);
        problem = "The list of players " + path.string() +
                  " is missing; it was rebuilt from the saved games found.";
    } else {
        if (stream) {
            load_from_stream(*manager, *stream);
            if (!manager->list_damaged())
                return manager;
        }
        stream.reset();
        const std::filesystem::path aside = path.empty() ? std::filesystem::path() : keep_aside(path);
        manager->recover_profiles(profile_files_found(path.parent_path()));
        problem = "The list of players " + shown_name(path, id) + " could not be read (" +
                  (state.reason.empty() ? "it is damaged" : state.reason) +
                  "); it was rebuilt from the saved games found. " + kept_as(aside);
    }
    // The repaired list reaches the disk before the player is told (the message waits for an
    // answer, and the game may end meanwhile), or the next start would find the saved games
    // without a list again. Only where no list is: one that could not be moved aside stays for
    // the next start to repair again.
    std::string not_written;
    if (!path.empty() && stored_file_state(path).kind == StoredFileState::Kind::missing)
        not_written = replace_stored_file(*manager, [&](std::ostream& out) { manager->save_list(out); });
    report_stored_file_problem(problem);
    if (!not_written.empty())
        report_stored_file_problem(save_failure(id, path) + not_written);
    return manager;
}

std::vector<std::pair<std::string, std::wstring>> ProfilesResourceContext::profile_files_found(
    const std::filesystem::path& folder) {
    struct Found {
        std::filesystem::file_time_type time;
        std::string file;
        std::wstring name;
    };
    std::vector<Found> found;
    std::error_code error;
    if (folder.empty())
        return {};
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string file = entry->path().filename().string();
        if (!ProfilesManager::is_profile_file_name(file) || file.size() > 32 ||
            stored_file_state(entry->path()).kind != StoredFileState::Kind::readable)
            continue;
        const auto stream = stream_manager()->open_input_stream(ResourceID(rt_profile_id(), file, 0));
        std::wstring name;
        if (!stream || !Profile::read_name(*stream, name))
            continue;
        std::error_code time_error;
        found.push_back({std::filesystem::last_write_time(entry->path(), time_error), file, name});
    }
    // The player who played last is the one whose saved game was written last.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(b.time, a.file) < std::tie(a.time, b.file);
    });
    std::vector<std::pair<std::string, std::wstring>> files;
    for (Found& entry : found)
        files.emplace_back(std::move(entry.file), std::move(entry.name));
    return files;
}

bool ProfilesResourceContext::save_resource(const std::shared_ptr<BaseResource>& resource) {
    if (!resource)
        return false;
    const ResourceID& id = resource->resource_id();
    cache_entry(id, resource);
    const std::filesystem::path path = stored_file_path(*stream_manager(), id);
    if (!path.empty()) {
        if (const StoredFileState state = stored_file_state(path); state.kind == StoredFileState::Kind::unreadable) {
            report_stored_file_problem(save_failure(id, path) + "cannot be read (" + state.reason +
                                       "), and what it holds is not replaced.");
            return false;
        }
    }
    const std::string not_written =
        replace_stored_file(*resource, [&](std::ostream& out) { resource->save(out); });
    if (not_written.empty())
        return true;
    report_stored_file_problem(save_failure(id, path) + not_written);
    return false;
}

std::string ProfilesResourceContext::replace_stored_file(BaseResource& resource,
                                                         const std::function<void(std::ostream&)>& write) {
    const ResourceID& id = resource.resource_id();
    const ResourceID temporary(id.type(),
                               id.type() == rt_profile_id() ? k_temporary_profile_name : k_temporary_profiles_manager_name,
                               id.device_index());
    std::string error;
    const auto out = file_system::file_system_manager().open_replacing_output_stream(
        stream_manager()->resource_url(id), stream_manager()->resource_url(temporary), &error);
    if (!out)
        return "(" + error + ").";
    try {
        write(*out);
        resource.set_stream_size(resource_manager::stream_size(*out));
    } catch (const std::exception& raised) {
        return "(" + out->abandon(raised.what()) + ").";
    } catch (...) {
        return "(" + out->abandon("an unknown error") + ").";
    }
    if (out->commit())
        return {};
    return "(" + out->error() + "). The earlier file is kept as it was.";
}

}  // namespace orv::base_game
