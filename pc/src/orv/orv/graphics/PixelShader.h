#pragma once
#include "orv/graphics/BaseShader.h"
#include "orv/low_level_logic/TypeId.h"

namespace orv::graphics {

// A pixel shader object with its 224 constant registers. The plug-ins derive their own class
// and keep this class's type id.
class PixelShader : public BaseShader {
    ORV_TYPE_ID_DECLARE()

public:
    static constexpr std::size_t k_register_count = 224;

    explicit PixelShader(GraphicsDevice* device) : BaseShader(device, k_register_count) {}

    int32_t type_id() const override;
};

}  // namespace orv::graphics
