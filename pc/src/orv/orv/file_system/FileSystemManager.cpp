/*
 * Routes file operations to the file system registered for a URL's scheme. A call looks up the
 * scheme, then passes on the path without it; an unregistered scheme yields an empty pointer or
 * false. Operations on two URLs look further: a replace needs the same scheme twice, while a copy
 * can run between different file systems.
 */
#include "orv/file_system/FileSystemManager.h"

#include "platform/kernel/Kernel.h"

namespace orv::file_system {

FileSystemManager::~FileSystemManager() = default;

void FileSystemManager::register_file_system(const std::wstring& scheme,
                                             std::shared_ptr<BaseFileSystem> file_system) {
    m_file_systems[scheme] = std::move(file_system);
}

std::shared_ptr<BaseFileSystem> FileSystemManager::find_file_system(const std::wstring& scheme) const {
    // `find` adds no entry for an unknown scheme, as `operator[]` would, so lookups leave the
    // table unchanged and can run on several threads.
    const auto found = m_file_systems.find(scheme);
    return found == m_file_systems.end() ? nullptr : found->second;
}

std::shared_ptr<std::istream> FileSystemManager::open_input_stream(const Url& url) const {
    const auto file_system = find_file_system(url.scheme());
    return file_system ? file_system->open_input_stream(url.path()) : nullptr;
}

std::shared_ptr<std::ostream> FileSystemManager::open_output_stream(const Url& url) const {
    const auto file_system = find_file_system(url.scheme());
    return file_system ? file_system->open_output_stream(url.path()) : nullptr;
}

std::shared_ptr<std::wistream> FileSystemManager::open_wide_input_stream(const Url& url) const {
    const auto file_system = find_file_system(url.scheme());
    return file_system ? file_system->open_wide_input_stream(url.path()) : nullptr;
}

std::shared_ptr<std::wostream> FileSystemManager::open_wide_output_stream(const Url& url) const {
    const auto file_system = find_file_system(url.scheme());
    return file_system ? file_system->open_wide_output_stream(url.path()) : nullptr;
}

std::shared_ptr<ReplacingFileStream> FileSystemManager::open_replacing_output_stream(const Url& target,
                                                                                    const Url& temporary,
                                                                                    std::string* error) const {
    const auto file_system = find_file_system(target.scheme());
    // The temporary file is later renamed over the target, which cannot work across two storages,
    // so different schemes are refused before anything is opened.
    if (!file_system || temporary.scheme() != target.scheme()) {
        if (error)
            *error = "no file system holds both " + platform::kernel::utf8_from_wide(target.text()) + " and " +
                     platform::kernel::utf8_from_wide(temporary.text());
        return nullptr;
    }
    return file_system->open_replacing_output_stream(target.path(), temporary.path(), error);
}

bool FileSystemManager::remove_file(const Url& url) const {
    const auto file_system = find_file_system(url.scheme());
    return file_system && file_system->remove_file(url.path());
}

bool FileSystemManager::last_write_time(const Url& url, int64_t& time) const {
    const auto file_system = find_file_system(url.scheme());
    return file_system && file_system->last_write_time(url.path(), time);
}

bool FileSystemManager::copy_file(const Url& from, const Url& to, bool overwrite) const {
    const auto source_system = find_file_system(from.scheme());
    const auto target_system = find_file_system(to.scheme());
    if (!source_system || !target_system)
        return false;
    // The pointers are compared, not the schemes, so two schemes that share one file system object
    // also use its own copy.
    if (source_system == target_system)
        return source_system->copy_file(from.path(), to.path(), overwrite);

    // The source is opened first, so a missing source does not create or empty the target.
    const auto source = source_system->open_input_stream(from.path());
    if (!source)
        return false;
    const auto target = target_system->open_output_stream(to.path());
    if (!target)
        return false;
    // An empty source makes operator<< set failbit on the target without writing anything;
    // that is still a complete copy, so copy by hand and judge each side on its own.
    char buffer[65536];
    // A short last read sets failbit but still delivers bytes, which `gcount` catches. A source of
    // 100000 bytes gives 65536, then 34464 with the stream failed, then 0, which ends the loop.
    while (source->read(buffer, sizeof buffer) || source->gcount() > 0) {
        target->write(buffer, source->gcount());
        if (!*target)
            return false;
    }
    // Failbit and eofbit are the normal end of the loop; badbit means that reading broke off, so
    // the copy is incomplete.
    if (source->bad())
        return false;
    // Bytes may still sit in the target's buffer, and a failure to write them shows up only after
    // the flush.
    target->flush();
    return target->good();
}

// The local static is built on the first call, and the language makes that safe when threads race
// for it.
FileSystemManager& file_system_manager() {
    static FileSystemManager manager;
    return manager;
}

}  // namespace orv::file_system
