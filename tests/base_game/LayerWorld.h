#pragma once
#include "orv/base_game/LevelDescItem.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "support/ResourceWorld.h"

#include <cstdint>
#include <memory>
#include <string>

#include "demo_data/BuildDataFolder.h"

namespace orv::test {

// The build's data with the application's resource setup (materials, the atlas, masks and layer
// files) on the recording device, and a user-interface context drawing on that device.
struct LayerWorld {
    ResourceWorld resources{build_data_folder()};
    std::shared_ptr<render_system::RenderContext> render_context =
        std::make_shared<render_system::RenderContext>(std::shared_ptr<graphics::GraphicsDevice>(
            resources.device.get(), [](graphics::GraphicsDevice*) {}));
    user_interface::UserInterfaceContext context{render_context};
};

// An opaque layer over the box (x0, y0)-(x1, y1) without texture or mask: it draws nothing and
// hits by its box.
inline base_game::LevelDescItem plain_layer(const std::string& name, int32_t x0, int32_t y0, int32_t x1,
                                            int32_t y1) {
    base_game::LevelDescItem layer;
    layer.m_name = name;
    layer.m_bounds = {{x0, y0}, {x1, y1}};
    layer.m_texture_bounds = {{0, 0}, {x1 - x0, y1 - y0}};
    layer.m_opacity = 255;
    return layer;
}

}  // namespace orv::test
