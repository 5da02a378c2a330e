#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

namespace orv::resource_manager {

// A context that never yields a resource. Registered for types whose files are reached by
// path rather than fetched (cursors), so a fetch by type gives nothing and touches no stream.
class DummyResourceContext : public BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;
    ~DummyResourceContext() override;

    std::shared_ptr<BaseResource> on_create_resource(const ResourceID& id) override;
};

}  // namespace orv::resource_manager
