#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace orv::demo_data {

// Everything the generator writes into "<folder>", the program's folder: the entries of each
// ".bzs" archive and the loose files under "data/", and the files beside the program itself.
// Content areas add to it; `write` puts it on disk.
class DataSet {
public:
    // Entry `path` (forward slashes, e.g. "effects/ui_textured_2d.fx") of the archive
    // "data/<archive>.bzs"; `archive` is made of word characters. A later add replaces the bytes.
    void add_archive_file(const std::string& archive, const std::string& path, std::string bytes);
    // A file under "data/" outside the archives ("animations/...", "fonts/...").
    void add_loose_file(const std::string& path, std::string bytes);
    // A file beside the program ("config.dat", "screenbranding/...").
    void add_program_file(const std::string& path, std::string bytes);
    // The archive is written with its ".cache" index beside it.
    void index_archive(const std::string& archive);
    // The segment size of the resource group `group`: "en/segments/<group>" in the archive "en".
    void add_segment_size(const std::string& group, int32_t bytes);

    // The bytes of an entry added so far; empty when there is none.
    std::string archive_file(const std::string& archive, const std::string& path) const;

    // Writes "<folder>/data/" (created when missing) and the program's files, each file replaced
    // safely, and removes the archives and indexes of earlier runs that this set no longer has.
    // False when anything could not be written.
    bool write(const std::string& folder) const;

    // The file of a resource as the engine itself saves it.
    template <class Resource>
    static std::string saved(const Resource& resource) {
        std::ostringstream out;
        resource.save(out);
        return out.str();
    }

private:
    std::map<std::string, std::map<std::string, std::string>> m_archives;  // archive -> path -> bytes
    std::map<std::string, std::string> m_loose_files;
    std::map<std::string, std::string> m_program_files;
    std::set<std::string> m_indexed;
};

}  // namespace orv::demo_data
