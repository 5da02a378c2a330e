/*
 * Turns an 8-bit index into a device reference. Registration writes one position into both the
 * list and the device's m_index, so an index taken from a device leads back to it through
 * device_at. graphics_device_at does the same lookup on the process-wide list, whose raw pointer
 * must have been set first. Failed lookups throw, so callers get no null to test for.
 */
#include "orv/graphics/GraphicsDeviceContext.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/low_level_logic/Exception.h"

namespace orv::graphics {

GraphicsDevice& GraphicsDeviceContext::device_at(uint8_t index) const {
    if (index == resource_manager::k_no_device)
        throw Exception(MessageFormat("device index {0} names no device (list of {1})",
                                      static_cast<int>(index), static_cast<double>(devices.size())));
    // The size test comes first because it keeps devices[index] inside the vector: with two
    // devices, index 2 stops here without being read.
    if (index >= devices.size() || devices[index] == nullptr)
        throw Exception(MessageFormat("no graphics device is registered at index {0} of {1}",
                                      static_cast<int>(index), static_cast<double>(devices.size())));
    return *devices[index];
}

void register_graphics_device(GraphicsDevice* device, GraphicsDeviceContext* context) {
    std::vector<GraphicsDevice*>& devices = context->devices;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (devices[i] == nullptr) {
            devices[i] = device;
            device->m_index = static_cast<uint8_t>(i);
            return;
        }
    }
    // A 256th device would get index 255, which resource ids read as "no device"; the walk
    // above with an 8-bit counter would also never reach entries past 255.
    if (devices.size() >= resource_manager::k_no_device)
        throw Exception(MessageFormat("the device list is full ({0} devices, index {1} means none)",
                                      static_cast<double>(devices.size()),
                                      static_cast<int>(resource_manager::k_no_device)));
    // At most 254 entries exist here, so the new position fits the byte and stays below 255.
    devices.push_back(device);
    device->m_index = static_cast<uint8_t>(devices.size() - 1);
}

std::shared_ptr<GraphicsDeviceContext>& graphics_device_context_owner() {
    static std::shared_ptr<GraphicsDeviceContext> owner;
    return owner;
}

GraphicsDeviceContext*& graphics_device_context() {
    // Separate from the owner's pointer: assigning or clearing one leaves the other unchanged.
    static GraphicsDeviceContext* context = nullptr;
    return context;
}

GraphicsDevice& graphics_device_at(uint8_t index) {
    const GraphicsDeviceContext* context = graphics_device_context();
    if (context == nullptr)
        throw Exception(MessageFormat("device index {0} used before {1}", static_cast<int>(index),
                                      "a device list exists"));
    return context->device_at(index);
}

}  // namespace orv::graphics
