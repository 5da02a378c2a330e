/*
 * Creates fonts and cell tables from their streams and hands them out. Creation picks the class
 * from the id's type, sets the id and then loads; lookup goes through the base context and copies
 * fonts before returning them.
 */
#include "orv/render_system/FontResourceContext.h"

#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/Font.h"
#include "orv/render_system/FontImplementation.h"

namespace orv::render_system {

std::shared_ptr<resource_manager::BaseResource> FontResourceContext::on_create_resource(
    const resource_manager::ResourceID& id) {
    const std::shared_ptr<std::istream> stream = stream_manager()->open_input_stream(id);
    if (!stream)
        throw_unreachable("FontResourceContext", 47, "Font resource not found");
    std::shared_ptr<resource_manager::BaseResource> resource;
    if (id.type() == rt_font())
        resource = std::make_shared<Font>(&graphics::graphics_device_at(id.device_index()));
    else if (id.type() == rt_font_implementation())
        resource = std::make_shared<FontImplementation>();
    else
        return nullptr;
    // Must precede the load: both classes pass the device index of their own id to the XML loader.
    resource->set_id(id);
    load_from_stream(*resource, *stream);
    return resource;
}

std::shared_ptr<resource_manager::BaseResource> FontResourceContext::get_resource(
    const resource_manager::ResourceID& id) {
    std::shared_ptr<resource_manager::BaseResource> resource = BaseResourceContext::get_resource(id);
    // The type id test makes the static cast below valid; cell tables and null results fall
    // through unchanged.
    if (resource && resource->type_id() == Font::static_type_id())
        return std::make_shared<Font>(static_cast<const Font&>(*resource));
    return resource;
}

}  // namespace orv::render_system
