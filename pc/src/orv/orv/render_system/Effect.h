#pragma once
#include "orv/low_level_logic/NamedId.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/render_system/EffectPass.h"
#include "orv/resource_manager/BaseResource.h"
#include "orv/resource_manager/VectorLoader.h"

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
        resource_manager::save_counted_items(archive, "passes_count", "pass", m_passes);
    }

    // Passes are appended one per item read, so a damaged count costs no allocation.
    template <class Archive>
    void load(Archive& archive, unsigned) {
        resource_manager::load_counted_items(archive, "passes_count", "pass", m_passes);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::render_system
