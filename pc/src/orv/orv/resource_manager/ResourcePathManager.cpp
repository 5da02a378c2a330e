#include "orv/resource_manager/ResourcePathManager.h"

#include "orv/low_level_logic/Exception.h"

#include "platform/kernel/Kernel.h"

namespace orv::resource_manager {

bool ResourcePathManager::set_root(const low_level_logic::NamedId& type, const std::wstring& root) {
    return m_roots.try_emplace(type, root).second;
}

file_system::Url ResourcePathManager::Path(const ResourceID& id) const {
    // Names are bytes, UTF-8 like the disk's names: decoded, a name that is not ASCII reaches the
    // same file on disk, and the same archive entry, since archives widen their names alike.
    return file_system::Url(file_system::join_path(root(id.type()), platform::kernel::wide_from_name(id.name())));
}

file_system::Url ResourcePathManager::Path(const low_level_logic::NamedId& type) const {
    std::wstring text = root(type);
    if (!text.empty() && text.back() == L'/')
        text.pop_back();
    return file_system::Url(text);
}

const std::wstring& ResourcePathManager::root(const low_level_logic::NamedId& type) const {
    const auto found = m_roots.find(type);
    if (found == m_roots.end())
        throw_unreachable("ResourcePathManager", __LINE__, "ResourcePathManager::Path");
    return found->second;
}

}  // namespace orv::resource_manager
