/*
 * Checks inversion, multiplication and row-vector transformation of the float matrix. Results that
 * carry rounding go through an element-wise comparison with a tolerance, while the small
 * whole-number products are compared exactly. The tests build their inputs from the identity, a
 * translation helper or sixteen literal elements in row order.
 */
#include "orv/mathematics/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv::mathematics {
namespace {

using M = Matrix4x4<float>;

// Reports elements with 1-based row and column, matching the member names: a mismatch at r = 1, c
// = 2 reads "element 23", which is e23.
void expect_near(const M& actual, const M& expected, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.at(r, c), expected.at(r, c), tolerance) << "element " << r + 1 << c + 1;
}

M translation(float x, float y, float z) {
    M m = M::identity();
    m.e41 = x;
    m.e42 = y;
    m.e43 = z;
    return m;
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
    const struct {
        const char* what;
        M matrix;
    } cases[] = {
        {"identity", M::identity()},
        {"translation", translation(3, -4, 5)},
        {"zero first pivot needs a row exchange", M(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1)},
        {"general", M(2, 1, 0, 3, 1, 3, 2, 0, 0, 1, 4, 1, 5, 0, 1, 2)},
        {"rotation and scale", M(0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A matrix product depends on its order, so the inverse has to cancel from both sides.
        expect_near(c.matrix * M::inverse(c.matrix), M::identity());
        expect_near(M::inverse(c.matrix) * c.matrix, M::identity());
    }
}

TEST(Matrix4x4Test, InverseOfTranslationNegatesIt) {
    expect_near(M::inverse(translation(3, -4, 5)), translation(-3, 4, -5));
    expect_near(M::inverse(M::identity()), M::identity(), 0.0f);
}

TEST(Matrix4x4Test, SingularMatrixReturnsWithoutFailure) {
    M flat = M::identity();
    flat.e22 = 0;  // zero scale on y
    const M inverse = M::inverse(flat);
    EXPECT_FLOAT_EQ(inverse.e11, 1.0f);
    EXPECT_GT(std::fabs(inverse.e22), 1e10f);  // the 1e-20 pivot shows as a huge entry

    M zero_row = M::identity();
    zero_row.e21 = zero_row.e22 = zero_row.e23 = zero_row.e24 = 0;
    (void)M::inverse(zero_row);  // meaningless, but must return
}

TEST(Matrix4x4Test, ProductAppliesLeftOperandFirst) {
    const M scale(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    // Scaling first gives (1,1) -> (2,2) -> (12,2); with the operands swapped it would be (11,1)
    // -> (22,2).
    const M::Row p{1, 1, 0, 1};
    // scale then translate: (2,2) + (10,0)
    EXPECT_EQ(M::transform(p, scale * translation(10, 0, 0)), (M::Row{12, 2, 0, 1}));
    EXPECT_EQ(M::transform(M::Row{1, 2, 0, 1}, translation(10, 20, 0)), (M::Row{11, 22, 0, 1}));
}

}  // namespace
}  // namespace orv::mathematics
