#pragma once
#include "orv/graphics/SamplerState.h"
#include "orv/resource_manager/VectorLoader.h"

#include <boost/archive/basic_text_iprimitive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <istream>
#include <type_traits>
#include <vector>

namespace orv::render_system {

// Which material-context texture goes to which texture stage of a pass, and the sampler and
// texture-stage states set on that stage. Archived as "m_states", "m_channel" and
// "m_sampler_index" (the stage).
struct Sampler {
    static constexpr uint8_t k_stage_count = 16;
    static constexpr uint32_t k_channel_count = 5;

    uint8_t stage = 0;     // texture stage, 0-15
    uint32_t channel = 0;  // material-context texture, 0-4
    std::vector<graphics::SamplerState> states;

    // Raises Exception naming the value when the stage or the channel is out of range; a pass
    // would otherwise bind past the device's stages or read past the context's textures.
    void check() const { check(stage, channel); }
    static void check(uint32_t stage, uint32_t channel);

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("m_states", states);
        archive << boost::serialization::make_nvp("m_channel", channel);
        archive << boost::serialization::make_nvp("m_sampler_index", stage);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        resource_manager::load_vector(archive, "m_states", states);
        archive >> boost::serialization::make_nvp("m_channel", channel);
        // Text forms hold the stage as a decimal number, which the archive would cut to its low
        // byte (259 read as 3): read it whole and range-check it before it becomes a byte.
        uint32_t stored_stage = 0;
        if constexpr (std::is_base_of_v<boost::archive::basic_text_iprimitive<std::istream>, Archive>) {
            archive >> boost::serialization::make_nvp("m_sampler_index", stored_stage);
        } else {
            uint8_t byte = 0;
            archive >> boost::serialization::make_nvp("m_sampler_index", byte);
            stored_stage = byte;
        }
        check(stored_stage, channel);
        stage = static_cast<uint8_t>(stored_stage);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::render_system
