/*
 * Turns a shader id into a loaded shader: open the stream, find the device, create the object by
 * type, give it the id, then fill it from the stream. An exception on the way releases the shared
 * pointers held so far.
 */
#include "orv/graphics/ShaderResourceContext.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/graphics/GraphicsDeviceHelpers.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/graphics/VertexShader.h"
#include "orv/low_level_logic/Exception.h"

namespace orv::graphics {

std::shared_ptr<resource_manager::BaseResource> ShaderResourceContext::on_create_resource(
    const resource_manager::ResourceID& id) {
    // Opened before the device lookup, so a missing file is reported first even when the device
    // index is bad too.
    const std::shared_ptr<std::istream> stream = stream_manager()->open_input_stream(id);
    if (!stream)
        throw_unreachable("ShaderResourceContext", 48, "Shader resource not found");
    GraphicsDevice& device = graphics_device_at(id.device_index());
    std::shared_ptr<BaseShader> shader;
    // The last branch throws, so an unmatched type never reaches `set_id` with an empty pointer.
    if (id.type() == rt_pixel_shader())
        shader = create_pixel_shader(device);
    else if (id.type() == rt_vertex_shader())
        shader = create_vertex_shader(device);
    else
        throw Exception(MessageFormat("shader resource {0} has the type {1}, which is no shader type",
                                      id.name(), id.type().name()));
    shader->set_id(id);
    load_from_stream(*shader, *stream);
    return shader;
}

}  // namespace orv::graphics
