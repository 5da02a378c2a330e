#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace orv::base_game {

// Loads and saves the profiles list (rt_profiles_manager) and the profiles (rt_profile), both in
// the per-user folder. The list always loads into the provider's one ProfilesManager; every
// profile request makes a new current Profile of that manager and loads the requested file
// into it. Both kinds share one cache, so dropping device 0 drops both.
//
// Saves go through the safe replace: the temporary file "temp_profile_manager_file" or
// "temp_profile_file" beside the real one is written, synced and renamed over it, so a failed
// save leaves the old file whole.
class ProfilesResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // Empty when the file does not exist (for the list: nor any profile file beside it). Raises the
    // unreachable-point Exception for a type other than the two, or when no profiles manager
    // provider is set.
    //
    // Nothing stored is lost to a file that cannot be read; the player is told each time. A
    // damaged or oversized profile is kept aside (renamed, see keep_aside) and the player starts
    // afresh; an unreadable one (no permission, a folder) is left where it is and also starts
    // afresh, and saves will not replace it. A damaged, oversized or unreadable list is kept aside
    // and rebuilt from the profile files in its folder; so is a missing list when profile files
    // are there (none is a fresh install: nothing is said or written). A rebuilt list is written
    // at once, the list alone, so that no saved game is left without a list if the game ends
    // before its first save.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(const resource_manager::ResourceID& id) override;
    // Caches the resource under its own id, then replaces its file. False when the file could not
    // be replaced: the old one is kept, and the player has been told which file and why. Nothing
    // raised while writing leaves here. A file that exists but cannot be read is never replaced.
    bool save_resource(const std::shared_ptr<resource_manager::BaseResource>& resource) override;

    // The profile files of `folder` that hold a player's name: (file name, player's name), the
    // most recently written first. Damaged and unreadable files are left out.
    std::vector<std::pair<std::string, std::wstring>> profile_files_found(const std::filesystem::path& folder);

    static constexpr const char* k_temporary_profile_name = "temp_profile_file";
    static constexpr const char* k_temporary_profiles_manager_name = "temp_profile_manager_file";

private:
    // Replaces the file of `resource` safely with what `write` puts into its temporary file. Empty
    // when it was replaced; otherwise why not, for the player, and the old file is as it was.
    std::string replace_stored_file(resource_manager::BaseResource& resource,
                                    const std::function<void(std::ostream&)>& write);
};

}  // namespace orv::base_game
