#include "orv/resource_manager/SegmentSizeResourceContext.h"

#include "orv/resource_manager/SegmentSizeResource.h"

namespace orv::resource_manager {

SegmentSizeResourceContext::~SegmentSizeResourceContext() = default;

std::shared_ptr<BaseResource> SegmentSizeResourceContext::on_create_resource(const ResourceID& id) {
    const std::shared_ptr<std::istream> stream = stream_manager()->open_input_stream(id);
    if (!stream)
        return nullptr;
    // No set_id: a segment size always names itself (rt_segment, name, device 0).
    auto resource = std::make_shared<SegmentSizeResource>(id.name());
    load_from_stream(*resource, *stream);
    return resource;
}

}  // namespace orv::resource_manager
