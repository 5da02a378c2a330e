#pragma once
#include <boost/serialization/nvp.hpp>

#include <cstdint>

namespace orv::mathematics {

// Used with float and with int32_t (the 32-bit "long" of stored files).
template <class T>
struct Vector2 {
    T x{};
    T y{};

    friend bool operator==(const Vector2&, const Vector2&) = default;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("x", x);
        archive& boost::serialization::make_nvp("y", y);
    }
};

template <class T>
Vector2<T> operator*(const Vector2<T>& v, T s) {
    return {v.x * s, v.y * s};
}

}  // namespace orv::mathematics
