#pragma once
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/VertexShader.h"

#include <istream>

namespace orv::graphics_dx8 {

// The plug-in's shader objects keep the base class's type id and its constant registers, which
// the program's semantics write. There is no native shader: the device always runs the
// fixed-function pipeline, so loading, saving, device loss and binding all do nothing.
template <class Base>
class Shader : public Base {
public:
    explicit Shader(graphics::GraphicsDevice* device) : Base(device) {}

    void load(std::istream&) override {}
    void bind() override {}
};

using PixelShader = Shader<graphics::PixelShader>;
using VertexShader = Shader<graphics::VertexShader>;

}  // namespace orv::graphics_dx8
