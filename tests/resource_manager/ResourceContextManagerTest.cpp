/*
 * Fetches resources through a manager that hands each id to the context registered for its type
 * and records newly created resources in the groups open at that moment. One fake stream manager
 * feeds the context, so the length of a fake file is the weight that a group's total counts. A
 * test puts files in the streams, opens groups, fetches, and then compares totals, closed groups
 * and the context's cache. The fixture also installs its manager as the global one, because a
 * nested load and the group scope reach it that way.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceGroupScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FakeResources.h"

namespace orv::resource_manager {
namespace {

using test::FakeStreamManager;
using test::TextResource;
using test::TextResourceContext;

class ResourceContextManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager->register_context("rt_texture", textures);
        manager->register_context("rt_effect", textures);  // one context may serve two types
        // The manager must be global before the test body runs: ResourceGroupScope is given no
        // manager, and the nested load asks resource_context_manager() for it.
        set_resource_context_manager(manager);
    }
    // The global is cleared so that the next test can't reach this fixture's manager.
    void TearDown() override { set_resource_context_manager(nullptr); }

    // A resource of `bytes` stream bytes.
    ResourceID file(const std::string& name, std::size_t bytes, const char* type = "rt_texture") {
        ResourceID id(type, name, 0);
        // The content is `bytes` times 'x', so a one-byte file loads as the text "x" and adds 1 to
        // a group's total.
        streams->set_file(id, std::string(bytes, 'x'));
        return id;
    }

    // A progress function that logs (group, total).
    GroupProgress log_as(const std::string& group) {
        // `group` is captured by value because the function is called long after the argument is
        // gone.
        return [this, group](int32_t total) { progress.emplace_back(group, total); };
    }

    // Members are initialised in the order of declaration, so the streams must stay ahead of the
    // context and the manager, which are both built from them.
    std::shared_ptr<FakeStreamManager> streams = std::make_shared<FakeStreamManager>();
    std::shared_ptr<TextResourceContext> textures = std::make_shared<TextResourceContext>(streams);
    std::shared_ptr<ResourceContextManager> manager = std::make_shared<ResourceContextManager>(streams);
    // All groups log into this one list, so it also shows the order in which nested groups report.
    std::vector<std::pair<std::string, int32_t>> progress;
};

TEST_F(ResourceContextManagerTest, FetchesThroughTheContextOfTheType) {
    const ResourceID map = file("map.png", 3);
    const ResourceID effect = file("ui.fx", 3, "rt_effect");
    EXPECT_EQ(manager->find_context(map), textures);
    EXPECT_EQ(manager->find_context(effect), textures);

    const auto resource = manager->get_resource_as<TextResource>(map);
    ASSERT_NE(resource, nullptr);
    // The second fetch must give the same object, out of the cache.
    EXPECT_EQ(manager->get_resource(map), resource);
    EXPECT_TRUE(textures->is_loaded(map));
    EXPECT_NE(manager->get_resource(effect), nullptr);
    // Two creates for three fetches: one for the map, one for the effect, none for the repeated
    // map.
    EXPECT_EQ(textures->created, 2);

    // Registering a type again replaces its context.
    auto replacement = std::make_shared<TextResourceContext>(streams);
    manager->register_context("rt_texture", replacement);
    // The new context has cached nothing and has to create the map again. `resource` still holds
    // the old object, so the two addresses can't coincide by chance.
    EXPECT_NE(manager->get_resource(map), resource);
    EXPECT_EQ(replacement->created, 1);
}

TEST_F(ResourceContextManagerTest, TypeWithoutContextGivesNothingAndRecordsNothing) {
    const ResourceID sound = file("click.ogg", 5, "rt_sound");
    // Without a context the local path is empty. With one it is the type, a slash and the name,
    // whose own slashes stay as they are.
    EXPECT_EQ(manager->local_path(sound), L"");
    EXPECT_EQ(manager->local_path(ResourceID("rt_texture", "a/b.png", 0)), L"rt_texture/a/b.png");
    manager->begin_group("menu");
    EXPECT_EQ(manager->find_context(sound), nullptr);
    EXPECT_EQ(manager->get_resource(sound), nullptr);
    EXPECT_EQ(manager->end_group(), 0);
    // The group is still listed as closed, just without ids.
    EXPECT_TRUE(manager->closed_groups().at(0).ids.empty());
}

TEST_F(ResourceContextManagerTest, NestedGroupsRecordANewResourceInEachWithTheirOwnTotals) {
    const ResourceID a = file("a.png", 10);
    const ResourceID b = file("b.png", 100);

    manager->begin_group("chapter", log_as("chapter"));
    manager->get_resource(a);
    manager->begin_group("level", log_as("level"));
    manager->get_resource(b);
    manager->get_resource(b);  // cached now: counts in no group
    manager->get_resource(a);

    // Creating a.png takes chapter to 10. Creating b.png with both groups open takes chapter to 10
    // + 100 = 110 and level to 100, the outer group reporting first. The two later fetches hit the
    // cache and log nothing.
    EXPECT_EQ(progress, (std::vector<std::pair<std::string, int32_t>>{
                            {"chapter", 10}, {"chapter", 110}, {"level", 100}}));
    // The innermost group closes first, so this is level's total and the next one is chapter's.
    EXPECT_EQ(manager->end_group(), 100);
    EXPECT_EQ(manager->end_group(), 110);

    // Closed groups are listed in the order they were closed, and the ids within a group in the
    // order they were created. b.png appears in both.
    const std::vector<ResourceGroup> closed = manager->closed_groups();
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0].name, "level");
    ASSERT_EQ(closed[0].ids.size(), 1u);
    EXPECT_EQ(closed[0].ids[0].name(), "b.png");
    EXPECT_EQ(closed[1].name, "chapter");
    ASSERT_EQ(closed[1].ids.size(), 2u);
    EXPECT_EQ(closed[1].ids[0].name(), "a.png");
    EXPECT_EQ(closed[1].ids[1].name(), "b.png");
    EXPECT_TRUE(manager->open_groups().empty());
}

TEST_F(ResourceContextManagerTest, EndGroupWithoutAnOpenGroupDoesNothing) {
    EXPECT_EQ(manager->end_group(), 0);
    EXPECT_TRUE(manager->closed_groups().empty());

    manager->begin_group("only");
    manager->get_resource(file("a.png", 10));
    EXPECT_EQ(manager->end_group(), 10);
    // A surplus end_group must not add a second record or touch the one already closed.
    EXPECT_EQ(manager->end_group(), 0);
    ASSERT_EQ(manager->closed_groups().size(), 1u);
    EXPECT_EQ(manager->closed_groups()[0].total, 10);
}

TEST_F(ResourceContextManagerTest, UnloadGroupDropsCacheEntriesWhileHeldObjectsLiveOn) {
    const ResourceID a = file("a.png", 1);
    const ResourceID b = file("b.png", 2);
    const ResourceID other = file("other.png", 4);
    manager->get_resource(other);  // cached before the group: not the group's

    manager->begin_group("level");
    const auto held = manager->get_resource_as<TextResource>(a);
    manager->get_resource(b);
    manager->get_resource(other);
    manager->end_group();

    manager->unload_group("never used");
    // Unloading a name that no group had leaves the cache as it was.
    EXPECT_TRUE(textures->is_loaded(a));

    manager->unload_group("level");
    EXPECT_FALSE(textures->is_loaded(a));
    EXPECT_FALSE(textures->is_loaded(b));
    // The fetch inside the group found this one cached, so the group never recorded it and
    // unloading must leave it loaded.
    EXPECT_TRUE(textures->is_loaded(other));
    // Unloading drops the cache's reference only; `held` keeps its object alive.
    EXPECT_EQ(held->text, "x");
    manager->unload_group("level");  // again: harmless

    // Fetched again, it is a new object, counted in the groups open then.
    manager->begin_group("level");
    const auto again = manager->get_resource(a);
    EXPECT_NE(again, held);
    // The total is 1, the single byte of a.png. Two closed groups follow, because unloading
    // "level" did not remove the record of its first run.
    EXPECT_EQ(manager->end_group(), 1);
    EXPECT_EQ(manager->closed_groups().size(), 2u);
}

// A step loaded twice under one name leaves two closed groups; unloading the name drops what
// either of them created, and nothing of a group of another name.
TEST_F(ResourceContextManagerTest, UnloadGroupDropsEveryClosedGroupOfThatName) {
    const ResourceID first = file("first.png", 1);
    const ResourceID second = file("second.png", 2);
    const ResourceID kept = file("kept.png", 4);
    // The first entry spells out std::pair to fix the element type; the other braces convert to
    // it.
    for (const auto& [group, id] : {std::pair{"level", first}, {"menu", kept}, {"level", second}}) {
        manager->begin_group(group);
        manager->get_resource(id);
        manager->end_group();
    }
    ASSERT_EQ(manager->closed_groups().size(), 3u);

    manager->unload_group("level");
    EXPECT_FALSE(textures->is_loaded(first));
    EXPECT_FALSE(textures->is_loaded(second));
    EXPECT_TRUE(textures->is_loaded(kept));
}

TEST_F(ResourceContextManagerTest, FailedCreateRecordsNothing) {
    const ResourceID a = file("a.png", 10);
    // The hook throws in the middle of the create, and the exception has to reach the caller of
    // get_resource unchanged.
    textures->on_create = [](const ResourceID&) { throw std::runtime_error("device lost"); };
    manager->begin_group("level", log_as("level"));
    EXPECT_THROW(manager->get_resource(a), std::runtime_error);
    // Recording comes after a successful create, so the total stays 0 and the progress function is
    // not called.
    EXPECT_EQ(manager->end_group(), 0);
    EXPECT_TRUE(progress.empty());
}

// A material fetches its textures while it loads: both go through the manager (and the same
// context) while the outer create is running, and both count in the group.
TEST_F(ResourceContextManagerTest, ResourcesFetchedDuringALoadCountToo) {
    const ResourceID material = file("button.rm", 100, "rt_effect");
    const ResourceID texture = file("button.png", 20);
    // The hook runs for the texture's create as well. The name check ends the recursion there,
    // since the texture fetches nothing further.
    textures->on_create = [&](const ResourceID& id) {
        if (id.name() == "button.rm")
            resource_context_manager().get_resource(texture);
    };
    {
        // The scope opens the group here and closes it at the end of the block, which is why the
        // closed group is examined only after it.
        ResourceGroupScope scope("menu", log_as("menu"));
        ASSERT_EQ(manager->open_groups().size(), 1u);
        manager->get_resource(material);
    }
    EXPECT_TRUE(manager->open_groups().empty());
    const ResourceGroup menu = manager->closed_groups().at(0);
    // The texture's 20 is counted when its create ends, then the material's 100, which gives 120.
    EXPECT_EQ(menu.total, 120);
    ASSERT_EQ(menu.ids.size(), 2u);
    EXPECT_EQ(menu.ids[0].name(), "button.png");  // finished first
    EXPECT_EQ(menu.ids[1].name(), "button.rm");
    EXPECT_EQ(progress, (std::vector<std::pair<std::string, int32_t>>{{"menu", 20}, {"menu", 120}}));
}

TEST(ResourceContextManagerGlobalTest, MissingGlobalManagerIsAnError) {
    // This test has no fixture, so it clears the global itself and doesn't depend on which tests
    // ran before.
    set_resource_context_manager(nullptr);
    EXPECT_THROW(resource_context_manager(), Exception);
}

}  // namespace
}  // namespace orv::resource_manager
