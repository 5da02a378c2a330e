#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

#include <memory>

namespace orv::base_game {

// Creates and saves options files (rt_options, in the per-user folder).
//
// Before a file is read, the file of the same name of type rt_default_options (the program's
// folder) replaces it when that default exists and the user's file is missing or older. Saves go
// through the safe replace: the temporary file "temp_options_file" beside the real one is
// written, synced and renamed over it, so the user's file is never gone or half written. Runs
// under options_lock().
class OptionsResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // An empty pointer when no file of the id exists (after the default copy), and when the user's
    // file cannot be read (a folder, no permission): the player is told, and the defaults hold.
    // An oversized user file is damaged: it is kept aside (see keep_aside) and is then missing.
    // A default that would replace the user's file but is oversized or cannot be read is damaged
    // game data: raises file_system::DataFileError naming it, and the user's file stays as it is.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(const resource_manager::ResourceID& id) override;
    // Caches the file under its own id, then replaces its file on disk. False when it cannot be
    // written: the old file is then as it was, and the player has been told which file and why
    // (report_stored_file_problem). A file that exists but cannot be read is never replaced.
    // Never throws.
    bool save_resource(const std::shared_ptr<resource_manager::BaseResource>& resource) override;

    // The name of the temporary file of a save.
    static constexpr const char* k_temporary_name = "temp_options_file";
};

}  // namespace orv::base_game
