#pragma once
#include "orv/graphics/GraphicsDevice.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "support/ResourceWorld.h"

#include <memory>

#include "demo_data/BuildDataFolder.h"

namespace orv::test {

// The build's data with the application's resource setup (materials, the atlas, masks and layer
// files) on the recording device, and a user-interface context drawing on that device.
struct LayerWorld {
    ResourceWorld resources{build_data_folder()};
    std::shared_ptr<render_system::RenderContext> render_context = std::make_shared<render_system::RenderContext>(
        std::shared_ptr<graphics::GraphicsDevice>(resources.device.get(), [](graphics::GraphicsDevice*) {}));
    user_interface::UserInterfaceContext context{render_context};
};

}  // namespace orv::test
