#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

namespace orv::resource_manager {

// Builds the segment-size resources of type rt_segment from their XML files.
class SegmentSizeResourceContext : public BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;
    ~SegmentSizeResourceContext() override;

    // Empty when the group has no segment file.
    std::shared_ptr<BaseResource> on_create_resource(const ResourceID& id) override;
};

}  // namespace orv::resource_manager
