#include "orv/graphics/TextureResourceContext.h"

#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/graphics/GraphicsDeviceHelpers.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/graphics/TextureLock.h"
#include "orv/image/Image.h"
#include "orv/image/image_utils.h"
#include "orv/resource_manager/ResourceContextManager.h"

namespace orv::graphics {

namespace {

using resource_manager::ResourceID;

// The name split at its last "." into the stem and the extension with its ".". A name without
// "." is all stem with no extension (its "_diffuse" and "_alpha" files are looked up all the same).
std::pair<std::string, std::string> split_extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {name, std::string()};
    return {name.substr(0, dot), name.substr(dot)};
}

// Loads the picture of `id`, or of its "_diffuse" and "_alpha" files. False when there is none.
bool load_picture(resource_manager::BaseResourceStreamManager& streams, const ResourceID& id,
                  image::Image& picture) {
    if (const std::shared_ptr<std::istream> stream = streams.open_input_stream(id)) {
        image::Image::load(*stream, image::image_type(id.name()), picture);
        return true;
    }
    const auto [stem, extension] = split_extension(id.name());
    const ResourceID diffuse_id(id.type(), stem + "_diffuse" + extension, id.device_index());
    ResourceID alpha_id(id.type(), stem + "_alpha.jpg", id.device_index());
    const std::shared_ptr<std::istream> diffuse = streams.open_input_stream(diffuse_id);
    std::shared_ptr<std::istream> alpha = streams.open_input_stream(alpha_id);
    if (!alpha) {
        alpha_id = ResourceID(id.type(), stem + "_alpha.png", id.device_index());
        alpha = streams.open_input_stream(alpha_id);
    }
    if (!diffuse)
        return false;
    if (alpha) {
        image::Image::load(*diffuse, image::image_type(diffuse_id.name()), picture);
        image::Image::load(*alpha, picture, image::image_type(alpha_id.name()));
    } else {
        image::Image::load(*diffuse, image::image_type(id.name()), picture);
    }
    return true;
}

}  // namespace

std::shared_ptr<resource_manager::BaseResource> TextureResourceContext::on_create_resource(
    const ResourceID& id) {
    image::Image picture;
    if (!load_picture(*stream_manager(), id, picture))
        return nullptr;

    GraphicsDevice& device = graphics_device_at(id.device_index());
    std::shared_ptr<BaseTexture> texture = create_texture(device);
    texture->set_id(id);
    const auto width = static_cast<uint32_t>(picture.width());
    const auto height = static_cast<uint32_t>(picture.height());
    // Width first, then height: two separate questions in a fixed order.
    const uint32_t texture_width = device.texture_size(width);
    const uint32_t texture_height = device.texture_size(height);
    texture->create(texture_width, texture_height, tf_a8r8g8b8);
    {
        TextureLock lock(texture, lf_discard);
        texture->write(picture.pixels().data(), 0, 0, width * 4, 0, 0, width, height);
    }
    return texture;
}

std::shared_ptr<BaseTexture> get_texture(const std::string& name, uint8_t device_index) {
    return resource_manager::resource_context_manager().get_resource_as<BaseTexture>(
        ResourceID(rt_texture(), name, device_index));
}

}  // namespace orv::graphics
