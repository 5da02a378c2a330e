#pragma once
#include "orv/image/Color4.h"
#include "orv/mathematics/Matrix4x4.h"

#include <array>
#include <memory>

namespace orv::graphics {
class BaseTexture;
}

namespace orv::render_system {

// What a material instance binds: five channel textures with their texture matrices, and the
// colours the semantics pass on. Copying shares the textures and copies the rest.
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
};

}  // namespace orv::render_system
