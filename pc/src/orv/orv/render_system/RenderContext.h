#pragma once
#include <memory>

namespace orv::graphics {
class GraphicsDevice;
}

namespace orv::render_system {

// How renderers, passes and semantics reach the device of a window: the window builds it from
// its own device and hands it to the user-interface context and renderer.
class RenderContext {
public:
    explicit RenderContext(std::shared_ptr<graphics::GraphicsDevice> device) : m_device(std::move(device)) {}

    graphics::GraphicsDevice& device() const { return *m_device; }
    const std::shared_ptr<graphics::GraphicsDevice>& device_pointer() const { return m_device; }

private:
    std::shared_ptr<graphics::GraphicsDevice> m_device;
};

}  // namespace orv::render_system
