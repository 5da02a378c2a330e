#include "orv/graphics/GraphicsDevice.h"

namespace orv::graphics {

GraphicsDevice::GraphicsDevice(GraphicsDeviceContext* context) : m_context(context) {}

GraphicsDevice::~GraphicsDevice() = default;

bool GraphicsDevice::is_ready() {
    return true;
}

int32_t GraphicsDevice::restore() {
    return 0;
}

int32_t GraphicsDevice::begin_scene() {
    return 0;
}

void GraphicsDevice::end_scene() {}

void GraphicsDevice::reserved_33(uint32_t) {}
void GraphicsDevice::begin_loading(const char*) {}
void GraphicsDevice::reserved_35(uint32_t) {}
void GraphicsDevice::reserved_36() {}
void GraphicsDevice::end_loading() {}

uint32_t GraphicsDevice::texture_size(uint32_t n) {
    // Sizes come from image files: stop at the largest power of two rather than wrap to 0 and
    // loop for ever on a width above 2^31.
    constexpr uint32_t k_largest = 0x80000000u;
    uint32_t size = 2;
    while (size < n && size < k_largest)
        size <<= 1;
    return size;
}

}  // namespace orv::graphics
