#pragma once
#include "orv/render_system/BaseEffectSemantic.h"

namespace orv::render_system {

// "ivds": the back-buffer size and its inverse, (W, H, 1 / W, 1 / H).
// There is no fixed-function path.
class InverseViewportDimensionsSemantic : public RegisteredSemantic<InverseViewportDimensionsSemantic> {
public:
    void apply(uint32_t constant_index, RenderParameters& parameters, ShaderWithSemantics& entry) override;
};

}  // namespace orv::render_system
