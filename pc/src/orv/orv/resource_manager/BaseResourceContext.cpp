#include "orv/resource_manager/BaseResourceContext.h"

#include "orv/file_system/DataFileError.h"
#include "orv/file_system/ReplacingFileStream.h"
#include "orv/low_level_logic/Exception.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>

#include <istream>
#include <limits>
#include <ostream>
#include <vector>

namespace orv::resource_manager {
namespace {

// The end position of a stream, its position put back; `tell` and `seek` act on the read or
// the write position.
template <class Tell, class Seek>
int32_t measure(std::ios& stream, Tell tell, Seek seek) {
    const std::streampos position = tell();
    if (position == std::streampos(-1)) {
        stream.clear();
        return 0;
    }
    seek(0, std::ios::end);
    const std::streamoff end = tell();
    stream.clear();
    seek(position, std::ios::beg);
    if (end <= 0)
        return 0;
    return end > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : static_cast<int32_t>(end);
}

// The ids this thread is creating, outermost first, in every context. A file that names itself,
// directly or through the files it names (a material naming itself as its effect), would
// otherwise be created again inside its own creation until the stack runs out.
thread_local std::vector<ResourceID> t_creating;

// The file of the innermost resource whose creation failed with a standard exception (the
// serialization library's), since the last outermost creation began on this thread.
thread_local std::string t_failed_file;

// Marks `id` as being created on this thread for the mark's lifetime; raises Exception when it
// already is.
class CreationMark {
public:
    explicit CreationMark(const ResourceID& id) {
        const auto same = [&](const ResourceID& other) { return !(other < id) && !(id < other); };
        if (std::any_of(t_creating.begin(), t_creating.end(), same))
            throw Exception(
                MessageFormat("resource {0} of type {1} names itself, directly or through the "
                              "resources it names",
                              id.name(), id.type().name()));
        t_creating.push_back(id);
    }
    ~CreationMark() { t_creating.pop_back(); }

    CreationMark(const CreationMark&) = delete;
    CreationMark& operator=(const CreationMark&) = delete;
};

}  // namespace

int32_t stream_size(std::istream& stream) {
    return measure(
        stream, [&] { return stream.tellg(); },
        [&](std::streamoff to, std::ios::seekdir from) { stream.seekg(to, from); });
}

int32_t stream_size(std::ostream& stream) {
    return measure(
        stream, [&] { return stream.tellp(); },
        [&](std::streamoff to, std::ios::seekdir from) { stream.seekp(to, from); });
}

const std::string& failed_resource_file() {
    return t_failed_file;
}

std::string describe_current_failure() {
    try {
        throw;
    } catch (const file_system::DataFileError& failure) {
        return file_system::describe_for_player(failure);
    } catch (const Exception& failure) {
        return failure.what();
    } catch (const std::exception& failure) {
        if (t_failed_file.empty())
            return failure.what();
        return file_system::describe_for_player(file_system::DataFileError(t_failed_file, MessageFormat(failure.what())));
    } catch (...) {
        return "an unknown failure";
    }
}

std::string BaseResourceContext::file_of(const ResourceID& id) const {
    try {
        return platform::kernel::utf8_from_wide(m_stream_manager->resource_url(id).text());
    } catch (const Exception&) {
        return id.name();  // a type without a root: the name is all there is
    }
}

BaseResourceContext::BaseResourceContext(std::shared_ptr<BaseResourceStreamManager> stream_manager)
    : m_stream_manager(std::move(stream_manager)) {}

BaseResourceContext::~BaseResourceContext() = default;

std::shared_ptr<BaseResource> BaseResourceContext::get_resource(const ResourceID& id) {
    {
        std::lock_guard lock(m_cache_lock);
        if (const auto found = m_cache.find(id); found != m_cache.end())
            return found->second;
    }
    std::shared_ptr<BaseResource> resource;
    if (t_creating.empty())
        t_failed_file.clear();
    try {
        const CreationMark mark(id);
        resource = on_create_resource(id);
    } catch (const file_system::DataFileError&) {
        throw;  // already names the innermost file, the one that is damaged
    } catch (const Exception& failure) {
        throw file_system::DataFileError(file_of(id), failure.format());
    } catch (const std::exception&) {
        // Passed on as it is (callers tell a damaged profile by its standard type); the file is
        // noted for whoever reports it.
        if (t_failed_file.empty())
            t_failed_file = file_of(id);
        throw;
    }
    if (resource)
        cache_entry(id, resource);
    return resource;
}

bool BaseResourceContext::save_resource(const std::shared_ptr<BaseResource>& resource) {
    if (!resource)
        return false;
    cache_entry(resource->resource_id(), resource);
    const std::shared_ptr<std::ostream> stream =
        m_stream_manager->open_output_stream(resource->resource_id());
    if (!stream)
        return false;
    resource->save(*stream);
    resource->set_stream_size(stream_size(*stream));
    // A replacing stream reaches its file only here, so its failures are reported too.
    return file_system::finish_output_stream(*stream);
}

void BaseResourceContext::reload_resources() {
    std::vector<std::pair<ResourceID, std::shared_ptr<BaseResource>>> entries;
    {
        std::lock_guard lock(m_cache_lock);
        entries.assign(m_cache.begin(), m_cache.end());
    }
    for (const auto& [id, resource] : entries) {
        if (!resource)
            continue;
        if (const std::shared_ptr<std::istream> stream = m_stream_manager->open_input_stream(id))
            load_from_stream(*resource, *stream);
    }
}

void BaseResourceContext::release_device_resources(uint8_t device_index) {
    std::vector<std::shared_ptr<BaseResource>> released;
    std::lock_guard lock(m_cache_lock);
    for (auto entry = m_cache.begin(); entry != m_cache.end();) {
        if (entry->first.device_index() == device_index) {
            released.push_back(std::move(entry->second));
            entry = m_cache.erase(entry);
        } else {
            ++entry;
        }
    }
    // `released` is destroyed after `lock` (declared first), outside the cache lock.
}

bool BaseResourceContext::is_loaded(const ResourceID& id) {
    std::lock_guard lock(m_cache_lock);
    return m_cache.contains(id);
}

void BaseResourceContext::cache_entry(const ResourceID& id, std::shared_ptr<BaseResource> resource) {
    std::lock_guard lock(m_cache_lock);
    // The replaced resource, if any, now sits in `resource` and is released after the lock.
    std::swap(m_cache[id], resource);
}

bool BaseResourceContext::erase(const ResourceID& id) {
    std::shared_ptr<BaseResource> released;
    std::lock_guard lock(m_cache_lock);
    const auto found = m_cache.find(id);
    if (found == m_cache.end())
        return false;
    released = std::move(found->second);
    m_cache.erase(found);
    return true;
}

void BaseResourceContext::load_from_stream(BaseResource& resource, std::istream& stream) {
    resource.set_stream_size(stream_size(stream));
    resource.load(stream);
}

}  // namespace orv::resource_manager
