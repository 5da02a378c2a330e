#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace orv::resource_manager {
class BaseResourceStreamManager;
class ResourceID;
}  // namespace orv::resource_manager

// What the options files, the players list and the saved games share: how their files are checked
// before they are read or replaced, how a file that cannot be read is kept, and how the player is
// told that something could not be read or saved.
namespace orv::base_game {

// No stored file of ours comes near this size; a bigger one is damaged, and reading it would only
// keep the player waiting.
inline constexpr std::uintmax_t k_stored_file_size_limit = 1 << 20;

// What a stored file is on disk, seen before it is read.
struct StoredFileState {
    enum class Kind {
        missing,     // nothing of that name
        readable,    // a file that opens for reading, within the size limit
        unreadable,  // a folder, or a file the system will not let us read: never to be replaced
        too_large,   // beyond k_stored_file_size_limit: damaged
    };
    Kind kind = Kind::missing;
    std::string reason;  // why it is unreadable or too large, for the player
};
StoredFileState stored_file_state(const std::filesystem::path& path);

// The disk file of `id`; empty when its address is not on a disk.
std::filesystem::path stored_file_path(resource_manager::BaseResourceStreamManager& streams,
                                       const resource_manager::ResourceID& id);

// Renames `path` to "<path>.damaged" (".damaged2", ... when that is taken) so that no save
// replaces what it holds. The new name, or empty when the rename failed.
std::filesystem::path keep_aside(const std::filesystem::path& path);

// Tells the player that a stored file could not be read or saved: a message box, or standard
// error where nobody can answer one. A text already told in this run is not told again, so a full
// disk does not raise the same box at every save.
void report_stored_file_problem(const std::string& text);
// Lets every text be told again; for tests that play several runs in one process.
void forget_reported_stored_file_problems();

}  // namespace orv::base_game
