#pragma once
#include <boost/serialization/nvp.hpp>

namespace orv::image {

// A colour of four float channels. The memory order blue, green, red, alpha is relied on by the
// device's clear colour and the shader-constant uploads; archives list red first.
template <class T>
struct Color4 {
    Color4() = default;
    Color4(T r, T g, T b, T a) : b(b), g(g), r(r), a(a) {}

    T b{};
    T g{};
    T r{};
    T a{};

    friend bool operator==(const Color4&, const Color4&) = default;
    friend Color4 operator+(const Color4& x, const Color4& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend Color4 operator-(const Color4& x, const Color4& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend Color4 operator*(const Color4& x, const Color4& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

    // All four channels, alpha included.
    static Color4 scale(const Color4& c, T s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("r", r);
        archive& boost::serialization::make_nvp("g", g);
        archive& boost::serialization::make_nvp("b", b);
        archive& boost::serialization::make_nvp("a", a);
    }
};

}  // namespace orv::image
