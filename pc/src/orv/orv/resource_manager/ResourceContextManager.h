#pragma once
#include "orv/low_level_logic/NamedId.h"
#include "orv/resource_manager/BaseResource.h"
#include "orv/resource_manager/ResourceID.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orv::resource_manager {

class BaseResourceContext;
class BaseResourceStreamManager;

// Called with a group's new running total (stream bytes) after each resource it records.
using GroupProgress = std::function<void(int32_t)>;

// One loading step of the game: the resources created while it was open, their stream bytes,
// and who wants to hear about the running total.
struct ResourceGroup {
    std::string name;
    int32_t total = 0;
    std::vector<ResourceID> ids;  // in creation order, as they were asked for
    GroupProgress progress;       // may be empty
};

// The one place the system asks for resources: finds the context of a ResourceID's type and
// lets it fetch or create the resource. Also keeps the resource groups: every resource newly
// created while groups are open is recorded in each of them, so a step's resources can later
// be dropped from the caches by the step's name.
//
// One lock guards the contexts table and both group lists. It is never held while a context
// creates a resource or while a progress function runs, so a loading resource may fetch the
// resources it refers to, and a progress function may call back into the manager.
class ResourceContextManager {
public:
    explicit ResourceContextManager(std::shared_ptr<BaseResourceStreamManager> stream_manager);
    virtual ~ResourceContextManager();

    ResourceContextManager(const ResourceContextManager&) = delete;
    ResourceContextManager& operator=(const ResourceContextManager&) = delete;

    // Makes `context` serve `type`, replacing any context the type had. One context may serve
    // several types.
    void register_context(const low_level_logic::NamedId& type, std::shared_ptr<BaseResourceContext> context);
    // The context of `id`'s type; empty when the type has none.
    std::shared_ptr<BaseResourceContext> find_context(const ResourceID& id);

    // The resource `id` names, fetched through its type's context; empty when the type has no
    // context or the context yields nothing. A resource that was not cached before counts in
    // every open group, oldest first. Failures of the context pass out; nothing is recorded.
    std::shared_ptr<BaseResource> get_resource(const ResourceID& id);

    // `get_resource` as the derived type; empty when absent or of another class.
    template <class Resource>
    std::shared_ptr<Resource> get_resource_as(const ResourceID& id) {
        return std::dynamic_pointer_cast<Resource>(get_resource(id));
    }

    // The path part (after "://") of the resource's URL, through the stream manager of its
    // type's context, for system calls that need a file path; empty when the type has no context.
    std::wstring local_path(const ResourceID& id);

    // Opens a group on top of the open ones.
    void begin_group(const std::string& name, GroupProgress progress = {});
    // Closes the newest open group and returns its total. Without an open group it does
    // nothing and returns 0.
    int32_t end_group();
    // Drops from the caches every resource recorded by a closed group of that name. Objects
    // held elsewhere live on; the group records stay, so unloading again is harmless.
    void unload_group(const std::string& name);

    const std::shared_ptr<BaseResourceStreamManager>& stream_manager() const { return m_stream_manager; }
    // Copies of the group lists, for the loading code's checks and for tests.
    std::vector<ResourceGroup> open_groups();
    std::vector<ResourceGroup> closed_groups();

private:
    std::shared_ptr<BaseResourceContext> find_context_locked(const low_level_logic::NamedId& type) const;

    // Declared in the reverse of the release order: closed groups go first, the stream
    // manager last.
    std::shared_ptr<BaseResourceStreamManager> m_stream_manager;
    std::map<low_level_logic::NamedId, std::shared_ptr<BaseResourceContext>> m_contexts;
    std::vector<ResourceGroup> m_open_groups;    // a stack: the newest is last
    std::vector<ResourceGroup> m_closed_groups;  // in the order of ending; never shrinks
    std::mutex m_lock;
};

// The process-wide manager that the application creates at start-up. Raises the
// unreachable-point Exception when none has been set.
ResourceContextManager& resource_context_manager();
// The process-wide manager, or null while none is set.
ResourceContextManager* resource_context_manager_if_set();
// Sets (or, with an empty pointer, clears) the process-wide manager.
void set_resource_context_manager(std::shared_ptr<ResourceContextManager> manager);

}  // namespace orv::resource_manager
