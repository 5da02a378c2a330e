/*
 * Routes each resource request to the context registered for the id's type and keeps account of
 * what gets loaded meanwhile. A fetch looks up the context under the lock, creates the resource
 * without it, then takes it again to add the bytes and id to the open groups. Ending a group moves
 * it to the closed list, which is where unloading by name looks. The process-wide instance lives
 * in a function-local static and must be set before it is asked for by reference.
 */
#include "orv/resource_manager/ResourceContextManager.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/BaseResourceStreamManager.h"

#include <utility>

namespace orv::resource_manager {
namespace {

std::shared_ptr<ResourceContextManager>& global_manager() {
    static std::shared_ptr<ResourceContextManager> manager;
    return manager;
}

}  // namespace

ResourceContextManager::ResourceContextManager(std::shared_ptr<BaseResourceStreamManager> stream_manager)
    : m_stream_manager(std::move(stream_manager)) {}

ResourceContextManager::~ResourceContextManager() = default;

void ResourceContextManager::register_context(const low_level_logic::NamedId& type,
                                              std::shared_ptr<BaseResourceContext> context) {
    std::lock_guard lock(m_lock);
    // The replaced context, if any, is released after the lock.
    std::swap(m_contexts[type], context);
}

std::shared_ptr<BaseResourceContext> ResourceContextManager::find_context(const ResourceID& id) {
    std::lock_guard lock(m_lock);
    return find_context_locked(id.type());
}

// The caller must hold m_lock, which is not recursive, so code already under it calls this instead
// of find_context. The returned shared pointer keeps the context alive after the lock is released,
// even if another one is registered for the type.
std::shared_ptr<BaseResourceContext> ResourceContextManager::find_context_locked(
    const low_level_logic::NamedId& type) const {
    const auto found = m_contexts.find(type);
    return found == m_contexts.end() ? nullptr : found->second;
}

std::shared_ptr<BaseResource> ResourceContextManager::get_resource(const ResourceID& id) {
    std::shared_ptr<BaseResourceContext> context;
    bool was_loaded = false;
    {
        std::lock_guard lock(m_lock);
        context = find_context_locked(id.type());
        if (!context)
            return nullptr;
        // Asked before the fetch, because afterwards a new resource would look the same as a
        // cached one.
        was_loaded = context->is_loaded(id);
    }

    // The context may take long, and may come back here for the resources this one refers to.
    std::shared_ptr<BaseResource> resource = context->get_resource(id);
    if (was_loaded || !resource)
        return resource;

    // Callbacks and totals are copied out, since a progress function may open or end groups and so
    // change m_open_groups.
    std::vector<std::pair<GroupProgress, int32_t>> reports;
    {
        std::lock_guard lock(m_lock);
        for (ResourceGroup& group : m_open_groups) {
            // A resource fetched while another loads is recorded first. If A has 100 stream bytes
            // and fetches B with 40, the group reports 40, then 140.
            group.total += resource->stream_size();
            group.ids.push_back(id);
            if (group.progress)
                reports.emplace_back(group.progress, group.total);
        }
    }
    // Outside the lock: a progress function updates a loading screen and may fetch resources.
    for (const auto& [progress, total] : reports)
        progress(total);
    return resource;
}

std::wstring ResourceContextManager::local_path(const ResourceID& id) {
    const std::shared_ptr<BaseResourceContext> context = find_context(id);
    if (!context)
        return {};
    return context->stream_manager()->resource_url(id).path();
}

void ResourceContextManager::begin_group(const std::string& name, GroupProgress progress) {
    std::lock_guard lock(m_lock);
    m_open_groups.push_back(ResourceGroup{name, 0, {}, std::move(progress)});
}

int32_t ResourceContextManager::end_group() {
    std::lock_guard lock(m_lock);
    if (m_open_groups.empty())
        return 0;
    m_closed_groups.push_back(std::move(m_open_groups.back()));
    m_open_groups.pop_back();
    return m_closed_groups.back().total;
}

void ResourceContextManager::unload_group(const std::string& name) {
    std::lock_guard lock(m_lock);
    // There is no early exit, so every closed group of this name is unloaded; open ones are not
    // searched. A resource that nested groups share is dropped with whichever is unloaded first.
    for (const ResourceGroup& group : m_closed_groups) {
        if (group.name != name)
            continue;
        for (const ResourceID& id : group.ids) {
            if (const std::shared_ptr<BaseResourceContext> context = find_context_locked(id.type()))
                context->erase(id);
        }
    }
}

std::vector<ResourceGroup> ResourceContextManager::open_groups() {
    std::lock_guard lock(m_lock);
    return m_open_groups;
}

std::vector<ResourceGroup> ResourceContextManager::closed_groups() {
    std::lock_guard lock(m_lock);
    return m_closed_groups;
}

// The reference does not keep the manager alive, so don't hold it across a call that replaces or
// clears the manager.
ResourceContextManager& resource_context_manager() {
    const std::shared_ptr<ResourceContextManager>& manager = global_manager();
    if (!manager)
        ORV_UNREACHABLE("resource_context_manager");
    return *manager;
}

ResourceContextManager* resource_context_manager_if_set() {
    return global_manager().get();
}

// No lock guards this pointer, so set it only while no other thread is reading it.
void set_resource_context_manager(std::shared_ptr<ResourceContextManager> manager) {
    global_manager() = std::move(manager);
}

}  // namespace orv::resource_manager
