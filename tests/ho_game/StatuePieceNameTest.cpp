/*
 * Checks that a control name splits into a piece name, an id and prerequisite ids, and that half a
 * bracket pair throws.
 */
#include "orv/ho_game/StatuePieceName.h"
#include "orv/low_level_logic/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orv::ho_game::parse_statue_piece_name;
using orv::ho_game::StatuePieceName;

TEST(StatuePieceNameTest, ReadsNameIdAndPrerequisitesAfterTheBracket) {
    struct Case {
        const char* control;
        StatuePieceName expected;
    };
    // In "a[head]b-3 -1 -2" the a and b are dropped, 3 is the id, and 1 and 2 are the
    // prerequisites in written order. A missing id, as in "[lone]", gives an empty string, not an
    // exception.
    const Case cases[] = {
        {"[torso]-1", {"torso", "1", {}}},
        {"[head]-2 -1", {"head", "2", {"1"}}},
        {"a[head]b-3 -1 -2", {"head", "3", {"1", "2"}}},
        // A "-" before the bracket once made the piece its own prerequisite.
        {"x-y[head]-3 -1", {"head", "3", {"1"}}},
        {"[lone]", {"lone", "", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const StatuePieceName parsed = parse_statue_piece_name(c.control);
        EXPECT_EQ(parsed.name, c.expected.name);
        EXPECT_EQ(parsed.id, c.expected.id);
        EXPECT_EQ(parsed.prerequisites, c.expected.prerequisites);
    }
}

TEST(StatuePieceNameTest, AnUnclosedBracketIsAClearError) {
    // The first name lacks the closing bracket, the second the opening one.
    for (const char* control : {"[head-2", "head]-2"}) {
        SCOPED_TRACE(control);
        EXPECT_THROW(parse_statue_piece_name(control), orv::Exception);
    }
}

}  // namespace
