#pragma once
#include <cstdint>

namespace orv::sound_system {

class BaseSoundDevice;

// The process-wide registry of sound devices. A device's position is its index byte, the one a sound
// resource's ResourceID names; 255 means no device. Written at start-up and shutdown on the main
// thread only, read without a lock afterwards. The list owns no device.

// Stores the device in the first empty slot, or appends it; returns its index. Called only by the
// BaseSoundDevice constructor. Throws Exception when all 255 usable positions are taken.
uint8_t register_sound_device(BaseSoundDevice* device);

// Empties the device's slot; the list never shrinks. Called only by the BaseSoundDevice destructor.
void unregister_sound_device(BaseSoundDevice* device);

// The device at that index; null for 255, an index past the list's end, or an empty slot.
BaseSoundDevice* sound_device(uint8_t index);

}  // namespace orv::sound_system
