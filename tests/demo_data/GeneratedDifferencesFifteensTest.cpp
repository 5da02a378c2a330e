// The differences scenes and the fifteen board as the build wrote them: every piece has its twin
// and a place inside the right picture, and the stones lie on their own cells.
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDesc.h"

#include "support/ResourceWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "BuildDataFolder.h"

namespace {

using namespace orv;

TEST(GeneratedDifferencesFifteensTest, EveryPieceHasATwinAndAPlaceInTheRightPicture) {
    test::ResourceWorld world(test::build_data_folder());
    // `offset` is the distance in x from a spot in the left picture to the same spot in the right
    // one. There is none for y, as the pictures stand side by side: with 404, a twin spanning x
    // 100 to 150 lands on 504 to 554.
    struct Case {
        const char* layer_file;
        float offset;
    };
    for (const Case& c :
         {Case{"find_differences1", 404}, Case{"find_differences2", 406}, Case{"find_differences3", 413}}) {
        SCOPED_TRACE(c.layer_file);
        const auto desc = base_game::get_level_desc(c.layer_file);
        ASSERT_NE(desc, nullptr);
        // The pointers lead into desc->m_items, so `desc` must stay alive and unchanged while the
        // map is in use.
        std::map<std::string, const base_game::LevelDescItem*> by_name;
        for (const auto& item : desc->m_items)
            by_name[item.m_name] = &item;
        ASSERT_TRUE(by_name.count("$background -r"));
        const auto& right = by_name.at("$background -r")->m_bounds;
        std::set<std::string> twins;
        for (const auto& [name, item] : by_name) {
            if (name[0] != '!')
                continue;
            SCOPED_TRACE(name);
            // Dropping the leading '!' gives the twin's name: "!cup 1" belongs to "cup 1".
            const auto twin = by_name.find(name.substr(1));
            ASSERT_NE(twin, by_name.end());
            twins.insert(twin->first);
            const auto& bounds = twin->second->m_bounds;
            // Where the piece lands, in full, over the right copy.
            EXPECT_GE(bounds.min.x + c.offset, right.min.x);
            EXPECT_LE(bounds.max.x + c.offset, right.max.x);
            EXPECT_GE(bounds.min.y, right.min.y);
            EXPECT_LE(bounds.max.y, right.max.y);
            EXPECT_EQ(item->m_bounds.max.x - item->m_bounds.min.x, bounds.max.x - bounds.min.x);
        }
        // Fixes the exact set of pieces, and so also fails if the loop above met no '!' name at
        // all.
        EXPECT_EQ(twins, (std::set<std::string>{"bird", "clock", "cup 1", "cup 2"}));
        EXPECT_GE(static_cast<float>(desc->m_original_width), right.max.x);
    }
    const auto hint = base_game::get_animation("differences_hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->find_track("control"), nullptr);
    EXPECT_NE(base_game::get_level_desc("help_differences"), nullptr);
}

TEST(GeneratedDifferencesFifteensTest, TheStonesReadOneToFifteenEachOnItsCell) {
    test::ResourceWorld world(test::build_data_folder());
    const auto desc = base_game::get_level_desc("level_village_mini_game");
    ASSERT_NE(desc, nullptr);
    std::map<int, const base_game::LevelDescItem*> stones;
    // The number is read from the seventh character on, past "stone" and one separator: "stone 12"
    // is stored under 12.
    for (const auto& item : desc->m_items)
        if (item.m_name.find("stone") != std::string::npos)
            stones[std::atoi(item.m_name.c_str() + 6)] = &item;
    // The keys are unique and sorted, so fifteen of them with 1 as the lowest and 15 as the
    // highest can only be 1 to 15 without a gap.
    ASSERT_EQ(stones.size(), 15u);
    EXPECT_EQ(stones.begin()->first, 1);
    EXPECT_EQ(stones.rbegin()->first, 15);
    // Cell 0 (the empty one, bottom left) lies a column left of stone 1.
    const float x0 = stones.at(1)->m_bounds.min.x - 88;
    const float y0 = stones.at(1)->m_bounds.min.y;
    // Four cells to a row, 88 apart, with rows counted upwards and y therefore falling. Stone 6 is
    // in column 6 % 4 = 2 and row 6 / 4 = 1, so it belongs at x0 + 176, y0 - 88.
    for (const auto& [cell, item] : stones) {
        SCOPED_TRACE(cell);
        EXPECT_FLOAT_EQ(item->m_bounds.min.x, x0 + static_cast<float>(cell % 4) * 88);
        EXPECT_FLOAT_EQ(item->m_bounds.min.y, y0 - static_cast<float>(cell / 4) * 88);
    }
    const auto note = base_game::get_animation("level_village_mini_game");
    ASSERT_NE(note, nullptr);
    EXPECT_GE(note->length(), 1.0f);
    for (const auto& track : note->m_tracks)
        EXPECT_EQ(track->m_name[0], '$') << track->m_name;
    EXPECT_NE(base_game::get_level_desc("help_fifteens"), nullptr);
}

}  // namespace
