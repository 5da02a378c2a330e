#pragma once
#include "orv/mathematics/Vector2.h"

#include <boost/serialization/nvp.hpp>

namespace orv::render_system {

// One character cell of a bitmap font: its corners in the texture.
struct FontCharacterDescription {
    mathematics::Vector2<float> m_left_upper_corner;
    mathematics::Vector2<float> m_right_bottom_corner;

    friend bool operator==(const FontCharacterDescription&, const FontCharacterDescription&) = default;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("m_left_upper_corner", m_left_upper_corner);
        archive& boost::serialization::make_nvp("m_right_bottom_corner", m_right_bottom_corner);
    }
};

}  // namespace orv::render_system
