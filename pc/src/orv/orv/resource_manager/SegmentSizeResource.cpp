/*
 * Ties segment sizes to the shared XML load and save helpers, and fetches them by group name
 * through the global manager, under the same device 0 id that the constructor sets.
 */
#include "orv/resource_manager/SegmentSizeResource.h"

#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

namespace orv::resource_manager {

ORV_TYPE_ID_DEFINE(SegmentSizeResource)

const low_level_logic::NamedId& rt_segment() {
    static const low_level_logic::NamedId type("rt_segment");
    return type;
}

SegmentSizeResource::SegmentSizeResource(const std::string& name) {
    set_id(ResourceID(rt_segment(), name, 0));
}

void SegmentSizeResource::load(std::istream& in) {
    // Passes on the device of the id, which the archive wrapper offers to nested loaders.
    load_xml_resource(in, *this, m_resource_id.device_index());
}

void SegmentSizeResource::save(std::ostream& out) const {
    save_xml_resource(out, *this);
}

std::shared_ptr<SegmentSizeResource> get_segment_size(const std::string& name) {
    // The cast turns both a null result and a resource of another class into an empty pointer.
    return std::dynamic_pointer_cast<SegmentSizeResource>(
        resource_context_manager().get_resource(ResourceID(rt_segment(), name, 0)));
}

}  // namespace orv::resource_manager
