#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/BaseResourceStreamManager.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace orv::resource_manager::test {

// Streams from memory. Files are keyed by "<type>/<name>", like a path, so every device sees
// the same file. Safe to use from several threads.
class FakeStreamManager : public BaseResourceStreamManager {
public:
    void set_file(const ResourceID& id, std::string bytes);
    void remove_file(const ResourceID& id);
    std::string file(const ResourceID& id);
    bool has_file(const ResourceID& id);
    // Without it, output streams cannot be opened.
    void set_writable(bool writable) { m_writable = writable; }
    int input_opens() const { return m_input_opens; }

    std::shared_ptr<std::istream> open_input_stream(const ResourceID& id) override;
    std::shared_ptr<std::ostream> open_output_stream(const ResourceID& id) override;
    std::shared_ptr<std::wistream> open_wide_input_stream(const ResourceID& id) override { return nullptr; }
    std::shared_ptr<std::wostream> open_wide_output_stream(const ResourceID& id) override { return nullptr; }
    // "fake://<type>/<name>"; types need no root here.
    file_system::Url resource_url(const ResourceID& id) override;
    file_system::Url type_root_url(const low_level_logic::NamedId& type) override;
    bool last_write_time(const ResourceID& id, int64_t& time) override { return false; }

private:
    static std::string key(const ResourceID& id) { return id.type().name() + "/" + id.name(); }

    std::mutex m_lock;
    std::map<std::string, std::string> m_files;
    std::atomic<bool> m_writable = false;
    std::atomic<int> m_input_opens = 0;
};

// A resource whose contents are its stream's bytes.
class TextResource : public BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override { return static_type_id(); }
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;

    std::string text;
};

// Creates TextResources the usual way, counting creations. `on_create`, when set, runs before
// the stream is opened, so a test can fetch other resources from inside a create, or fail it.
class TextResourceContext : public BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    std::shared_ptr<BaseResource> on_create_resource(const ResourceID& id) override;

    std::atomic<int> created = 0;
    std::function<void(const ResourceID&)> on_create;
};

}  // namespace orv::resource_manager::test
