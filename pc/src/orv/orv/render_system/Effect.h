#pragma once
#include "orv/low_level_logic/NamedId.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/render_system/EffectPass.h"
#include "orv/resource_manager/BaseResource.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace orv::render_system {

// The resource type of effects, "rt_effect".
const low_level_logic::NamedId& rt_effect();

// An ordered list of passes; drawing with an effect applies each pass in turn, and each pass
// draws the primitive once. Loaded from an XML archive (root "_this": "passes_count", then one
// "pass" each); the passes never change afterwards, and one effect is shared by every material
// that names it.
class Effect : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override;
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;

    std::vector<EffectPass> m_passes;  // in file order

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        int32_t count = static_cast<int32_t>(m_passes.size());
        archive << boost::serialization::make_nvp("passes_count", count);
        for (const EffectPass& pass : m_passes)
            archive << boost::serialization::make_nvp("pass", pass);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        int32_t count = 0;
        archive >> boost::serialization::make_nvp("passes_count", count);
        m_passes.clear();
        for (int32_t i = 0; i < count; ++i) {
            EffectPass pass;
            archive >> boost::serialization::make_nvp("pass", pass);
            m_passes.push_back(std::move(pass));
        }
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::render_system
