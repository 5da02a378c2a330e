#pragma once
#include "orv/file_system/Url.h"
#include "orv/low_level_logic/NamedId.h"
#include "orv/resource_manager/ResourceID.h"

#include <map>
#include <string>

namespace orv::resource_manager {

// The table of where each resource type lives: a root URL per type ("zip://en/textures",
// "file://" + a folder), filled by the application at start-up on the main thread and only
// read afterwards, from the main and the loader thread.
class ResourcePathManager {
public:
    ResourcePathManager() = default;
    virtual ~ResourcePathManager() = default;

    // Sets the root of `type` unless it has one already: the first setting wins. True when set.
    bool set_root(const low_level_logic::NamedId& type, const std::wstring& root);

    // The URL of a resource: its type's root joined with its name, exactly one "/" between.
    // Raises the unreachable-point Exception when the type has no root.
    file_system::Url Path(const ResourceID& id) const;
    // The root of `type` without a trailing "/"; the same Exception when it has none.
    file_system::Url Path(const low_level_logic::NamedId& type) const;

private:
    const std::wstring& root(const low_level_logic::NamedId& type) const;

    std::map<low_level_logic::NamedId, std::wstring> m_roots;
};

}  // namespace orv::resource_manager
