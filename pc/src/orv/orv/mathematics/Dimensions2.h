#pragma once
#include <boost/serialization/nvp.hpp>

namespace orv::mathematics {

// A size: x is the width, y the height.
template <class T>
struct Dimensions2 {
    T x{};
    T y{};

    friend bool operator==(const Dimensions2&, const Dimensions2&) = default;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("x", x);
        archive& boost::serialization::make_nvp("y", y);
    }
};

}  // namespace orv::mathematics
