#pragma once
#include "orv/graphics/BaseTexture.h"
#include "orv/image/Color4.h"
#include "orv/mathematics/Matrix4x4.h"
#include "orv/render_system/NestedResources.h"
#include "orv/resource_manager/ResourceID.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace orv::render_system {

// What a material instance binds: five channel textures with their texture matrices, and the
// colours the semantics pass on. Copying shares the textures and copies the rest.
//
// Archived as "channels" (how many channels hold a texture) and, per such channel in channel
// order, "channel" and "texture_id"; each texture is fetched at once on the device of the
// resource being loaded (a missing one leaves its channel empty). Colours and matrices are not
// archived.
class MaterialContext {
public:
    static constexpr std::size_t k_channel_count = 5;

    MaterialContext() { texture_matrices.fill(mathematics::Matrix4x4<float>::identity()); }

    std::array<std::shared_ptr<graphics::BaseTexture>, k_channel_count> textures;  // empty = stage unbound
    std::array<mathematics::Matrix4x4<float>, k_channel_count> texture_matrices;
    image::Color4<float> texture_factor{0.0f, 0.0f, 0.0f, 0.0f};  // added to the drawn texels
    image::Color4<float> colour{1.0f, 1.0f, 1.0f, 1.0f};          // multiplies the drawn texels
    image::Color4<float> specular_colour{1.0f, 1.0f, 1.0f, 1.0f};
    image::Color4<float> extra_colour{0.0f, 0.0f, 0.0f, 0.0f};

    // Raises Exception naming the channel when it is outside 0-4.
    static void check_channel(int32_t channel);

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        int32_t channels = 0;
        for (const auto& texture : textures)
            channels += texture ? 1 : 0;
        archive << boost::serialization::make_nvp("channels", channels);
        for (int32_t channel = 0; channel < static_cast<int32_t>(k_channel_count); ++channel) {
            if (!textures[channel])
                continue;
            resource_manager::ResourceID id = textures[channel]->resource_id();
            archive << boost::serialization::make_nvp("channel", channel);
            archive << boost::serialization::make_nvp("texture_id", id);
        }
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        int32_t channels = 0;
        archive >> boost::serialization::make_nvp("channels", channels);
        for (int32_t i = 0; i < channels; ++i) {
            int32_t channel = 0;
            archive >> boost::serialization::make_nvp("channel", channel);
            check_channel(channel);
            textures[channel] = fetch_texture(load_nested_id(archive, "texture_id"));
        }
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::render_system
