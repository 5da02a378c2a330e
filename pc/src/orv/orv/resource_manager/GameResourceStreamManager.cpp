/*
 * Each call first has the path table turn the id or type into a URL. The stream openers and the
 * time query then pass that URL on to the file-system manager, while the two URL queries return it
 * as it is. Nothing is cached between calls.
 */
#include "orv/resource_manager/GameResourceStreamManager.h"

#include "orv/file_system/FileSystemManager.h"
#include "orv/resource_manager/ResourcePathManager.h"

namespace orv::resource_manager {

std::shared_ptr<std::istream> GameResourceStreamManager::open_input_stream(const ResourceID& id) {
    return file_system::file_system_manager().open_input_stream(m_paths->Path(id));
}

std::shared_ptr<std::ostream> GameResourceStreamManager::open_output_stream(const ResourceID& id) {
    return file_system::file_system_manager().open_output_stream(m_paths->Path(id));
}

std::shared_ptr<std::wistream> GameResourceStreamManager::open_wide_input_stream(const ResourceID& id) {
    return file_system::file_system_manager().open_wide_input_stream(m_paths->Path(id));
}

std::shared_ptr<std::wostream> GameResourceStreamManager::open_wide_output_stream(const ResourceID& id) {
    return file_system::file_system_manager().open_wide_output_stream(m_paths->Path(id));
}

file_system::Url GameResourceStreamManager::resource_url(const ResourceID& id) {
    return m_paths->Path(id);
}

file_system::Url GameResourceStreamManager::type_root_url(const low_level_logic::NamedId& type) {
    return m_paths->Path(type);
}

// The path lookup runs first, so a type without a root raises here instead of returning false like
// a missing file.
bool GameResourceStreamManager::last_write_time(const ResourceID& id, int64_t& time) {
    return file_system::file_system_manager().last_write_time(m_paths->Path(id), time);
}

}  // namespace orv::resource_manager
