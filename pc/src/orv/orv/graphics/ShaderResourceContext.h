#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

namespace orv::graphics {

// Creates pixel and vertex shaders (rt_pixel_shader, rt_vertex_shader) on the device their id's
// device index names, and loads their byte code from the resource stream. Runs on the loader
// thread as well as on the main thread.
class ShaderResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // Raises Exception "Shader resource not found" when the file is missing, and when the id's
    // device index names no registered device or its type is no shader type.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(
        const resource_manager::ResourceID& id) override;
};

}  // namespace orv::graphics
