#pragma once
#include "orv/mathematics/Matrix4x4.h"

#include <cstdint>
#include <memory>

namespace orv::graphics {
class BasePrimitive;
}

namespace orv::render_system {

class MaterialContext;
class RenderContext;

// Everything a draw needs from the drawing walk down to the device. The user-interface renderer
// builds one on the stack per frame and passes it by reference; the fields are used directly.
struct RenderParameters {
    // Bit 0 tells the world-transformation semantic to recompute world_projection (it clears the
    // bit). Whoever changes `world` sets bits 0 and 1; a frame starts with bits 0-2 set.
    static constexpr uint32_t k_world_projection_stale = 0x1;
    static constexpr uint32_t k_world_changed = 0x3;
    static constexpr uint32_t k_frame_start = 0x7;

    uint32_t flags = 0;
    mathematics::Matrix4x4<float> world = mathematics::Matrix4x4<float>::identity();  // of the drawn control
    mathematics::Matrix4x4<float> projection = mathematics::Matrix4x4<float>::identity();  // orthographic
    mathematics::Matrix4x4<float> world_projection =
        mathematics::Matrix4x4<float>::identity();      // world x projection
    RenderContext* render_context = nullptr;            // whose device every call uses
    std::shared_ptr<MaterialContext> material_context;  // set by the material or text primitive
    graphics::BasePrimitive* primitive = nullptr;       // the geometry being drawn
};

}  // namespace orv::render_system
