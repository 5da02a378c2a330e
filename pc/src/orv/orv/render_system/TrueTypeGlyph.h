#pragma once
#include "orv/mathematics/Dimensions2.h"
#include "orv/mathematics/Vector2.h"

#include <boost/serialization/nvp.hpp>

namespace orv::render_system {

// Where one character's glyph sits in its font's atlas, and how far it advances.
struct TrueTypeGlyph {
    mathematics::Vector2<float> m_texture_top_left;      // texture coordinates, 0-1
    mathematics::Vector2<float> m_texture_bottom_right;  // texture coordinates, 0-1
    mathematics::Dimensions2<float> m_size_on_texture;   // the glyph box in atlas pixels
    float m_original_width = 0.0f;                       // the advance in pixels

    friend bool operator==(const TrueTypeGlyph&, const TrueTypeGlyph&) = default;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("m_texture_top_left", m_texture_top_left);
        archive& boost::serialization::make_nvp("m_texture_bottom_right", m_texture_bottom_right);
        archive& boost::serialization::make_nvp("m_size_on_texture", m_size_on_texture);
        archive& boost::serialization::make_nvp("m_original_width", m_original_width);
    }
};

}  // namespace orv::render_system
