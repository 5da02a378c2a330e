/*
 * Construction opens a group on the global manager and destruction ends the newest one, so scopes
 * must close in reverse order of opening.
 */
#include "orv/resource_manager/ResourceGroupScope.h"

namespace orv::resource_manager {

ResourceGroupScope::ResourceGroupScope(const std::string& name, GroupProgress progress) : m_name(name) {
    resource_context_manager().begin_group(name, std::move(progress));
}

ResourceGroupScope::~ResourceGroupScope() {
    resource_context_manager().end_group();
}

}  // namespace orv::resource_manager
