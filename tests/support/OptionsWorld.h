/*
 * Gives a test working options, dictionary and profile resources for as long as one object lives.
 * The constructor creates the folders, ties each resource type id to a root URL, registers the
 * contexts that share one stream manager, and then publishes the resource context manager
 * globally. The published state is process-wide, so two worlds alive at once would replace and
 * clear each other's.
 */
#pragma once
#include "orv/base_game/DictionarySourceResourceContext.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/OptionsResourceContext.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/ProfilesResourceContext.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"

#include "support/TempFiles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orv::test {

// The game framework's file resources as the application sets them up, over folders of the running
// test: the per-user folder "user/", the program's folder "program/" (or the caller's, read only)
// and the dictionary folder "data/en/resources/"; profiles and "default.pm" live in "user/" too.
// The destructor empties the options cache, removes the profiles manager provider and clears the
// global manager.
class OptionsWorld {
public:
    explicit OptionsWorld(std::string program_folder = {}) : folder(temp_folder()) {
        // The names are appended directly, so temp_folder() has to end in a slash: "/tmp/t" would
        // give the sibling "/tmp/tuser/".
        user = folder + "user/";
        program = program_folder.empty() ? folder + "program/" : program_folder;
        dictionaries = folder + "data/en/resources/";
        // Missing parents are created too, and a folder that already exists is left as it is,
        // which lets a caller pass an existing program folder.
        for (const std::string& path : {user, program, dictionaries})
            std::filesystem::create_directories(path);
        // The name matches the scheme that url() puts in front of each root.
        file_system::file_system_manager().register_file_system(L"file",
                                                                std::make_shared<file_system_pc::PCFileSystem>());
        m_paths.set_root(base_game::rt_options_id(), url(user));
        m_paths.set_root(base_game::rt_default_options_id(), url(program));
        m_paths.set_root(base_game::rt_dictionary_source_id(), url(dictionaries));
        m_paths.set_root(base_game::rt_profile_id(), url(user));
        m_paths.set_root(base_game::rt_profiles_manager_id(), url(user));
        auto streams = std::make_shared<resource_manager::GameResourceStreamManager>(&m_paths);
        auto manager = std::make_shared<resource_manager::ResourceContextManager>(streams);
        // The default options id gets a root above but no context of its own here.
        manager->register_context(base_game::rt_options_id(),
                                  std::make_shared<base_game::OptionsResourceContext>(streams));
        manager->register_context(base_game::rt_dictionary_source_id(),
                                  std::make_shared<base_game::DictionarySourceResourceContext>(streams));
        // One context object serves both profile ids.
        auto profiles = std::make_shared<base_game::ProfilesResourceContext>(streams);
        manager->register_context(base_game::rt_profile_id(), profiles);
        manager->register_context(base_game::rt_profiles_manager_id(), profiles);
        resource_manager::set_resource_context_manager(manager);
    }
    // The body runs before m_paths is destroyed, so the global manager is let go while the path
    // manager its streams were given still exists.
    ~OptionsWorld() {
        base_game::clear_options_files();
        base_game::set_profiles_manager_provider(nullptr);
        resource_manager::set_resource_context_manager(nullptr);
    }
    // A copy's destructor would clear the same globals a second time.
    OptionsWorld(const OptionsWorld&) = delete;
    OptionsWorld& operator=(const OptionsWorld&) = delete;

    static std::wstring url(const std::string& folder) { return L"file://" + std::wstring(folder.begin(), folder.end()); }

    std::string folder;
    std::string user;
    std::string program;
    std::string dictionaries;

private:
    resource_manager::ResourcePathManager m_paths;
};

}  // namespace orv::test
