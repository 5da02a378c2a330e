#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace orv::graphics {
class BaseShader;
}

namespace orv::render_system {

class BaseEffectSemantic;

// One semantic of a pass's shader and the first constant register it writes.
struct SemanticWithConstantIndex {
    uint32_t constant_index = 0;
    std::shared_ptr<BaseEffectSemantic> semantic;  // the registry's shared instance
};

// A shader of an effect pass with the semantics that feed it, applied in order before `bind`.
struct ShaderWithSemantics {
    std::shared_ptr<graphics::BaseShader> shader;
    std::vector<SemanticWithConstantIndex> semantics;
};

}  // namespace orv::render_system
