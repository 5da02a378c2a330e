#pragma once
#include <memory>
#include <string>

namespace orv::resource_manager {
class BaseResourceStreamManager;
class ResourceContextManager;
class ResourcePathManager;
}  // namespace orv::resource_manager

namespace orv::ho_game_application {

// Where the program's resources live. Every folder ends with "/".
struct ResourceFolders {
    std::string program_folder;  // the default options and the "screenbranding" pictures
    std::string data_folder;     // the ".bzs" archives and the loose folders; empty: program_folder + "data/"
    std::string user_folder;     // profiles, the profiles list and options; empty: no roots for them
    std::string built_fonts_folder;  // fonts built at run time; empty: data_folder + "fonts"
};

// The program's resource system: the archives of the data folder mounted under the scheme "zip",
// the program's resource roots set in `paths` (a type that has a root keeps it, so a caller may set
// its own first), and a ResourceContextManager with one context for every resource type of the
// engine and the game framework, published as the process-wide manager and returned.
//
// The contexts read through `streams`; without it, through the roots of `paths`, with fonts built
// at run time kept in the built-fonts folder. `paths` must outlive the manager. With an empty
// `program_folder` nothing is mounted (callers that bring their own streams).
std::shared_ptr<resource_manager::ResourceContextManager> set_up_resources(
    resource_manager::ResourcePathManager& paths, const ResourceFolders& folders,
    std::shared_ptr<resource_manager::BaseResourceStreamManager> streams = nullptr);

}  // namespace orv::ho_game_application
