/*
 * Checks names that are interned as integer ids: the same text gives the same id across the whole
 * process, and new text takes the next number. Equality follows the text, ordering follows its
 * bytes, and archives store the text alone. The registry is shared by all tests in the process, so
 * they compare ids with each other and expect a fixed number only for the empty name.
 */
#include "orv/low_level_logic/NamedId.h"

#include "support/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

namespace orv::low_level_logic {
namespace {

TEST(NamedIdTest, EmptyNameIsZeroAndNewNamesCountUpInOrderOfFirstUse) {
    EXPECT_EQ(NamedId().id(), 0);
    EXPECT_EQ(NamedId("").id(), 0);
    const int32_t first = NamedId::id_of("named_id_test_first");
    EXPECT_GT(first, 0);
    EXPECT_EQ(NamedId::id_of("named_id_test_first"), first);
    // Holds only if no other name is registered between the two calls; the repeated lookup above
    // must not use up a number either.
    EXPECT_EQ(NamedId::id_of("named_id_test_second"), first + 1);
}

TEST(NamedIdTest, EqualityFollowsTheTextCaseSensitively) {
    EXPECT_EQ(NamedId("rt_texture"), NamedId(std::string("rt_texture")));
    EXPECT_FALSE(NamedId("rt_texture") == NamedId("RT_TEXTURE"));
    EXPECT_NE(NamedId("rt_texture").id(), NamedId("RT_TEXTURE").id());
}

TEST(NamedIdTest, MapsOrderByNameBytesNotById) {
    std::map<NamedId, int> table;
    // The names are inserted out of alphabetical order, so a map that followed ids handed out in
    // this order would list rt_texture first.
    for (const char* name : {"rt_texture", "rt_effect", "rt_segment"})
        table[NamedId(name)] = 0;
    std::vector<std::string> order;
    for (const auto& [id, value] : table)
        order.push_back(id.name());
    EXPECT_EQ(order, (std::vector<std::string>{"rt_effect", "rt_segment", "rt_texture"}));

    EXPECT_TRUE(NamedId("ab") < NamedId("abc"));
    // 0xC3 is 195 as an unsigned byte and sorts after 'z' (122); compared as signed char it would
    // be -61 and sort first.
    EXPECT_TRUE(NamedId("zzz") < NamedId("\xc3\xa9"));  // bytes above 127 order after ASCII
}

TEST(NamedIdTest, ArchiveHoldsOnlyTheNameAndLoadRecomputesTheId) {
    const std::string xml = test::save_xml(NamedId("rt_font"), "m_type");
    EXPECT_EQ(test::xml_element_paths(xml),
              (std::vector<std::string>{"boost_serialization", "boost_serialization/m_type",
                                        "boost_serialization/m_type/m_name"}));
    NamedId loaded;
    test::load_xml(test::xml_v5_document("<m_type class_id=\"0\" tracking_level=\"0\" version=\"0\">"
                                         "<m_name>rt_font</m_name></m_type>"),
                   loaded, "m_type");
    EXPECT_EQ(loaded, NamedId("rt_font"));
    // Ids depend on the order of first use in a process, so a stored one could belong to another
    // name on loading; it has to be looked up again from the text.
    EXPECT_EQ(loaded.id(), NamedId::id_of("rt_font"));
    EXPECT_EQ(test::round_trip_text(NamedId("rt_sound")), NamedId("rt_sound"));
    EXPECT_EQ(test::round_trip_binary(NamedId("rt_sound")), NamedId("rt_sound"));
}

TEST(NamedIdTest, ConcurrentFirstUseHandsOutOneIdPerName) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread appends to its own inner vector without a
    // lock and the outer one never moves.
    std::vector<std::vector<int32_t>> seen(4);
    // t is captured by value because the loop goes on changing it while the threads run.
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                seen[t].push_back(NamedId::id_of("concurrent_" + std::to_string(i)));
        });
    for (auto& thread : threads)
        thread.join();
    for (std::size_t t = 1; t < seen.size(); ++t)
        EXPECT_EQ(seen[t], seen[0]);
}

}  // namespace
}  // namespace orv::low_level_logic
