#pragma once
#include "orv/graphics/DeviceResource.h"

#include <cstdint>

namespace orv::graphics {

// Geometry that draws itself on its owning device.
class BasePrimitive : public DeviceResource {
public:
    explicit BasePrimitive(GraphicsDevice* device) : DeviceResource(device) {}

    // 6. Draws; the program ignores the result.
    virtual int32_t draw() = 0;
};

}  // namespace orv::graphics
