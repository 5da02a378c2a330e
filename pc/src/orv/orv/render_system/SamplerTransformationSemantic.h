#pragma once
#include "orv/render_system/BaseEffectSemantic.h"

namespace orv::render_system {

// "sts": the texture matrix of the channel. There is no fixed-function
// path.
class SamplerTransformationSemantic : public RegisteredSemantic<SamplerTransformationSemantic> {
public:
    void apply(uint32_t constant_index, RenderParameters& parameters, ShaderWithSemantics& entry) override;

    uint32_t channel() const { return m_channel; }

private:
    uint32_t m_channel = 0;  // the material-context texture channel read
};

}  // namespace orv::render_system
