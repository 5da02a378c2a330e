/*
 * Inverts a 4x4 matrix by factoring a row-permuted copy into lower and upper triangles held in one
 * array, then solving for one column of the inverse at a time. The factoring records its row
 * swaps, and the solving step replays them on each unit vector.
 */
#include "orv/mathematics/Matrix4x4.h"

#include <algorithm>

#include <cmath>
#include <utility>

namespace orv::mathematics {

template <class T>
Matrix4x4<T> Matrix4x4<T>::inverse(const Matrix4x4& m) {
    constexpr int n = 4;
    constexpr T tiny = static_cast<T>(1e-20);
    Matrix4x4 a = m;
    T scale[n];
    // Entry j is the row exchanged with row j at step j, not a finished permutation, so the swaps
    // must be replayed in ascending order.
    int row_of_pivot[n];

    for (int i = 0; i < n; ++i) {
        T largest = 0;
        for (int j = 0; j < n; ++j)
            largest = std::max(largest, std::fabs(a.at(i, j)));
        scale[i] = static_cast<T>(1) / largest;  // a zero row gives infinity, as documented
    }

    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            T sum = a.at(i, j);
            for (int k = 0; k < i; ++k)
                sum -= a.at(i, k) * a.at(k, j);
            a.at(i, j) = sum;
        }
        T largest = 0;
        int pivot = j;  // kept when every candidate is NaN (a zero row)
        for (int i = j; i < n; ++i) {
            T sum = a.at(i, j);
            for (int k = 0; k < j; ++k)
                sum -= a.at(i, k) * a.at(k, j);
            a.at(i, j) = sum;
            const T merit = scale[i] * std::fabs(sum);
            if (merit >= largest) {  // on equal merit the later row wins
                largest = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 0; k < n; ++k)
                std::swap(a.at(pivot, k), a.at(j, k));
            // The scale belongs to the row's contents and has to travel with them, or later merits
            // would use another row's scale.
            std::swap(scale[pivot], scale[j]);
        }
        row_of_pivot[j] = pivot;
        if (a.at(j, j) == 0)
            a.at(j, j) = tiny;
        // Below the diagonal the multipliers are stored; their own diagonal of ones is implied.
        // The last column has nothing below it.
        if (j != n - 1) {
            const T reciprocal = static_cast<T>(1) / a.at(j, j);
            for (int i = j + 1; i < n; ++i)
                a.at(i, j) *= reciprocal;
        }
    }

    Matrix4x4 result;
    for (int column = 0; column < n; ++column) {
        T b[n] = {};
        b[column] = 1;
        // Leading zeros of b add nothing to the sums and are skipped: without swaps, column 2
        // starts subtracting at row 3.
        int first_nonzero = -1;
        for (int i = 0; i < n; ++i) {
            const int p = row_of_pivot[i];
            T sum = b[p];
            b[p] = b[i];
            if (first_nonzero >= 0) {
                for (int j = first_nonzero; j < i; ++j)
                    sum -= a.at(i, j) * b[j];
            } else if (sum != 0) {
                first_nonzero = i;
            }
            b[i] = sum;
        }
        // Back substitution runs upwards because row i needs the solved entries below it.
        for (int i = n - 1; i >= 0; --i) {
            T sum = b[i];
            for (int j = i + 1; j < n; ++j)
                sum -= a.at(i, j) * b[j];
            b[i] = sum / a.at(i, i);
        }
        for (int i = 0; i < n; ++i)
            result.at(i, column) = b[i];
    }
    return result;
}

template struct Matrix4x4<float>;

}  // namespace orv::mathematics
