#pragma once
#include "orv/resource_manager/BaseResourceStreamManager.h"

namespace orv::resource_manager {

class ResourcePathManager;

// The stream manager of the game: turns an id into a URL through the path table and opens it
// through the process-wide file-system manager. Missing files come back as empty pointers or
// false, exactly as the file-system manager reports them.
class GameResourceStreamManager : public BaseResourceStreamManager {
public:
    // `paths` is not owned: the application's path table outlives every stream manager.
    explicit GameResourceStreamManager(const ResourcePathManager* paths) : m_paths(paths) {}

    std::shared_ptr<std::istream> open_input_stream(const ResourceID& id) override;
    std::shared_ptr<std::ostream> open_output_stream(const ResourceID& id) override;
    std::shared_ptr<std::wistream> open_wide_input_stream(const ResourceID& id) override;
    std::shared_ptr<std::wostream> open_wide_output_stream(const ResourceID& id) override;
    file_system::Url resource_url(const ResourceID& id) override;
    file_system::Url type_root_url(const low_level_logic::NamedId& type) override;
    bool last_write_time(const ResourceID& id, int64_t& time) override;

private:
    const ResourcePathManager* m_paths;
};

}  // namespace orv::resource_manager
