#pragma once
#include "orv/render_system/BaseEffectSemantic.h"

namespace orv::render_system {

// "sis": the size of the channel's texture as (width, height, 0.5 / width,
// 0.5 / height). There is no fixed-function path.
class SamplerInfoSemantic : public RegisteredSemantic<SamplerInfoSemantic> {
public:
    void apply(uint32_t constant_index, RenderParameters& parameters, ShaderWithSemantics& entry) override;

    uint32_t channel() const { return m_channel; }

private:
    uint32_t m_channel = 0;  // the material-context texture channel read
};

}  // namespace orv::render_system
