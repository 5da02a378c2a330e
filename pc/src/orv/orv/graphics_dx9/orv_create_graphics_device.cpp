#include "orv/graphics/IndexBuffer.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/RenderTargetSet.h"
#include "orv/graphics/VertexBuffer.h"
#include "orv/graphics/VertexShader.h"
#include "orv/graphics_dx9/CubeTexture.h"
#include "orv/graphics_dx9/GraphicsDevice.h"
#include "orv/graphics_dx9/Primitive.h"
#include "orv/graphics_dx9/Texture.h"

#include <new>

namespace orv::graphics_dx9 {

namespace {

// This plug-in's own type-id registry numbers its device objects in this fixed order, before any
// other start-up code of the library registers them in whatever order the objects were linked.
struct TypeIdRegistration {
    TypeIdRegistration() {
        CubeTexture::static_type_id();
        graphics::PixelShader::static_type_id();
        graphics::VertexShader::static_type_id();
        graphics::VertexBuffer::static_type_id();
        graphics::IndexBuffer::static_type_id();
        Texture::static_type_id();
        Primitive::static_type_id();
        graphics::RenderTargetSet::static_type_id();
    }
};

__attribute__((init_priority(200))) TypeIdRegistration g_type_id_registration;

}  // namespace

}  // namespace orv::graphics_dx9

// The plug-in's one export. The program wraps the result in its own shared pointer, whose
// deleter runs the virtual destructor, that is this library's code.
extern "C" __attribute__((visibility("default"))) orv::graphics::GraphicsDevice* orv_create_graphics_device(
    orv::graphics::GraphicsDeviceContext* context) {
    return new (std::nothrow) orv::graphics_dx9::GraphicsDevice(context);
}
