#pragma once
#include "orv/graphics_d3d/Device.h"
#include "orv/graphics_dx8/Api.h"

#include "platform/direct_draw/DirectDraw.h"

namespace orv::graphics_dx8 {

// The device of the orv_dx_8 plug-in, the fallback when Direct3D 9 cannot be used: the logic it
// shares with Direct3D 9 (graphics_d3d::Device) and what Direct3D 8 does on its own: presentation
// parameters that always carry the window's size, a DirectDraw object that waits for the vertical
// blank before a windowed present, and a creation report that ends in the failing result.
class GraphicsDevice final : public graphics_d3d::Device<Api> {
public:
    explicit GraphicsDevice(graphics::GraphicsDeviceContext* context);
    ~GraphicsDevice() override;

    // Windowed: waits for the vertical blank first. A lost device is reported as such; otherwise
    // the result is the device's cooperative level.
    int32_t present() override;

private:
    void fill_presentation_parameters() override;
    void on_device_created() override;
    void release_device_objects() override;
    std::string failure_report_tail(int32_t result) const override;

    platform::direct_draw::IDirectDraw7* m_direct_draw = nullptr;
};

}  // namespace orv::graphics_dx8
