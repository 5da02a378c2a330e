/*
 * Holds three components that start at zero and archives them by name.
 */
#pragma once
#include <boost/serialization/nvp.hpp>

namespace orv::mathematics {

template <class T>
struct Vector3 {
    Vector3() = default;
    Vector3(T x, T y, T z) : x(x), y(y), z(z) {}

    T x{};
    T y{};
    T z{};

    friend bool operator==(const Vector3&, const Vector3&) = default;

    // The names and their order form the stored layout, so changing either breaks reading of
    // existing archives.
    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("x", x);
        archive& boost::serialization::make_nvp("y", y);
        archive& boost::serialization::make_nvp("z", z);
    }
};

}  // namespace orv::mathematics
