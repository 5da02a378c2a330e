#include "orv/resource_manager/ResourceContextManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "FakeResources.h"

namespace orv::resource_manager {
namespace {

using test::FakeStreamManager;
using test::TextResource;
using test::TextResourceContext;

// The loader thread loads and unloads a level over and over while the main thread keeps
// fetching its own resources, and the level's progress function calls back into the manager.
// Run under the sanitizers, this catches a lock held across a create or a progress call
// (deadlock), and unguarded cache or group access (heap errors).
TEST(ResourceContextManagerStressTest, LoaderAndMainThreadShareTheManager) {
    constexpr int k_rounds = 60;
    constexpr int k_level_resources = 8;
    constexpr int k_level_bytes = 100;  // each; main-thread resources are empty files
    constexpr int k_main_resources = 16;

    auto streams = std::make_shared<FakeStreamManager>();
    auto level_context = std::make_shared<TextResourceContext>(streams);
    auto main_context = std::make_shared<TextResourceContext>(streams);
    auto shared_context = std::make_shared<TextResourceContext>(streams);
    ResourceContextManager manager(streams);
    manager.register_context("rt_level", level_context);
    manager.register_context("rt_main", main_context);
    manager.register_context("rt_shared", shared_context);

    std::vector<ResourceID> level_ids, main_ids;
    for (int i = 0; i < k_level_resources; ++i) {
        level_ids.emplace_back("rt_level", "level_" + std::to_string(i), 0);
        streams->set_file(level_ids.back(), std::string(k_level_bytes, 'L'));
    }
    for (int i = 0; i < k_main_resources; ++i) {
        main_ids.emplace_back("rt_main", "main_" + std::to_string(i), 0);
        streams->set_file(main_ids.back(), "");
    }
    // Cached before any group opens, so no group records it and nothing unloads it.
    const ResourceID shared("rt_shared", "shared", 0);
    streams->set_file(shared, "S");
    const auto shared_resource = manager.get_resource(shared);

    std::atomic<int> progress_calls = 0;
    std::atomic<bool> reentry_failed = false;
    std::atomic<bool> loader_done = false;
    std::vector<int32_t> totals;

    std::thread loader([&] {
        for (int round = 0; round < k_rounds; ++round) {
            manager.begin_group("level", [&](int32_t) {
                ++progress_calls;
                if (manager.get_resource(shared) != shared_resource || !manager.find_context(shared))
                    reentry_failed = true;
            });
            for (const ResourceID& id : level_ids)
                if (!manager.get_resource(id))
                    reentry_failed = true;
            totals.push_back(manager.end_group());
            manager.unload_group("level");
        }
        loader_done = true;
    });

    int main_fetches = 0;
    bool main_ok = true;
    while (!loader_done || main_fetches < k_rounds) {
        const ResourceID& id = main_ids[main_fetches++ % k_main_resources];
        const auto resource = std::dynamic_pointer_cast<TextResource>(manager.get_resource(id));
        main_ok =
            main_ok && resource && resource->text.empty() && resource->resource_id().name() == id.name();
        if (main_fetches % k_main_resources == 0)
            main_context->release_device_resources(0);  // the main thread drops its own caches too
    }
    loader.join();

    EXPECT_TRUE(main_ok);
    EXPECT_FALSE(reentry_failed);
    // Every round creates the level afresh; main-thread resources created meanwhile may be
    // recorded in the level's group too, but weigh nothing.
    ASSERT_EQ(totals.size(), static_cast<std::size_t>(k_rounds));
    for (const int32_t total : totals)
        EXPECT_EQ(total, k_level_resources * k_level_bytes);
    EXPECT_EQ(level_context->created, k_rounds * k_level_resources);
    EXPECT_GE(progress_calls, k_rounds * k_level_resources);
    for (const ResourceID& id : level_ids)
        EXPECT_FALSE(level_context->is_loaded(id));
    EXPECT_EQ(manager.get_resource(shared), shared_resource);
    EXPECT_EQ(shared_context->created, 1);
}

}  // namespace
}  // namespace orv::resource_manager
