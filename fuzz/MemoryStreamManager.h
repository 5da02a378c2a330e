/*
 * Serves resource streams out of a map, so code that works through the stream manager interface
 * can run without a disk. The caller puts the bytes into the public map first; an open then looks
 * them up by the id's type name and name. Wide and output opens give null, and no write time is
 * ever reported.
 */
#pragma once
// Resource files held in memory by (type name, file name), for fuzz targets that load resources
// through the resource contexts. Read only: nothing can be written.
#include "orv/resource_manager/BaseResourceStreamManager.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace orv::fuzz {

class MemoryStreamManager : public resource_manager::BaseResourceStreamManager {
public:
    std::shared_ptr<std::istream> open_input_stream(const resource_manager::ResourceID& id) override {
        const auto found = files.find({id.type().name(), id.name()});
        // Each open gets its own copy of the bytes, so it starts at the beginning and stays valid
        // if the map changes later.
        return found == files.end() ? nullptr : std::make_shared<std::istringstream>(found->second);
    }
    std::shared_ptr<std::ostream> open_output_stream(const resource_manager::ResourceID&) override { return nullptr; }
    std::shared_ptr<std::wistream> open_wide_input_stream(const resource_manager::ResourceID&) override {
        return nullptr;
    }
    std::shared_ptr<std::wostream> open_wide_output_stream(const resource_manager::ResourceID&) override {
        return nullptr;
    }
    file_system::Url resource_url(const resource_manager::ResourceID& id) override {
        return file_system::Url(L"memory://" + std::wstring(id.name().begin(), id.name().end()));
    }
    file_system::Url type_root_url(const low_level_logic::NamedId&) override { return file_system::Url(L"memory://"); }
    bool last_write_time(const resource_manager::ResourceID&, int64_t&) override { return false; }

    std::map<std::pair<std::string, std::string>, std::string> files;
};

}  // namespace orv::fuzz
