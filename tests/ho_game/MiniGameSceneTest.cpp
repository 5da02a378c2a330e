/*
 * Checks that read_count keeps leading digits and otherwise gives zero.
 */
#include "orv/ho_game/MiniGameScene.h"

#include <gtest/gtest.h>

namespace {

TEST(MiniGameSceneTest, SavedCountsReadTheirLeadingDigitsAndRefuseHugeOnes) {
    // 4294967295 does not fit int32_t and reads as 0, not as a wrapped -1.
    const std::pair<const char*, int32_t> cases[] = {
        {"3", 3}, {"12 pieces", 12}, {"", 0}, {"none", 0}, {"-2", 0}, {"100000", 100000}, {"4294967295", 0},
    };
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(orv::ho_game::read_count(text), count);
    }
}

}  // namespace
