/*
 * Takes its key storage and registration from RegisteredSemantic, so looking up its registered key
 * succeeds instead of raising Exception.
 */
#pragma once
#include "orv/render_system/BaseEffectSemantic.h"

namespace orv::render_system {

// "arps": writes nothing.
class AdvancedRenderParametersSemantic : public RegisteredSemantic<AdvancedRenderParametersSemantic> {
public:
    void apply(uint32_t constant_index, RenderParameters& parameters, ShaderWithSemantics& entry) override;
};

}  // namespace orv::render_system
