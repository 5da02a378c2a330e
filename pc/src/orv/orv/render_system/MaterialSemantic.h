#pragma once
#include "orv/render_system/BaseEffectSemantic.h"

namespace orv::render_system {

// "ms": the material colours. On the fixed-function path it switches lighting on
// with a white ambient light and the diffuse colour from the material, sets the material from the
// context's colours and the texture factor, and blends stage 0 as texture x diffuse and stage 1 as
// previous + texture factor: the drawn texels are multiplied by `colour`, then `texture_factor`
// is added. The shader path writes colour, specular, extra colour and texture factor.
class MaterialSemantic : public RegisteredSemantic<MaterialSemantic> {
public:
    void apply(uint32_t constant_index, RenderParameters& parameters, ShaderWithSemantics& entry) override;
};

}  // namespace orv::render_system
