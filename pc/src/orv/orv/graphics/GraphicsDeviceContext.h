#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace orv::graphics {

class GraphicsDevice;

// The process-wide list of graphics devices. A resource names its device by the device index
// byte of its ResourceID, a position in this list. The list owns no device; a released device's
// entry is set to null and its position is reused by the next registration, never removed.
//
// Written only on the main thread (registration at start-up, nulling at shutdown) and read
// without a lock by the loader thread.
class GraphicsDeviceContext {
public:
    // The device at `index`. An index read from data may be anything: 255 (no device), past the
    // list or a released entry all raise Exception naming the index.
    GraphicsDevice& device_at(uint8_t index) const;

    std::vector<GraphicsDevice*> devices;
};

// Puts `device` into the first null entry of `context`, else appends it, and writes the device's
// m_index. Raises Exception when all 255 usable positions are taken (255 means "no device").
void register_graphics_device(GraphicsDevice* device, GraphicsDeviceContext* context);

// The program's list: created by the plug-in binding, which keeps it alive through the owner
// and hands the raw pointer to the plug-in factory; the application's destructor clears the raw
// pointer and then the owner. Resource contexts reach devices through the raw pointer.
std::shared_ptr<GraphicsDeviceContext>& graphics_device_context_owner();
GraphicsDeviceContext*& graphics_device_context();

// The device at `index` in the program's list; raises Exception when there is no list or no
// device at `index`.
GraphicsDevice& graphics_device_at(uint8_t index);

}  // namespace orv::graphics
