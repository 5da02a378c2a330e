#pragma once
#include <boost/serialization/nvp.hpp>

namespace orv::mathematics {

// A 4x4 matrix stored row after row. Points are row vectors multiplied from the left (v' = v M):
// the translation lives in e41..e43, and a child's world matrix is local * parent world.
template <class T>
struct Matrix4x4 {
    // A four-component row vector, the operand and result of `transform`.
    struct Row {
        T x{}, y{}, z{}, w{};
        friend bool operator==(const Row&, const Row&) = default;
    };

    Matrix4x4() = default;
    Matrix4x4(T e11, T e12, T e13, T e14, T e21, T e22, T e23, T e24, T e31, T e32, T e33, T e34, T e41,
              T e42, T e43, T e44)
        : e11(e11),
          e12(e12),
          e13(e13),
          e14(e14),
          e21(e21),
          e22(e22),
          e23(e23),
          e24(e24),
          e31(e31),
          e32(e32),
          e33(e33),
          e34(e34),
          e41(e41),
          e42(e42),
          e43(e43),
          e44(e44) {}

    static Matrix4x4 identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

    // Element (row, column), both 0-based.
    T& at(int row, int column) { return (&e11)[row * 4 + column]; }
    const T& at(int row, int column) const { return (&e11)[row * 4 + column]; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 result;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                T sum{};
                for (int k = 0; k < 4; ++k)
                    sum += a.at(r, k) * b.at(k, c);
                result.at(r, c) = sum;
            }
        return result;
    }

    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

    static Row transform(const Row& v, const Matrix4x4& m) {
        Row out;
        T* result = &out.x;
        for (int c = 0; c < 4; ++c)
            result[c] = v.x * m.at(0, c) + v.y * m.at(1, c) + v.z * m.at(2, c) + v.w * m.at(3, c);
        return out;
    }

    // LU decomposition with implicit partial pivoting (Crout). A singular matrix is not
    // reported: its zero pivots become 1e-20 and the caller gets huge entries.
    static Matrix4x4 inverse(const Matrix4x4& m);

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        static const char* const names[16] = {"e11", "e12", "e13", "e14", "e21", "e22", "e23", "e24",
                                              "e31", "e32", "e33", "e34", "e41", "e42", "e43", "e44"};
        for (int i = 0; i < 16; ++i)
            archive& boost::serialization::make_nvp(names[i], (&e11)[i]);
    }

    T e11{}, e12{}, e13{}, e14{};
    T e21{}, e22{}, e23{}, e24{};
    T e31{}, e32{}, e33{}, e34{};
    T e41{}, e42{}, e43{}, e44{};
};

extern template struct Matrix4x4<float>;

}  // namespace orv::mathematics
