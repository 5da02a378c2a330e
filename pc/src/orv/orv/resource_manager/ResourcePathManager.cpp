#include "orv/resource_manager/ResourcePathManager.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::resource_manager {

bool ResourcePathManager::set_root(const low_level_logic::NamedId& type, const std::wstring& root) {
    return m_roots.try_emplace(type, root).second;
}

file_system::Url ResourcePathManager::Path(const ResourceID& id) const {
    // Names are bytes; each becomes the wide character of the same value.
    std::wstring name;
    name.reserve(id.name().size());
    for (const char byte : id.name())
        name += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return file_system::Url(file_system::join_path(root(id.type()), name));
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
