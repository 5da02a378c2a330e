#pragma once
#include "orv/resource_manager/BaseResource.h"
#include "orv/resource_manager/BaseResourceStreamManager.h"
#include "orv/resource_manager/ResourceID.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace orv::resource_manager {

// Size of a stream in bytes: its end position, with the read (or write) position put back.
// 0 when the stream cannot tell its position.
int32_t stream_size(std::istream& stream);
int32_t stream_size(std::ostream& stream);

// The URL of the resource whose creation last failed on this thread with a standard exception
// (which passes through unchanged, unlike an Exception); empty when none has since the last
// resource request. For reporting which file is damaged.
const std::string& failed_resource_file();

// What the player is told of the failure being handled (call it in a catch block, on the thread
// that met the failure): the data file it was met in when that is known ("<file> is damaged or
// missing: reinstall the game (...)"), otherwise the failure's own message.
std::string describe_current_failure();

// Creates and caches the resources of one or more types. Derived contexts say how a resource
// is built from its stream (`on_create_resource`); this class keeps the cache and the generic
// fetch, save, reload and release.
//
// The main thread and the loader thread fetch at the same time. The cache lock is held only
// around map operations, never while a resource is created, loaded or saved, and never while a
// stream is used: the main thread keeps drawing while the loader builds a large resource, and a
// context may fetch from itself while it loads. Resources dropped from the cache are released
// after the lock is let go, so a destructor may call back into the context.
class BaseResourceContext {
public:
    explicit BaseResourceContext(std::shared_ptr<BaseResourceStreamManager> stream_manager);
    virtual ~BaseResourceContext();

    BaseResourceContext(const BaseResourceContext&) = delete;
    BaseResourceContext& operator=(const BaseResourceContext&) = delete;

    // Builds the resource `id` names; empty when there is none. Called without the cache lock.
    virtual std::shared_ptr<BaseResource> on_create_resource(const ResourceID& id) = 0;
    // The cached resource, or a newly created one cached under `id` (whatever its own id
    // says). An empty result is not cached, so the next call tries again. An Exception from the
    // creation comes out as a file_system::DataFileError naming the resource's URL (the innermost
    // one, when resources name each other), its message unchanged.
    virtual std::shared_ptr<BaseResource> get_resource(const ResourceID& id);
    // Caches `resource` under its own id (even when nothing can be written) and writes it to
    // its output stream. True when it was written; false when no output stream could be opened.
    virtual bool save_resource(const std::shared_ptr<BaseResource>& resource);
    // Loads every cached resource again from its stream; resources without a stream keep
    // their present contents.
    virtual void reload_resources();
    // Drops every cache entry of `device_index`; the resources live on in their other holders.
    virtual void release_device_resources(uint8_t device_index);
    virtual bool is_loaded(const ResourceID& id);

    const std::shared_ptr<BaseResourceStreamManager>& stream_manager() const { return m_stream_manager; }

    // Puts `resource` into the cache slot of `id`, replacing any entry. For contexts that
    // override `save_resource` and store before they write.
    void cache_entry(const ResourceID& id, std::shared_ptr<BaseResource> resource);
    // Removes `id` from the cache; true when it was there.
    bool erase(const ResourceID& id);

protected:
    // The usual `on_create_resource`: opens the input stream of `id`, constructs
    // Resource(args...), gives it `id`, then `load_from_stream`. Empty when no stream opens.
    template <class Resource, class... Args>
    std::shared_ptr<Resource> create_from_stream(const ResourceID& id, Args&&... args);

    // Records the stream's size in the resource, then loads the resource from it.
    static void load_from_stream(BaseResource& resource, std::istream& stream);

private:
    // The URL of `id` as text, for a failure to name; the bare name when it has none.
    std::string file_of(const ResourceID& id) const;

    std::map<ResourceID, std::shared_ptr<BaseResource>> m_cache;
    std::mutex m_cache_lock;
    std::shared_ptr<BaseResourceStreamManager> m_stream_manager;
};

template <class Resource, class... Args>
std::shared_ptr<Resource> BaseResourceContext::create_from_stream(const ResourceID& id, Args&&... args) {
    const std::shared_ptr<std::istream> stream = m_stream_manager->open_input_stream(id);
    if (!stream)
        return nullptr;
    auto resource = std::make_shared<Resource>(std::forward<Args>(args)...);
    resource->set_id(id);
    load_from_stream(*resource, *stream);
    return resource;
}

}  // namespace orv::resource_manager
