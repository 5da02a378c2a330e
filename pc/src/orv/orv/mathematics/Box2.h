#pragma once
#include "orv/mathematics/Vector2.h"

namespace orv::mathematics {

// An axis-aligned box given by its lower (min) and upper (max) corner.
template <class T>
struct Box2 {
    Vector2<T> min;
    Vector2<T> max;

    friend bool operator==(const Box2&, const Box2&) = default;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("min", min);
        archive& boost::serialization::make_nvp("max", max);
    }
};

}  // namespace orv::mathematics
