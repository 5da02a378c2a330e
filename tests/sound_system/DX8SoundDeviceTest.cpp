/*
 * Runs the sound device against a backend that records its DirectSound calls and can make one
 * fail, then checks the volume and pan units both as numbers and as audible output. The device
 * makes its calls while it is constructed, so a recording or a prepared failure must be in place
 * before it. The steps are creating DirectSound, setting the cooperative level and asking for the
 * primary buffer; a failure skips the rest but still leaves a device that is listed under its
 * index.
 */
#include "orv/sound_system/BaseListener.h"
#include "orv/sound_system/sound_device_list.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"
#include "orv/sound_system_dx8_pc/direct_sound_units.h"

#include <gtest/gtest.h>

#include <functional>

#include "direct_sound/DirectSoundTestSupport.h"

namespace orv::sound_system_dx8_pc {
namespace {

namespace ds = platform::direct_sound;
using Calls = std::vector<std::string>;

int g_window;  // any window will do: the device only hands it to DirectSound

TEST(DX8SoundDeviceTest, BringsUpDirectSoundAndTheListenerWithoutSendingIt) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, true);
    // The list is compared whole: any listener value sent during construction would appear as a
    // fourth call.
    EXPECT_EQ(recording.calls(), (Calls{"DirectSoundCreate8()", "device.SetCooperativeLevel(2)",
                                        "device.CreateSoundBuffer(0x19, 0)"}));
    EXPECT_NE(device.direct_sound(), nullptr);
    ASSERT_NE(device.listener(), nullptr);
    EXPECT_EQ(device.listener()->front(), (mathematics::Vector3<float>{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(device.listener()->top(), (mathematics::Vector3<float>{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(sound_system::sound_device(device.index()), &device);
}

TEST(DX8SoundDeviceTest, ListenerSlotsSendTheStoredValues) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, true);
    const auto listener = device.listener();
    ASSERT_NE(listener, nullptr);
    // Assigning through the accessor only stores the value; apply_velocity sends it later.
    listener->velocity() = {0.5f, 0.0f, -2.0f};
    listener->top() = {0.0f, 0.0f, 1.0f};
    const struct {
        std::function<void()> call;
        std::string sent;
    } slots[] = {
        {[&] {
             listener->set_position({1.0f, 2.0f, 3.0f});
         },
         "primary.SetPosition(1, 2, 3, 0)"},
        {[&] { listener->apply_velocity(); }, "primary.SetVelocity(0.5, 0, -2, 0)"},
        {[&] { listener->apply_front(); }, "primary.SetOrientation(0, 0, 1, 0, 0, 1, 0)"},
        {[&] { listener->apply_top(); }, "primary.SetOrientation(0, 0, 1, 0, 0, 1, 0)"},
        {[&] { listener->apply_distance_factor(); }, "primary.SetDistanceFactor(1, 0)"},
        {[&] { listener->apply_doppler_factor(); }, "primary.SetDopplerFactor(1, 0)"},
        {[&] { listener->apply_rolloff_factor(); }, "primary.SetRolloffFactor(1, 0)"},
    };
    for (const auto& [call, sent] : slots) {
        // The log is emptied before each slot, so the comparison demands exactly one call from it.
        recording.clear_calls();
        call();
        EXPECT_EQ(recording.calls(), Calls{sent});
    }
    // set_position not only sends the position but also keeps it.
    EXPECT_EQ(listener->position(), (mathematics::Vector3<float>{1.0f, 2.0f, 3.0f}));
}

TEST(DX8SoundDeviceTest, PlatformFailuresLeaveAUsableDeviceWithoutListener) {
    const struct {
        const char* failing;  // the DirectSound call that fails, if any
        bool is_3d_enabled;
        bool has_direct_sound;
        // The number of recorded calls includes the failing one: a failure in the second step
        // gives 2.
        std::size_t calls;
    } cases[] = {
        {"DirectSoundCreate8", true, false, 1},
        {"SetCooperativeLevel", true, true, 2},  // the object is kept; only the rest is skipped
        {"CreateSoundBuffer", true, true, 3},
        {nullptr, false, true, 2},  // 3D disabled: no primary buffer is asked for
    };
    for (const auto& [failing, is_3d_enabled, has_direct_sound, calls] : cases) {
        SCOPED_TRACE(failing ? failing : "3D disabled");
        ds::RecordingBackend recording;
        // The failure is set up before the device exists, since the constructor makes the calls.
        // The last case has no failing call and leaves the backend alone.
        if (failing)
            recording.fail_next(failing, ds::DSERR_GENERIC);
        DX8SoundDevice device(&g_window, is_3d_enabled);
        EXPECT_EQ(device.direct_sound() != nullptr, has_direct_sound);
        EXPECT_EQ(device.listener(), nullptr);
        EXPECT_EQ(device.listener_interface(), nullptr);
        EXPECT_EQ(recording.calls().size(), calls);
        EXPECT_EQ(sound_system::sound_device(device.index()), &device);
    }
}

TEST(DX8SoundDeviceTest, DeviceWithout3DMakesNo3DSoundsAndMovesNoListener) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, false);
    // Drops the calls made by the constructor, so that an empty log below speaks for the create
    // functions alone.
    recording.clear_calls();
    EXPECT_EQ(device.create_sound_3d(), nullptr);
    EXPECT_EQ(device.create_sound_3d_at({1.0f, 2.0f, 3.0f}), nullptr);
    EXPECT_TRUE(recording.calls().empty());
}

TEST(DX8SoundDeviceTest, NoSoundOutputAtAllIsNotAFailure) {
    ds::set_playback_device_name("no such sound device");
    DX8SoundDevice device(&g_window, true);
    // The name matters only while the device is constructed. It is reset before the checks, so
    // later tests get the default output again.
    ds::set_playback_device_name(std::nullopt);
    EXPECT_EQ(device.direct_sound(), nullptr);
    EXPECT_EQ(device.listener(), nullptr);
    EXPECT_EQ(sound_system::sound_device(device.index()), &device);
}

TEST(DirectSoundUnitsTest, VolumeAndPanReachDirectSoundInItsUnits) {
    const struct {
        float volume;
        int32_t sent;
    } volumes[] = {{1.0f, 0}, {0.5f, -2500}, {0.0f, -5000}, {0.25f, -3750}};
    // Volume maps linearly to hundredths of a decibel, (volume - 1) * 5000: 0.25 gives -0.75 *
    // 5000 = -3750. The way back must return the same volume.
    for (const auto& [volume, sent] : volumes) {
        EXPECT_EQ(to_direct_sound_volume(volume), sent) << volume;
        EXPECT_FLOAT_EQ(from_direct_sound_volume(sent), volume);
    }
    const struct {
        float pan;
        int32_t sent;
    } pans[] = {{-1.0f, -10000}, {1.0f, 10000}, {0.0f, 0}, {0.5f, 5000}};
    // Pan is simply scaled by 10000, so 0.5 gives 5000 and the sign keeps the side.
    for (const auto& [pan, sent] : pans) {
        EXPECT_EQ(to_direct_sound_pan(pan), sent) << pan;
        EXPECT_FLOAT_EQ(from_direct_sound_pan(sent), pan);
    }
}

// Volume 0 is -50 dB, not silence; volume 0.5 is -25 dB.
TEST(DirectSoundUnitsTest, LowestVolumeIsQuietButHeard) {
    ds::LoopbackCapture capture;
    auto device = test::open_device();
    test::Ref<ds::IDirectSoundBuffer> buffer;
    // 8820 bytes hold 4410 mono samples of 16 bits, exactly the sine written below, so the loop
    // has no silent gap.
    ASSERT_EQ(test::create_buffer(device.get(), ds::DSBCAPS_CTRLVOLUME | ds::DSBCAPS_CTRLPAN,
                                  test::pcm_format(1, 16), 8820, buffer),
              ds::DS_OK);
    test::write_samples(buffer.get(), 0, test::sine(4410, 1.0));
    ASSERT_EQ(buffer->Play(0, 0, ds::DSBPLAY_LOOPING), ds::DS_OK);
    // The expected peak is 10^(dB / 20) for a sine of amplitude 1: -25 dB gives 0.0562341 and -50
    // dB gives 0.0031623.
    for (const auto& [volume, heard] : {std::pair{1.0f, 1.0f}, {0.5f, 0.0562341f}, {0.0f, 0.0031623f}}) {
        buffer->SetVolume(to_direct_sound_volume(volume));
        capture.render(512);  // the output glides to a new gain over a few hundred samples
        EXPECT_NEAR(test::peaks(capture.render(4410)).left, heard, heard * 0.01f) << volume;
    }
    // The volume is still at its lowest from the last round, so the left side is faint but above
    // zero. Full left pan, in contrast, must silence the right side completely.
    buffer->SetPan(to_direct_sound_pan(-1.0f));
    capture.render(512);
    const test::Peaks panned = test::peaks(capture.render(4410));
    EXPECT_GT(panned.left, 0.0f);
    EXPECT_EQ(panned.right, 0.0f);
}

}  // namespace
}  // namespace orv::sound_system_dx8_pc
