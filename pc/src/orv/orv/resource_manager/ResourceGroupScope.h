#pragma once
#include "orv/resource_manager/ResourceContextManager.h"

#include <string>

namespace orv::resource_manager {

// Opens a resource group on the global manager for the lifetime of the scope: everything
// fetched meanwhile that was not cached yet belongs to the group named here.
class ResourceGroupScope {
public:
    explicit ResourceGroupScope(const std::string& name, GroupProgress progress = {});
    // Ends the newest open group; its total is dropped.
    ~ResourceGroupScope();

    ResourceGroupScope(const ResourceGroupScope&) = delete;
    ResourceGroupScope& operator=(const ResourceGroupScope&) = delete;

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

}  // namespace orv::resource_manager
