/*
 * Keeps the registered devices in one vector, where position is index. Unregistering empties the
 * slot without erasing it, so the other devices keep their indexes, and the next registration
 * takes the first empty slot. With devices at 0, 1 and 2, removing the one at 1 and registering
 * another gives the newcomer index 1.
 */
#include "orv/sound_system/sound_device_list.h"

#include "orv/low_level_logic/Exception.h"

#include <algorithm>

#include <vector>

namespace orv::sound_system {

namespace {

constexpr std::size_t k_no_device = 255;

std::vector<BaseSoundDevice*>& devices() {
    static std::vector<BaseSoundDevice*> list;
    return list;
}

}  // namespace

uint8_t register_sound_device(BaseSoundDevice* device) {
    std::vector<BaseSoundDevice*>& list = devices();
    const auto empty = std::find(list.begin(), list.end(), nullptr);
    if (empty != list.end()) {
        *empty = device;
        return static_cast<uint8_t>(empty - list.begin());
    }
    // Index 255 stands for "no device" in a ResourceID, so it is never handed out.
    if (list.size() >= k_no_device)
        ORV_UNREACHABLE("too many sound devices");
    list.push_back(device);
    // The check above keeps the size at 255 or less after the push, so the index is at most 254
    // and fits the byte.
    return static_cast<uint8_t>(list.size() - 1);
}

void unregister_sound_device(BaseSoundDevice* device) {
    std::vector<BaseSoundDevice*>& list = devices();
    const auto entry = std::find(list.begin(), list.end(), device);
    if (entry != list.end())
        *entry = nullptr;
}

BaseSoundDevice* sound_device(uint8_t index) {
    const std::vector<BaseSoundDevice*>& list = devices();
    if (index == k_no_device || index >= list.size())
        return nullptr;
    return list[index];
}

}  // namespace orv::sound_system
