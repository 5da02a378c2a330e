#pragma once
#include "orv/low_level_logic/NamedId.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/BaseResource.h"

#include <boost/serialization/nvp.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace orv::resource_manager {

// The resource type of segment sizes, "rt_segment".
const low_level_logic::NamedId& rt_segment();

// How many stream bytes the resource group of the same name loads; the loading screens show
// a group's running total against it. Stored as an XML archive holding the one item "m_size".
class SegmentSizeResource : public BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    // The id is (rt_segment, name, device 0), whatever id the resource is fetched under.
    explicit SegmentSizeResource(const std::string& name);

    int32_t type_id() const override { return static_type_id(); }
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;

    int32_t size() const { return m_size; }
    void set_size(int32_t size) { m_size = size; }

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("m_size", m_size);
    }

private:
    int32_t m_size = 0;
};

// The segment size of the group `name`, fetched through the global resource context manager;
// empty when there is none (callers take a missing segment as size 0).
std::shared_ptr<SegmentSizeResource> get_segment_size(const std::string& name);

}  // namespace orv::resource_manager
