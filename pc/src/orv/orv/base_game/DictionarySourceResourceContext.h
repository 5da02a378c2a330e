#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

#include <memory>

namespace orv::base_game {

// Reads dictionary sources (rt_dictionary_source) into the process-wide dictionary. Nothing is
// cached and no resource object exists: every request parses the file again, and a missing file
// adds nothing.
class DictionarySourceResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // Always empty, after the file (when it opens) has been parsed into dictionary().
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(const resource_manager::ResourceID& id) override;
    // Bypasses the cache: creates every time.
    std::shared_ptr<resource_manager::BaseResource> get_resource(const resource_manager::ResourceID& id) override;
};

}  // namespace orv::base_game
