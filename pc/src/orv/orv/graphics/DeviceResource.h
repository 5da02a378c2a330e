#pragma once
#include "orv/resource_manager/BaseResource.h"

namespace orv::graphics {

class GraphicsDevice;

// The base of every object that belongs to a device: textures, shaders, buffers, primitives (the
// plug-ins') and the program's dynamic primitive. Slots 0-3 come from BaseResource (destructor,
// `type_id`, `load`, `save`), then 4 `on_lost_device` and 5 `on_reset_device`.
class DeviceResource : public resource_manager::BaseResource {
public:
    // `device` owns the object; not owned here, never changed.
    explicit DeviceResource(GraphicsDevice* device) : m_device(device) {}

    // 4. The native device was lost; the base does nothing.
    virtual void on_lost_device();
    // 5. The native device was reset; the base does nothing.
    virtual void on_reset_device();

    GraphicsDevice* device() const { return m_device; }

private:
    GraphicsDevice* m_device;
};

}  // namespace orv::graphics
