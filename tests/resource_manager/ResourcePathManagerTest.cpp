/*
 * Follows a resource id on its way to a file: the path manager joins the root of its type with its
 * name, and the stream manager opens the resulting URL through the file system registered for the
 * scheme. The first tests compare URLs and errors only. The last two use a temporary folder, with
 * loose files and a zip archive, and register their file systems in the process-wide manager
 * before opening anything. The stream manager works with the address of the path manager, which is
 * therefore declared first and outlives it.
 */
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/file_system_pc/PCZipFileSystem.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"
#include "orv/resource_manager/SegmentSizeResource.h"
#include "orv/resource_manager/SegmentSizeResourceContext.h"

#include "platform/kernel/Kernel.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo_data/ZipWriter.h"

namespace orv::resource_manager {
namespace {

using low_level_logic::NamedId;

// Slashes where root and name meet collapse into one, backslashes become slashes, and a slash at
// the end of the name is dropped. An empty name gives the root without its final slash.
TEST(ResourcePathManagerTest, JoinsRootAndNameWithExactlyOneSlash) {
    const struct {
        const wchar_t* root;
        // A name is decoded as UTF-8 if it is valid, so C3 A9 becomes U+00E9. A lone E9 followed
        // by 't' isn't valid, and then each byte stands for the character of the same value, which
        // gives the same URL.
        const char* name;
        const wchar_t* url;
    } cases[] = {
        {L"zip://en/textures", "user_interface.png", L"zip://en/textures/user_interface.png"},
        {L"zip://en/textures/", "user_interface.png", L"zip://en/textures/user_interface.png"},
        {L"zip://en/textures", "/user_interface.png", L"zip://en/textures/user_interface.png"},
        {L"zip://en/textures", "menu\\back.png", L"zip://en/textures/menu/back.png"},
        {L"zip://en/textures", "menu/", L"zip://en/textures/menu"},
        {L"zip://en/textures/", "", L"zip://en/textures"},
        {L"file:///home/p/data", "\xc3\xa9t\xc3\xa9.png", L"file:///home/p/data/\u00e9t\u00e9.png"},  // UTF-8
        {L"file:///home/p/data", "\xe9t\xe9.png", L"file:///home/p/data/\u00e9t\u00e9.png"},  // not UTF-8: bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new manager, because a second root for the same type would be refused.
        ResourcePathManager paths;
        paths.set_root("rt_texture", c.root);
        EXPECT_EQ(paths.Path(ResourceID("rt_texture", c.name, 0)).text(), c.url);
    }
}

TEST(ResourcePathManagerTest, FirstRootWinsAndTypeRootDropsItsSlash) {
    ResourcePathManager paths;
    // The result tells whether the root was taken. A later root for the type is refused and the
    // first stays in force.
    EXPECT_TRUE(paths.set_root("rt_segment", L"zip://en/segments/"));
    EXPECT_FALSE(paths.set_root("rt_segment", L"file://elsewhere"));
    EXPECT_EQ(paths.Path(NamedId("rt_segment")).text(), L"zip://en/segments");

    GameResourceStreamManager streams(&paths);
    EXPECT_EQ(streams.type_root_url("rt_segment").text(), L"zip://en/segments");
    EXPECT_EQ(streams.resource_url(ResourceID("rt_segment", "menu", 0)).text(), L"zip://en/segments/menu");
}

TEST(ResourcePathManagerTest, TypeWithoutRootIsAnError) {
    ResourcePathManager paths;
    // Another type has a root, so the errors below come from the missing type and not from an
    // empty manager.
    paths.set_root("rt_texture", L"zip://en/textures");
    GameResourceStreamManager streams(&paths);
    const ResourceID sound("rt_sound", "click.ogg", 0);
    try {
        streams.resource_url(sound);
        // Without this, a call that returns normally would let the test pass.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.format().arguments[0].text, "ResourcePathManager");
        EXPECT_EQ(e.format().arguments[2].text, "ResourcePathManager::Path");
    }
    EXPECT_THROW(streams.type_root_url("rt_sound"), Exception);
    // A missing root throws even when opening a stream, whereas a missing file merely gives a null
    // stream, as the next test shows.
    EXPECT_THROW(streams.open_input_stream(sound), Exception);
}

// Through the real disk file system: a segment written under its type's root reads back, and
// a file that is not there is an absence, not a failure.
TEST(GameResourceStreamManagerTest, OpensResourcesOnTheDiskThroughTheirRoots) {
    file_system::file_system_manager().register_file_system(L"file",
                                                            std::make_shared<file_system_pc::PCFileSystem>());
    const std::string folder = orv::test::temp_folder();
    ResourcePathManager paths;
    // The folder name already ends in a slash, so "segments/" is appended directly.
    paths.set_root(rt_segment(), L"file://" + std::wstring(folder.begin(), folder.end()) + L"segments/");
    paths.set_root("rt_elsewhere", L"nowhere://x");
    auto streams = std::make_shared<GameResourceStreamManager>(&paths);
    SegmentSizeResourceContext context(streams);

    const ResourceID missing(rt_segment(), "missing", 0);
    int64_t time = -1;
    EXPECT_EQ(context.get_resource(missing), nullptr);
    EXPECT_FALSE(streams->last_write_time(missing, time));
    // This type does have a root, but no file system is registered for its scheme: that gives a
    // null stream, not an exception.
    EXPECT_EQ(streams->open_input_stream(ResourceID("rt_elsewhere", "a", 0)), nullptr);  // unknown scheme

    auto segment = std::make_shared<SegmentSizeResource>("default");
    segment->set_size(1000);
    // The folder does not exist yet: no output stream, reported as not saved.
    EXPECT_FALSE(context.save_resource(segment));
    std::filesystem::create_directory(folder + "segments");
    EXPECT_TRUE(context.save_resource(segment));
    // Saving also sets the segment's stream size, which must match the bytes found on the disk.
    EXPECT_GT(segment->stream_size(), 0);
    EXPECT_EQ(orv::test::read_file(folder + "segments/default").size(),
              static_cast<std::size_t>(segment->stream_size()));
    EXPECT_TRUE(streams->last_write_time(segment->resource_id(), time));
    EXPECT_GT(time, 0);

    // A second context has nothing cached, so the segment must really be read from the file.
    SegmentSizeResourceContext fresh(streams);
    const auto loaded =
        std::dynamic_pointer_cast<SegmentSizeResource>(fresh.get_resource(segment->resource_id()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->size(), 1000);
    // Loading sets the stream size too, to the same value as saving did.
    EXPECT_EQ(loaded->stream_size(), segment->stream_size());
}

// Loose files and archive entries whose names are not ASCII: the data names them in UTF-8, as the
// disk and the archive writer store them.
TEST(GameResourceStreamManagerTest, NamesThatAreNotAsciiFindTheirFiles) {
    auto& manager = file_system::file_system_manager();
    manager.register_file_system(L"file", std::make_shared<file_system_pc::PCFileSystem>());
    const std::string folder = orv::test::temp_folder();
    // Each hex escape ends at a character that is no hex digit ('t', '_' or '.'), so the literal
    // needs no splitting.
    const std::string name = "\xc3\xa9t\xc3\xa9_\xe2\x82\xac.anim";  // "été_€.anim"
    std::filesystem::create_directory(folder + "animations");
    orv::test::write_file(folder + "animations/" + name, "loose");
    demo_data::ZipWriter writer;
    writer.add_file("sounds/" + name, "stored");
    // The archive is written before the zip file system is created on its folder, so it is there
    // whenever that looks.
    ASSERT_TRUE(writer.write(folder + "data.bzs"));
    const std::wstring wide_folder = platform::kernel::wide_from_utf8(folder);
    manager.register_file_system(L"zip", std::make_shared<file_system_pc::PCZipFileSystem>(wide_folder));

    ResourcePathManager paths;
    paths.set_root("rt_animation", L"file://" + wide_folder + L"animations");
    paths.set_root("rt_sound", L"zip://sounds");
    GameResourceStreamManager streams(&paths);
    // Reads the whole stream. A null stream becomes a text, so a file that isn't found shows up as
    // a failed comparison instead of a crash.
    const auto read = [&](const char* type) {
        const auto stream = streams.open_input_stream(ResourceID(type, name, 0));
        return stream ? std::string(std::istreambuf_iterator<char>(*stream), {}) : "<not found>";
    };
    // The two contents differ, which proves that each type was read through its own root.
    EXPECT_EQ(read("rt_animation"), "loose");
    EXPECT_EQ(read("rt_sound"), "stored");
}

}  // namespace
}  // namespace orv::resource_manager
