/*
 * Checks a resource id as a value: its defaults, its order and its XML form, which leaves out the
 * device index. Because the index isn't stored, loading has to take it from elsewhere. An id
 * loaded on its own keeps the index it already had, while an id nested in a resource gets that of
 * the resource, handed down through the archive.
 */
#include "orv/resource_manager/BaseResource.h"
#include "orv/resource_manager/ResourceID.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

#include "support/ArchiveTestSupport.h"

#include <boost/serialization/base_object.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace orv::resource_manager {
namespace {

using low_level_logic::NamedId;

TEST(ResourceIDTest, DefaultHasNoDeviceAndEmptyNameAndType) {
    const ResourceID id;
    EXPECT_EQ(id.device_index(), 255);
    EXPECT_TRUE(id.name().empty());
    EXPECT_EQ(id.type().id(), 0);
}

TEST(ResourceIDTest, OrdersByDeviceThenTypeNameThenName) {
    // In the first two rows the later keys point the other way, so only the right precedence
    // passes: device 0 comes before 1 although "rt_texture" and "b" sort after "rt_effect" and
    // "a".
    const struct {
        ResourceID smaller, larger;
    } cases[] = {
        {{"rt_texture", "b", 0}, {"rt_effect", "a", 1}},
        {{"rt_effect", "z", 0}, {"rt_texture", "a", 0}},
        {{"rt_texture", "a", 0}, {"rt_texture", "b", 0}},
        {{"rt_texture", "z", 254}, {"rt_effect", "a", 255}},
        {{"rt_texture", "ab", 0}, {"rt_texture", "abc", 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smaller.name() + " < " + c.larger.name());
        EXPECT_TRUE(c.smaller < c.larger);
        EXPECT_FALSE(c.larger < c.smaller);
    }
    const ResourceID a("rt_texture", "x", 2);
    // An id must not be less than itself, or ordered containers would break.
    EXPECT_FALSE(a < a);
}

TEST(ResourceIDTest, LoadKeepsTheDeviceIndexAndWritesNameThenType) {
    const std::string xml = test::save_xml(ResourceID("rt_texture", "map.png", 7), "texture_id");
    EXPECT_EQ(
        test::xml_element_paths(xml),
        (std::vector<std::string>{
            "boost_serialization", "boost_serialization/texture_id", "boost_serialization/texture_id/m_name",
            "boost_serialization/texture_id/m_type", "boost_serialization/texture_id/m_type/m_name"}));
    // Saved with device 7, loaded into an id with device 3: the 3 must survive.
    ResourceID loaded(3);
    test::load_xml(xml, loaded, "texture_id");
    EXPECT_EQ(loaded.device_index(), 3);
    EXPECT_EQ(loaded.name(), "map.png");
    EXPECT_EQ(loaded.type(), NamedId("rt_texture"));
}

// A resource that stores its base and a nested id, the pattern of effects and materials.
class NestingResource : public BaseResource {
public:
    int32_t type_id() const override { return 0; }
    // The archive is given this resource's own device index, so set_id has to come before load.
    void load(std::istream& in) override { load_xml_resource(in, *this, m_resource_id.device_index()); }
    void save(std::ostream& out) const override { save_xml_resource(out, *this); }

    ResourceID nested;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("Base",
                                                boost::serialization::base_object<BaseResource>(*this));
        // Reading an id leaves its device alone, so the archive's device must be put in before the
        // id is read. Saving skips this step and writes `nested` as it is.
        if constexpr (Archive::is_loading::value)
            nested = ResourceID(archive_device_index(archive));
        archive& boost::serialization::make_nvp("texture_id", nested);
    }
};

TEST(ResourceIDTest, NestedIdsTakeTheDeviceOfTheResourceBeingLoaded) {
    NestingResource original;
    original.nested = ResourceID("rt_texture", "inner.png", 0);
    std::stringstream stream;
    original.save(stream);
    // Element 0 is the document's root; the resource follows as `_this`, with its base written
    // first.
    EXPECT_EQ(test::xml_element_paths(stream.str())[1], "boost_serialization/_this");
    EXPECT_EQ(test::xml_element_paths(stream.str())[2], "boost_serialization/_this/Base");

    NestingResource loaded;
    EXPECT_EQ(loaded.stream_size(), 0);
    loaded.set_id(ResourceID("rt_material", "outer.rm", 4));
    loaded.load(stream);
    // The nested id was saved from device 0 and must now have the 4 of the outer resource.
    EXPECT_EQ(loaded.nested.device_index(), 4);
    EXPECT_EQ(loaded.nested.name(), "inner.png");
}

}  // namespace
}  // namespace orv::resource_manager
