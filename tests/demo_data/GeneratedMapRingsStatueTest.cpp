// The scenes of the chart, rings and statue mini-games as the build wrote them: every piece has
// its place, the rings share one centre, and the statue's pieces can be placed in some order.
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/ho_game/StatueLevelScreen.h"

#include "support/ResourceWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuildDataFolder.h"

namespace {

using namespace orv;

// A missing description counts as a failure and gives an empty list, so the callers' name checks
// then fail one by one instead of reading through null.
std::vector<std::string> layer_names(const std::string& file) {
    const auto desc = base_game::get_level_desc(file);
    EXPECT_NE(desc, nullptr) << file;
    std::vector<std::string> names;
    if (desc)
        for (const auto& item : desc->m_items)
            names.push_back(item.m_name);
    return names;
}

// The match is on the whole name, with its mark: "#a" is not found by looking for "a".
bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(GeneratedMapRingsStatueTest, EveryChartPieceHasItsOutlineAndOnlyDecorationIsAnimated) {
    test::ResourceWorld world(test::build_data_folder());
    const std::vector<std::string> names = layer_names("yacht_minigame");
    int pieces = 0;
    for (const std::string& name : names)
        if (name[0] == '!') {
            // A piece carries "!" as its first character and its outline has the same name under
            // "#", so "!a" needs "#a". The count after the loop catches pieces that have lost
            // their mark and would otherwise go unchecked.
            ++pieces;
            EXPECT_TRUE(contains(names, "#" + name.substr(1))) << name;
        }
    EXPECT_EQ(pieces, 4);
    EXPECT_TRUE(contains(names, "$yacht"));

    // The level binds every layer to its own track: a track of a piece would pull its picture off
    // the carrier's origin.
    const auto animation = base_game::get_animation("yacht_minigame");
    // This check ends the test at once because the lines below read through the pointer.
    ASSERT_NE(animation, nullptr);
    EXPECT_GE(animation->length(), 1.0f);
    for (const auto& track : animation->m_tracks)
        EXPECT_EQ(track->m_name[0], '$') << track->m_name;
    for (const char* file : {"help_map", "help_paper_circle", "help_statue", "leather_back"})
        EXPECT_NE(base_game::get_level_desc(file), nullptr) << file;
}

TEST(GeneratedMapRingsStatueTest, TheRingsAreConcentricAboutTheGamesCentre) {
    test::ResourceWorld world(test::build_data_folder());
    const auto desc = base_game::get_level_desc("round_level");
    ASSERT_NE(desc, nullptr);
    int rings = 0;
    for (const auto& item : desc->m_items) {
        if (item.m_name.find("circle") == std::string::npos)
            continue;
        ++rings;
        SCOPED_TRACE(item.m_name);
        // The middle of a box is half the sum of its edges, so rings of different sizes can share
        // it: edges at 503 and 703 give 603, and so do 553 and 653.
        EXPECT_FLOAT_EQ((item.m_bounds.min.x + item.m_bounds.max.x) / 2, 603.0f);
        EXPECT_FLOAT_EQ((item.m_bounds.min.y + item.m_bounds.max.y) / 2, 387.0f);
    }
    // Without the count, a scene with no matching layer names would pass the loop unchecked.
    EXPECT_EQ(rings, 3);
}

TEST(GeneratedMapRingsStatueTest, EveryStatuePieceHasBothPicturesAndTheyCanBePlacedInOrder) {
    test::ResourceWorld world(test::build_data_folder());
    const std::vector<std::string> names = layer_names("statue_level");
    EXPECT_TRUE(contains(names, "$lights"));
    std::map<std::string, std::string> id_of;                      // piece -> id
    std::map<std::string, std::vector<std::string>> requirements;  // id -> prerequisite ids
    for (const std::string& name : names) {
        if (name.find('[') == std::string::npos)
            continue;
        const ho_game::StatuePieceName parsed = ho_game::parse_statue_piece_name(name);
        // The parsed name is without the bracketed part, and a piece needs two more layers: one
        // under that plain name and one under the name with "#" before it.
        EXPECT_TRUE(contains(names, parsed.name)) << name;
        EXPECT_TRUE(contains(names, "#" + parsed.name)) << name;
        id_of[parsed.name] = parsed.id;
        requirements[parsed.id] = parsed.prerequisites;
    }
    // The map is keyed by piece name, so two bracketed layers of the same piece count once.
    EXPECT_EQ(id_of.size(), 3u);

    // Placing whatever is ready until nothing is left: a cycle or an unknown id would stall.
    std::set<std::string> placed;
    // If a waits on b and b on nothing, the first pass places b, the second places a, and the
    // third changes nothing and ends the loop. A piece without prerequisites is ready at once,
    // since all_of holds for an empty list.
    for (bool progress = true; progress;) {
        progress = false;
        for (const auto& [id, needs] : requirements)
            if (!placed.count(id) && std::all_of(needs.begin(), needs.end(), [&](const std::string& need) {
                    return placed.count(need) > 0;
                })) {
                placed.insert(id);
                progress = true;
            }
    }
    // Ids left in a cycle, or waiting on an id no piece has, are never placed and leave this count
    // short.
    EXPECT_EQ(placed.size(), requirements.size());

    for (const char* particles : {"statue_particles_0", "statue_particles_1"}) {
        SCOPED_TRACE(particles);
        EXPECT_NE(base_game::get_level_desc(particles), nullptr);
        const auto animation = base_game::get_animation(particles);
        ASSERT_NE(animation, nullptr);
        EXPECT_GE(animation->length(), 1.0f);
    }
}

}  // namespace
