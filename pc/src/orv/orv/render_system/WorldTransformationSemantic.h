#pragma once
#include "orv/render_system/BaseEffectSemantic.h"

namespace orv::render_system {

// "wts": the world transformation. On the fixed-function path the whole
// world x projection travels as the device's view transformation (recomputed only when bit 0 of
// the parameters' flags asks for it); the shader path writes `world` alone.
class WorldTransformationSemantic : public RegisteredSemantic<WorldTransformationSemantic> {
public:
    void apply(uint32_t constant_index, RenderParameters& parameters, ShaderWithSemantics& entry) override;
};

}  // namespace orv::render_system
