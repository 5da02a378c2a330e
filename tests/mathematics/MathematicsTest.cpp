/*
 * Checks the angle constants bit for bit or by exact float comparison, so that a value off by one
 * rounding step fails.
 */
#include "orv/mathematics/Mathematics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace orv::mathematics {
namespace {

TEST(MathematicsTest, AngleConstantsHaveTheFloatBitsOfTheQuotients) {
    EXPECT_EQ(std::bit_cast<uint32_t>(pi), 0x40490fdbu);
    EXPECT_EQ(std::bit_cast<uint32_t>(pi_div_2), 0x3fc90fdbu);
    EXPECT_EQ(std::bit_cast<uint32_t>(pi_div_3), 0x3f860a92u);
    EXPECT_EQ(two_pi_div_3, two_pi / 3.0f);
    EXPECT_EQ(pi_div_180, pi / 180.0f);
}

}  // namespace
}  // namespace orv::mathematics
