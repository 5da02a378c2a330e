#pragma once
#include "orv/file_system/Url.h"
#include "orv/low_level_logic/NamedId.h"
#include "orv/resource_manager/ResourceID.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

namespace orv::resource_manager {

// Where the resource contexts get their streams: turns a ResourceID into a stream without the
// contexts ever seeing a file name. One instance is shared by every context and the manager,
// and is used from the main thread and the loader thread at once, so it keeps no state.
class BaseResourceStreamManager {
public:
    virtual ~BaseResourceStreamManager() = default;

    // Each opener gives an empty pointer when the file cannot be opened or created.
    virtual std::shared_ptr<std::istream> open_input_stream(const ResourceID& id) = 0;
    virtual std::shared_ptr<std::ostream> open_output_stream(const ResourceID& id) = 0;
    virtual std::shared_ptr<std::wistream> open_wide_input_stream(const ResourceID& id) = 0;
    virtual std::shared_ptr<std::wostream> open_wide_output_stream(const ResourceID& id) = 0;
    // Where the resource lives; raises the unreachable-point Exception when its type has no root.
    virtual file_system::Url resource_url(const ResourceID& id) = 0;
    virtual file_system::Url type_root_url(const low_level_logic::NamedId& type) = 0;
    // False when the file is missing; `time` is seconds since 1970-01-01 00:00 UTC.
    virtual bool last_write_time(const ResourceID& id, int64_t& time) = 0;
};

}  // namespace orv::resource_manager
