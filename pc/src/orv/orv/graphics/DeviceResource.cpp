/*
 * Gives both device events empty defaults, so derived resources override only what they need.
 */
#include "orv/graphics/DeviceResource.h"

namespace orv::graphics {

void DeviceResource::on_lost_device() {}

void DeviceResource::on_reset_device() {}

}  // namespace orv::graphics
