#pragma once
#include "orv/resource_manager/BinaryInputArchive.h"
#include "orv/resource_manager/ResourceID.h"
#include "orv/resource_manager/XmlInputArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <cstdint>
#include <istream>
#include <ostream>

namespace orv::resource_manager {

// An input archive that also knows the device of the resource being loaded. Nested loaders
// recover it with `archive_device_index`; two threads load at once, so it cannot be a global.
template <class Archive>
class ResourceInputArchiveWrapper : public Archive {
public:
    ResourceInputArchiveWrapper(std::istream& in, uint8_t device_index, unsigned flags = 0)
        : Archive(in, flags), m_device_index(device_index) {}

    uint8_t device_index() const { return m_device_index; }

private:
    uint8_t m_device_index;
};

using XmlResourceInputArchive = ResourceInputArchiveWrapper<XmlInputArchive>;
using BinaryResourceInputArchive = ResourceInputArchiveWrapper<BinaryInputArchive>;

// The device index of the resource whose archive `archive` is, or k_no_device when the archive
// was not opened through a wrapper.
template <class Archive>
uint8_t archive_device_index(Archive& archive) {
    if (const auto* wrapper = dynamic_cast<const ResourceInputArchiveWrapper<Archive>*>(&archive))
        return wrapper->device_index();
    return k_no_device;
}

// Throws the archive library's stream error unless the rest of `document` is the closing root
// tag "</boost_serialization>", with white space around it.
void require_closing_root_tag(std::istream& document);

// Reads one XML archive from `in`, handing the open archive to `read(archive)`. Every XML
// loader goes through here. Item names are checked (XmlInputArchive). boost 1.74's destructor
// parses the closing root tag and throws from there, which ends the process: the tag is checked
// here instead, and the archive is left by an exception, during which the destructor skips its
// own parse.
template <class Read>
void read_xml_archive(std::istream& in, uint8_t device_index, Read&& read) {
    struct Finished {};
    try {
        XmlResourceInputArchive archive(in, device_index);
        read(archive);
        require_closing_root_tag(in);
        throw Finished{};
    } catch (const Finished&) {
    }
}

// The load and save of every resource stored as an XML archive: the object is the item "_this".
template <class Resource>
void load_xml_resource(std::istream& in, Resource& resource, uint8_t device_index) {
    read_xml_archive(in, device_index, [&](XmlResourceInputArchive& archive) {
        archive >> boost::serialization::make_nvp("_this", resource);
    });
}

template <class Resource>
void save_xml_resource(std::ostream& out, const Resource& resource) {
    boost::archive::xml_oarchive archive(out);
    archive << boost::serialization::make_nvp("_this", resource);
}

}  // namespace orv::resource_manager
