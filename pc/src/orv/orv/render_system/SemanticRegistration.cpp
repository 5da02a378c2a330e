#include "orv/render_system/AdvancedRenderParametersSemantic.h"
#include "orv/render_system/BaseEffectSemantic.h"
#include "orv/render_system/InverseViewportDimensionsSemantic.h"
#include "orv/render_system/MaterialSemantic.h"
#include "orv/render_system/SamplerInfoSemantic.h"
#include "orv/render_system/SamplerTransformationSemantic.h"
#include "orv/render_system/WorldTransformationSemantic.h"

namespace orv::render_system {

void register_effect_semantics() {
    MaterialSemantic::register_semantic("ms");
    SamplerInfoSemantic::register_semantic("sis");
    AdvancedRenderParametersSemantic::register_semantic("arps");
    WorldTransformationSemantic::register_semantic("wts");
    InverseViewportDimensionsSemantic::register_semantic("ivds");
    SamplerTransformationSemantic::register_semantic("sts");
}

namespace {

// Effect files are read on the loader thread, which only looks keys up: the registry is complete
// before main runs. All six live in this one unit so that linking it links them all.
[[maybe_unused]] const bool g_semantics_registered = (register_effect_semantics(), true);

}  // namespace

}  // namespace orv::render_system
