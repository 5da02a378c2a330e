#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orv::graphics {

class BaseTexture;

// Creates textures (rt_texture, and by the application's registration rt_logo and
// rt_font_texture) from PNG or JPEG files on the device their id's device index names. A file may
// also be stored as a colour picture "<stem>_diffuse<ext>" with a separate alpha picture
// "<stem>_alpha.jpg" or "<stem>_alpha.png". The texture is created in tf_a8r8g8b8 at the size the
// device allows, which may exceed the image; only the image's rectangle is written, from the
// top-left corner. Runs on the loader thread as well as on the main thread.
class TextureResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // Empty when neither the file nor its "_diffuse" picture exists: a missing texture is an
    // expected absence. Raises Exception for a damaged picture, an extension other than "png" or
    // "jpg", and a device index that names no registered device.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(
        const resource_manager::ResourceID& id) override;
};

// The rt_texture resource `name` on device `device_index`, through the global resource context
// manager; empty when it does not exist.
std::shared_ptr<BaseTexture> get_texture(const std::string& name, uint8_t device_index);

}  // namespace orv::graphics
