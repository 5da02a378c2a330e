/*
 * Checks how sound devices get their index in a shared list. Constructing a device takes the
 * lowest free slot or appends one, destroying it frees the slot, and sound_device() turns an index
 * back into a pointer, or null for an empty slot. The list outlives the single devices, so each
 * test must release its own.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system/BaseSoundDevice.h"
#include "orv/sound_system/sound_device_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace orv::sound_system {
namespace {

class PlainDevice : public BaseSoundDevice {
public:
    PlainDevice() : BaseSoundDevice(false) {}
    void init() override {}
    std::shared_ptr<BaseSound2D> create_sound_2d() override { return nullptr; }
    std::shared_ptr<BaseSound3D> create_sound_3d_at(const mathematics::Vector3<float>&) override {
        return nullptr;
    }
    std::shared_ptr<BaseSound3D> create_sound_3d() override { return nullptr; }
};

TEST(SoundDeviceListTest, FreedSlotIsReusedAndEmptySlotsNameNoDevice) {
    auto first = std::make_unique<PlainDevice>();
    auto second = std::make_unique<PlainDevice>();
    auto third = std::make_unique<PlainDevice>();
    const uint8_t freed = second->index();
    EXPECT_EQ(freed, first->index() + 1);
    EXPECT_EQ(third->index(), freed + 1);
    EXPECT_EQ(sound_device(first->index()), first.get());

    second.reset();
    EXPECT_EQ(sound_device(freed), nullptr);
    auto reusing = std::make_unique<PlainDevice>();
    EXPECT_EQ(reusing->index(), freed);
    EXPECT_EQ(sound_device(freed), reusing.get());
    auto appended = std::make_unique<PlainDevice>();
    EXPECT_EQ(appended->index(), third->index() + 1);

    EXPECT_EQ(sound_device(255), nullptr);
    EXPECT_EQ(sound_device(static_cast<uint8_t>(appended->index() + 1)), nullptr) << "past the end";
}

TEST(SoundDeviceListTest, RefusesAFullListInsteadOfReusingTheNoDeviceIndex) {
    std::vector<std::unique_ptr<PlainDevice>> devices;
    // Index 254 is the last one given out, because 255 means no device; the loop therefore ends
    // with 255 devices when the list starts empty.
    while (devices.empty() || devices.back()->index() < 254)
        devices.push_back(std::make_unique<PlainDevice>());
    EXPECT_THROW(PlainDevice(), Exception);
    devices[7].reset();
    // The temporary device lives only until the end of this statement, which frees slot 7 again.
    EXPECT_EQ(PlainDevice().index(), 7) << "a freed slot is still found in a full list";
}

}  // namespace
}  // namespace orv::sound_system
