#pragma once
#include "orv/graphics/DeviceResource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv::graphics {

// A pixel or vertex shader object: float4 constant registers that the effect semantics write,
// and the mark of the highest register written, which `bind` uploads up to.
class BaseShader : public DeviceResource {
public:
    using Register = std::array<float, 4>;

    BaseShader(GraphicsDevice* device, std::size_t register_count)
        : DeviceResource(device), m_registers(register_count, Register{}) {}

    // 6. Uploads registers 0 to the mark and sets the shader; does nothing while the device's
    // m_fixed_function is set.
    virtual void bind() = 0;

    std::vector<Register> m_registers;  // all zero at creation
    uint32_t m_highest_register = 0;    // index of the highest register written so far
};

}  // namespace orv::graphics
