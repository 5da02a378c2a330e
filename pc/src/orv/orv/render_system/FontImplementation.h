#pragma once
#include "orv/low_level_logic/NamedId.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"
#include "orv/render_system/FontCharacterDescription.h"
#include "orv/resource_manager/BaseResource.h"
#include "orv/resource_manager/VectorLoader.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace orv::render_system {

// The resource type of bitmap-font cell tables, "rt_font_implementation".
const low_level_logic::NamedId& rt_font_implementation();

// The character cells of a bitmap font, one per 8-bit character code, shared by every copy of
// the fonts that name it. Archived (XML, root "_this") as "Base", "m_characters", "m_scale" and
// "m_font_height".
class FontImplementation : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    static constexpr std::size_t k_character_count = 256;

    int32_t type_id() const override;
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;

    // Raises Exception naming the table when it does not hold exactly one cell per character
    // code: text is drawn by indexing the cells with the code.
    void check_characters() const;

    std::vector<FontCharacterDescription> m_characters =
        std::vector<FontCharacterDescription>(k_character_count);  // zeroed until loaded
    mathematics::Vector2<float> m_scale;
    int32_t m_font_height = 0;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("Base",
                                                  boost::serialization::base_object<BaseResource>(*this));
        archive << boost::serialization::make_nvp("m_characters", m_characters);
        archive << boost::serialization::make_nvp("m_scale", m_scale);
        archive << boost::serialization::make_nvp("m_font_height", m_font_height);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        archive >>
            boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
        resource_manager::load_vector(archive, "m_characters", m_characters);
        check_characters();
        archive >> boost::serialization::make_nvp("m_scale", m_scale);
        archive >> boost::serialization::make_nvp("m_font_height", m_font_height);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::render_system
