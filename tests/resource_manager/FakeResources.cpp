/*
 * Keeps resource files as strings in a map, so context tests need no disk, and supplies a resource
 * and context simple enough to observe. Reading hands out a stream over a copy of the stored
 * bytes; writing collects bytes and stores them once the stream is released. The map is guarded by
 * one mutex, while the flag and the counters are atomic and used outside it.
 */
#include "FakeResources.h"

#include <istream>
#include <iterator>
#include <sstream>

namespace orv::resource_manager::test {

ORV_TYPE_ID_DEFINE(TextResource)

void FakeStreamManager::set_file(const ResourceID& id, std::string bytes) {
    std::lock_guard lock(m_lock);
    m_files[key(id)] = std::move(bytes);
}

void FakeStreamManager::remove_file(const ResourceID& id) {
    std::lock_guard lock(m_lock);
    m_files.erase(key(id));
}

std::string FakeStreamManager::file(const ResourceID& id) {
    std::lock_guard lock(m_lock);
    // Throws std::out_of_range when the file is absent, so check has_file first if that is
    // possible.
    return m_files.at(key(id));
}

bool FakeStreamManager::has_file(const ResourceID& id) {
    std::lock_guard lock(m_lock);
    return m_files.contains(key(id));
}

std::shared_ptr<std::istream> FakeStreamManager::open_input_stream(const ResourceID& id) {
    // Counted before the lookup, so attempts on missing files count too.
    ++m_input_opens;
    std::lock_guard lock(m_lock);
    const auto found = m_files.find(key(id));
    if (found == m_files.end())
        return nullptr;
    return std::make_shared<std::istringstream>(found->second);
}

std::shared_ptr<std::ostream> FakeStreamManager::open_output_stream(const ResourceID& id) {
    if (!m_writable)
        return nullptr;
    // The file gets the written bytes when the stream is closed, as a real file would.
    return std::shared_ptr<std::ostringstream>(new std::ostringstream,
                                               [this, name = key(id)](std::ostringstream* out) {
                                                   {
                                                       // Runs when the last reference to the stream goes,
                                                       // so the manager must outlive its output streams.
                                                       std::lock_guard lock(m_lock);
                                                       m_files[name] = out->str();
                                                   }
                                                   delete out;
                                               });
}

file_system::Url FakeStreamManager::resource_url(const ResourceID& id) {
    const std::string path = key(id);
    return file_system::Url(L"fake://" + std::wstring(path.begin(), path.end()));
}

file_system::Url FakeStreamManager::type_root_url(const low_level_logic::NamedId& type) {
    return file_system::Url(L"fake://" + std::wstring(type.name().begin(), type.name().end()));
}

void TextResource::load(std::istream& in) {
    // Replaces the previous text, which lets a reload reuse the same object.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TextResource::save(std::ostream& out) const {
    out << text;
}

std::shared_ptr<BaseResource> TextResourceContext::on_create_resource(const ResourceID& id) {
    if (on_create)
        on_create(id);
    std::shared_ptr<TextResource> resource = create_from_stream<TextResource>(id);
    // A missing stream yields null and is not counted.
    if (resource)
        ++created;
    return resource;
}

}  // namespace orv::resource_manager::test
