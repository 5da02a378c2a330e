#pragma once
#include "orv/graphics_d3d/Device.h"
#include "orv/graphics_dx9/Api.h"

namespace orv::graphics_dx9 {

// The device of the orv_dx_9 plug-in, on Direct3D 9's fixed-function pipeline: the logic it
// shares with Direct3D 8 (graphics_d3d::Device) and what Direct3D 9 does on its own: the
// performance-analysis adapter, the capabilities of the created device and presentation
// parameters with a back buffer that follows the window's client area.
class GraphicsDevice final : public graphics_d3d::Device<Api> {
public:
    explicit GraphicsDevice(graphics::GraphicsDeviceContext* context);
    ~GraphicsDevice() override;

private:
    void fill_presentation_parameters() override;
    void on_device_created() override;
    void before_reset() override;
    void choose_adapter(uint32_t& device_type, uint32_t& behaviour) override;
};

}  // namespace orv::graphics_dx9
