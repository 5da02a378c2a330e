/*
 * Pins down how a resource context caches what it creates from streams, using in-memory files and
 * text resources in place of real ones. A get either answers from the cache or opens a stream,
 * creates the resource and stores it under the requested id; the tests tell these apart by
 * comparing pointers and by counting creations and stream opens. Saving, reloading, erasing and
 * releasing a device are then checked by their effect on later gets. The segment size tests run a
 * concrete context through the global context manager, which must be set before the free lookup
 * function is used.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/DummyResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/SegmentSizeResource.h"
#include "orv/resource_manager/SegmentSizeResourceContext.h"

#include "support/ArchiveTestSupport.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <sstream>

#include "FakeResources.h"

namespace orv::resource_manager {
namespace {

using test::FakeStreamManager;
using test::TextResource;
using test::TextResourceContext;

// Gives null for an empty pointer as well as for a resource of another type, so a null check on
// the result covers both.
std::shared_ptr<TextResource> as_text(const std::shared_ptr<BaseResource>& resource) {
    return std::dynamic_pointer_cast<TextResource>(resource);
}

// The stream manager is declared before the context because members are initialised in that order
// and the context is built from it. Each test gets a fresh fixture, so the cache, the files and
// the counters start empty.
class BaseResourceContextTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeStreamManager> streams = std::make_shared<FakeStreamManager>();
    TextResourceContext context{streams};
    const ResourceID map{"rt_texture", "map.png", 0};
};

TEST_F(BaseResourceContextTest, MissingStreamGivesNothingAndIsTriedAgainLater) {
    EXPECT_EQ(context.get_resource(map), nullptr);
    EXPECT_FALSE(context.is_loaded(map));

    // The earlier miss must not have been remembered: now that the file exists, the same id has to
    // load.
    streams->set_file(map, "pixels");
    const auto resource = as_text(context.get_resource(map));
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->text, "pixels");
    EXPECT_TRUE(context.is_loaded(map));
}

TEST_F(BaseResourceContextTest, SecondGetReturnsTheSameObjectCreatedOnce) {
    streams->set_file(map, "0123456789");
    const auto first = context.get_resource(map);
    const auto second = context.get_resource(map);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(context.created, 1);
    // One open for two gets shows that the second was answered from the cache without touching the
    // stream manager.
    EXPECT_EQ(streams->input_opens(), 1);
    EXPECT_EQ(first->stream_size(), 10);
    EXPECT_EQ(first->resource_id().name(), "map.png");
}

TEST_F(BaseResourceContextTest, ReleasingOneDeviceLeavesTheOthersEntries) {
    // The fake stream manager leaves the device index out of its file key, so this id reads the
    // file stored for device 0. The cache does tell the two ids apart.
    const ResourceID on_device_1("rt_texture", "map.png", 1);
    streams->set_file(map, "pixels");
    const auto first = context.get_resource(map);
    const auto second = context.get_resource(on_device_1);
    EXPECT_NE(first, second);  // same file, two cache entries

    // Release drops only the cache's own reference for device 1; `second` still shares ownership,
    // so its object survives.
    context.release_device_resources(1);
    EXPECT_TRUE(context.is_loaded(map));
    EXPECT_FALSE(context.is_loaded(on_device_1));
    EXPECT_EQ(context.get_resource(map), first);
    EXPECT_EQ(as_text(second)->text, "pixels");  // still alive in its holder
}

TEST_F(BaseResourceContextTest, SaveCachesTheResourceAndReportsWhetherItWasWritten) {
    auto resource = std::make_shared<TextResource>();
    resource->set_id(map);
    resource->text = "written";

    // No output stream: nothing is written and the caller hears so, but the cache has it.
    EXPECT_FALSE(context.save_resource(resource));
    EXPECT_FALSE(streams->has_file(map));
    // There is no file to load from at this point, so the object can only have come from the
    // cache.
    EXPECT_EQ(context.get_resource(map), resource);
    EXPECT_EQ(resource->stream_size(), 0);

    streams->set_writable(true);
    EXPECT_TRUE(context.save_resource(resource));
    EXPECT_EQ(streams->file(map), "written");
    EXPECT_EQ(resource->stream_size(), 7);
    // A saved resource enters the cache directly, without passing through the create function, and
    // the gets above never needed it.
    EXPECT_EQ(context.created, 0);

    // Saving another object under the same id replaces the cache entry.
    auto replacement = std::make_shared<TextResource>();
    replacement->set_id(map);
    EXPECT_TRUE(context.save_resource(replacement));
    EXPECT_EQ(context.get_resource(map), replacement);
}

TEST_F(BaseResourceContextTest, ReloadReadsEveryCachedResourceThatStillHasAStream) {
    const ResourceID gone("rt_texture", "gone.png", 0);
    streams->set_file(map, "old");
    streams->set_file(gone, "kept");
    const auto reloaded = as_text(context.get_resource(map));
    const auto kept = as_text(context.get_resource(gone));

    streams->set_file(map, "newer");
    streams->remove_file(gone);
    // Reloading works on the existing objects, so pointers held by callers see the new contents.
    // The entry whose file was removed keeps its old text and size instead of being emptied.
    context.reload_resources();
    EXPECT_EQ(reloaded->text, "newer");
    EXPECT_EQ(reloaded->stream_size(), 5);
    EXPECT_EQ(context.get_resource(map), reloaded);  // the same object, loaded again
    EXPECT_EQ(kept->text, "kept");
    EXPECT_EQ(kept->stream_size(), 4);
}

TEST_F(BaseResourceContextTest, LoadFailurePassesOutAndCachesNothing) {
    // The hook runs inside the create, before the stream is opened, so this stands for any failure
    // partway through creation.
    context.on_create = [](const ResourceID&) { throw std::runtime_error("damaged"); };
    streams->set_file(map, "pixels");
    EXPECT_THROW(context.get_resource(map), std::runtime_error);
    EXPECT_FALSE(context.is_loaded(map));
}

// A file naming itself through another context's file (a material naming itself as its effect)
// would be created inside its own creation until the stack ran out.
TEST_F(BaseResourceContextTest, ResourceNamingItselfIsRefusedAndCanBeFetchedOnceRepaired) {
    TextResourceContext other{streams};
    const ResourceID note{"rt_note", "note.txt", 0};
    streams->set_file(map, "pixels");
    streams->set_file(note, "text");
    // The loop runs from the map to the note and back: the inner request for the map arrives while
    // the outer one is still being created. It must throw, and the exception has to pass through
    // both contexts without leaving an entry in either.
    context.on_create = [&](const ResourceID&) { other.get_resource(note); };
    other.on_create = [&](const ResourceID&) { context.get_resource(map); };
    EXPECT_THROW(context.get_resource(map), Exception);
    EXPECT_FALSE(context.is_loaded(map));
    EXPECT_FALSE(other.is_loaded(note));

    other.on_create = nullptr;  // the files no longer form a loop
    // The refused attempt must not leave the map marked as being created, or this get would be
    // refused too. The first hook is still set, which is why the note gets loaded as well.
    EXPECT_NE(context.get_resource(map), nullptr);
    EXPECT_TRUE(other.is_loaded(note));
}

TEST_F(BaseResourceContextTest, EraseReportsWhetherTheEntryWasThere) {
    streams->set_file(map, "pixels");
    const auto held = context.get_resource(map);
    EXPECT_TRUE(context.erase(map));
    EXPECT_FALSE(context.erase(map));
    EXPECT_FALSE(context.is_loaded(map));
    // Holding the old object keeps its address in use, so a different pointer proves that a new
    // one was created.
    EXPECT_NE(context.get_resource(map), held);
}

TEST(StreamSizeTest, MeasuresToTheEndAndKeepsThePosition) {
    std::istringstream in("abcdef");
    in.get();
    // The size counts from the start of the stream, not from the current position: 6 after one
    // character was read, with 'b' still next.
    EXPECT_EQ(stream_size(in), 6);
    EXPECT_EQ(in.get(), 'b');

    std::ostringstream out;
    out << "abcd";
    // The write position sits at 1 while the size is 4. Had measuring left it at the end, the 'X'
    // would be appended and give "abcdX" instead of replacing 'b'.
    out.seekp(1);
    EXPECT_EQ(stream_size(out), 4);
    out << 'X';
    EXPECT_EQ(out.str(), "aXcd");
}

// Installs a manager globally because get_segment_size takes only a name and has no context passed
// to it. TearDown clears it again so that no later test finds this fixture's manager.
class SegmentSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager->register_context(rt_segment(), context);
        set_resource_context_manager(manager);
    }
    void TearDown() override { set_resource_context_manager(nullptr); }

    std::shared_ptr<FakeStreamManager> streams = std::make_shared<FakeStreamManager>();
    std::shared_ptr<SegmentSizeResourceContext> context =
        std::make_shared<SegmentSizeResourceContext>(streams);
    std::shared_ptr<ResourceContextManager> manager = std::make_shared<ResourceContextManager>(streams);
};

TEST_F(SegmentSizeTest, LoadsTheSizeOfAVersion5File) {
    const std::string file = orv::test::xml_v5_document(
        "<_this class_id=\"0\" tracking_level=\"0\" version=\"0\"><m_size>1000</m_size></_this>");
    streams->set_file(ResourceID(rt_segment(), "default", 0), file);

    const std::shared_ptr<SegmentSizeResource> segment = get_segment_size("default");
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->size(), 1000);
    EXPECT_EQ(segment->resource_id().type(), rt_segment());
    EXPECT_EQ(segment->resource_id().name(), "default");
    EXPECT_EQ(segment->resource_id().device_index(), 0);
    // The stream size is the length of the whole XML document in bytes, unrelated to the 1000
    // stored in it.
    EXPECT_EQ(segment->stream_size(), static_cast<int32_t>(file.size()));
    EXPECT_EQ(get_segment_size("absent"), nullptr);
}

TEST_F(SegmentSizeTest, CachesUnderTheIdAskedForButNamesItselfOnDeviceZero) {
    streams->set_file(ResourceID(rt_segment(), "menu", 0), orv::test::save_xml(SegmentSizeResource("menu")));
    // Asks on device 3 for a file written for device 0. The cache entry follows the id asked for,
    // while the loaded resource reports device 0, so its own id does not find the entry.
    const ResourceID asked(rt_segment(), "menu", 3);
    const auto segment = context->get_resource(asked);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->resource_id().device_index(), 0);
    EXPECT_TRUE(context->is_loaded(asked));
    EXPECT_FALSE(context->is_loaded(ResourceID(rt_segment(), "menu", 0)));
}

TEST_F(SegmentSizeTest, SavesTheOneItemMSize) {
    streams->set_writable(true);
    auto segment = std::make_shared<SegmentSizeResource>("chapter_0");
    segment->set_size(4242);
    EXPECT_TRUE(context->save_resource(segment));
    const std::string xml = streams->file(segment->resource_id());
    EXPECT_EQ(orv::test::xml_element_paths(xml),
              (std::vector<std::string>{"boost_serialization", "boost_serialization/_this",
                                        "boost_serialization/_this/m_size"}));
    EXPECT_EQ(orv::test::xml_element_text(xml, "boost_serialization/_this/m_size"), "4242");
}

TEST_F(SegmentSizeTest, DamagedFileFailsWithAnArchiveErrorAndCachesNothing) {
    const ResourceID id(rt_segment(), "broken", 0);
    // An empty file, a cut-off header, and a document whose element is neither closed nor holds a
    // size. One id serves all three rounds, so an entry left by one would keep the next file from
    // being read.
    for (const std::string& damaged :
         {std::string(), std::string("<?xml"), orv::test::xml_v5_document("<_this>")}) {
        SCOPED_TRACE(damaged);
        streams->set_file(id, damaged);
        EXPECT_THROW(context->get_resource(id), std::exception);
        EXPECT_FALSE(context->is_loaded(id));
    }
}

TEST(DummyResourceContextTest, YieldsNothingAndOpensNoStream) {
    auto streams = std::make_shared<FakeStreamManager>();
    const ResourceID cursor("rt_cursor", "arrow.cur", 0);
    // The file exists, so the null result below comes from the context itself and not from a
    // missing stream.
    streams->set_file(cursor, "bytes");
    DummyResourceContext context(streams);
    EXPECT_EQ(context.get_resource(cursor), nullptr);
    EXPECT_FALSE(context.is_loaded(cursor));
    EXPECT_EQ(streams->input_opens(), 0);
}

}  // namespace
}  // namespace orv::resource_manager
