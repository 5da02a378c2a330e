#pragma once
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/IndexBuffer.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/RenderTargetSet.h"
#include "orv/graphics/VertexBuffer.h"
#include "orv/graphics/VertexShader.h"

#include <new>

namespace orv::graphics_d3d {

// A plug-in's own type-id registry numbers its device objects in this fixed order, before any
// other start-up code of the library registers them in whatever order the objects were linked.
// Each plug-in constructs one during its static initialisation, with a high priority.
template <class Api>
struct TypeIdRegistration {
    TypeIdRegistration() {
        Api::CubeTexture::static_type_id();
        graphics::PixelShader::static_type_id();
        graphics::VertexShader::static_type_id();
        graphics::VertexBuffer::static_type_id();
        graphics::IndexBuffer::static_type_id();
        Api::Texture::static_type_id();
        Api::Primitive::static_type_id();
        graphics::RenderTargetSet::static_type_id();
    }
};

// What the plug-in's factory returns: a new device made with the plug-in's allocator, null when
// the allocation fails. The program wraps it in its own shared pointer, whose deleter runs the
// virtual destructor, that is the plug-in's code.
template <class PluginDevice>
graphics::GraphicsDevice* new_device(graphics::GraphicsDeviceContext* context) {
    return new (std::nothrow) PluginDevice(context);
}

}  // namespace orv::graphics_d3d
