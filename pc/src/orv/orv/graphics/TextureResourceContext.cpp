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

#include <optional>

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

// A texture for a width x height picture on the device of `id`, at the size the device allows.
std::shared_ptr<BaseTexture> create_texture_for(const ResourceID& id, uint32_t width, uint32_t height) {
    GraphicsDevice& device = graphics_device_at(id.device_index());
    std::shared_ptr<BaseTexture> texture = create_texture(device);
    texture->set_id(id);
    // Width first, then height: two separate questions in a fixed order.
    const uint32_t texture_width = device.texture_size(width);
    const uint32_t texture_height = device.texture_size(height);
    texture->create(texture_width, texture_height, tf_a8r8g8b8);
    return texture;
}

// Makes the texture once the picture's size is known and writes every row into it as it is
// decoded, while the row is still in the cache: no whole picture is held in between.
class TextureRows final : public image::PictureRows {
public:
    explicit TextureRows(const ResourceID& id) : m_id(id) {}

    void begin(int32_t width, int32_t height, uint8_t) override {
        m_width = static_cast<uint32_t>(width);
        m_texture = create_texture_for(m_id, m_width, static_cast<uint32_t>(height));
        m_lock.emplace(m_texture, lf_discard);
    }
    void row(int32_t y, const uint8_t* pixels) override {
        m_texture->write(pixels, 0, 0, m_width * 4, 0, static_cast<uint32_t>(y), m_width, 1);
    }
    // The filled texture, unlocked.
    std::shared_ptr<BaseTexture> finish() {
        m_lock.reset();
        return m_texture;
    }

private:
    const ResourceID& m_id;
    uint32_t m_width = 0;
    std::shared_ptr<BaseTexture> m_texture;
    std::optional<TextureLock> m_lock;
};

// The texture of a picture stored as "_diffuse" and "_alpha" files; empty when there is no
// "_diffuse" file. The two are merged in a whole picture before anything is written.
std::shared_ptr<BaseTexture> load_split_picture(resource_manager::BaseResourceStreamManager& streams,
                                                const ResourceID& id) {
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
        return nullptr;
    image::Image picture;
    if (alpha) {
        image::Image::load(*diffuse, image::image_type(diffuse_id.name()), picture);
        image::Image::load(*alpha, picture, image::image_type(alpha_id.name()));
    } else {
        image::Image::load(*diffuse, image::image_type(id.name()), picture);
    }
    const auto width = static_cast<uint32_t>(picture.width());
    const auto height = static_cast<uint32_t>(picture.height());
    std::shared_ptr<BaseTexture> texture = create_texture_for(id, width, height);
    {
        TextureLock lock(texture, lf_discard);
        texture->write(picture.pixels().data(), 0, 0, width * 4, 0, 0, width, height);
    }
    return texture;
}

}  // namespace

std::shared_ptr<resource_manager::BaseResource> TextureResourceContext::on_create_resource(
    const ResourceID& id) {
    const std::shared_ptr<std::istream> stream = stream_manager()->open_input_stream(id);
    if (!stream)
        return load_split_picture(*stream_manager(), id);
    TextureRows rows(id);
    image::Image::load(*stream, image::image_type(id.name()), rows);
    return rows.finish();
}

std::shared_ptr<BaseTexture> get_texture(const std::string& name, uint8_t device_index) {
    return resource_manager::resource_context_manager().get_resource_as<BaseTexture>(
        ResourceID(rt_texture(), name, device_index));
}

}  // namespace orv::graphics
