#pragma once
#include "orv/resource_manager/ResourceID.h"

#include <cstdint>
#include <iosfwd>

namespace orv::resource_manager {

// The base of every loadable resource. Contexts create resources, call `set_id` at once, and
// record the stream size; resources are always held through shared pointers.
class BaseResource {
public:
    BaseResource() = default;
    virtual ~BaseResource() = default;

    virtual int32_t type_id() const = 0;
    // Reads the resource from `in`; the base reads nothing.
    virtual void load(std::istream& in) {}
    // Writes the resource to `out`; the base writes nothing.
    virtual void save(std::ostream& out) const {}

    void set_id(const ResourceID& id) { m_resource_id = id; }
    const ResourceID& resource_id() const { return m_resource_id; }

    int32_t stream_size() const { return m_stream_size; }
    void set_stream_size(int32_t size) { m_stream_size = size; }

    // The archive form has no items: a derived class storing its "Base" writes an empty element.
    template <class Archive>
    void serialize(Archive&, unsigned) {}

protected:
    ResourceID m_resource_id;
    int32_t m_stream_size = 0;
};

}  // namespace orv::resource_manager
