#pragma once
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/VertexShader.h"

#include "platform/direct3d9/Direct3D9.h"

#include <cstdint>
#include <istream>
#include <iterator>
#include <vector>

namespace orv::graphics_dx9 {

// The plug-in's shader objects keep the base class's type id and its constant registers, which
// the program's semantics write. The device always runs the fixed-function pipeline (nothing
// clears m_fixed_function), so `load` and `bind` do nothing and no native shader is ever made.
template <class Base, class Native>
class Shader : public Base {
public:
    explicit Shader(graphics::GraphicsDevice* device) : Base(device) {}
    ~Shader() override { on_lost_device(); }

    // Reads nothing while the device is fixed-function; otherwise keeps the byte code.
    void load(std::istream& in) override {
        if (this->device()->m_fixed_function)
            return;
        m_byte_code.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void save(std::ostream&) const override {}
    void on_lost_device() override {
        if (m_native != nullptr) {
            m_native->Release();
            m_native = nullptr;
        }
    }
    void on_reset_device() override {}
    void bind() override {}

private:
    Native* m_native = nullptr;
    std::vector<uint8_t> m_byte_code;
};

using PixelShader = Shader<graphics::PixelShader, platform::direct3d9::IDirect3DPixelShader9>;
using VertexShader = Shader<graphics::VertexShader, platform::direct3d9::IDirect3DVertexShader9>;

}  // namespace orv::graphics_dx9
