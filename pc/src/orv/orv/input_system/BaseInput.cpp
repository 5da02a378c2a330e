/*
 * Sends the follow-up event of a two-state input through its device, where value 5 counts as
 * pressed just like 1.
 */
#include "orv/input_system/BaseInput.h"

#include "orv/input_system/BaseInputDevice.h"
#include "orv/input_system/InputEvent.h"

namespace orv::input_system {

void DiscreteInput::on_changed(int32_t value, BaseInputDevice& device) {
    device.dispatch_event(id(), value != 0 ? et_pressed : et_released);
}

}  // namespace orv::input_system
