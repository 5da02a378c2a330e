#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

#include <memory>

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

    // Empty when the file does not exist. Raises the unreachable-point Exception for a type other
    // than the two, or when no profiles manager provider is set.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(const resource_manager::ResourceID& id) override;
    // Caches the resource under its own id, then replaces its file. False when the file could not
    // be replaced (the old one is kept); errors raised by the resource's own save pass out, the
    // file untouched.
    bool save_resource(const std::shared_ptr<resource_manager::BaseResource>& resource) override;

    static constexpr const char* k_temporary_profile_name = "temp_profile_file";
    static constexpr const char* k_temporary_profiles_manager_name = "temp_profile_manager_file";
};

}  // namespace orv::base_game
