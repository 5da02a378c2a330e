/*
 * Implements the semantic as a no-op that leaves registers and device untouched.
 */
#include "orv/render_system/AdvancedRenderParametersSemantic.h"

namespace orv::render_system {

void AdvancedRenderParametersSemantic::apply(uint32_t, RenderParameters&, ShaderWithSemantics&) {}

}  // namespace orv::render_system
