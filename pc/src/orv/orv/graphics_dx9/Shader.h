#pragma once
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/VertexShader.h"

#include <istream>

namespace orv::graphics_dx9 {

// The plug-in's shader objects keep the base class's type id. The device always runs the
// fixed-function pipeline, so `load` and `bind` do nothing while m_fixed_function is set.
template <class Base>
class Shader : public Base {
public:
    explicit Shader(graphics::GraphicsDevice* device) : Base(device) {}

    void load(std::istream&) override {}
    void bind() override {}
};

using PixelShader = Shader<graphics::PixelShader>;
using VertexShader = Shader<graphics::VertexShader>;

}  // namespace orv::graphics_dx9
