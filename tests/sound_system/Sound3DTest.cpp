/*
 * Checks how 3D sounds pass their placement to DirectSound, and what finally comes out of the
 * mixer. The first group loads short mono waves and compares the recorded calls, the gain or the
 * buffers that remain. Setters send their value at once when a buffer exists and otherwise only
 * store it. The last two tests replace the recording with a LoopbackCapture and measure peaks of
 * rendered output, so they cover 2D loading, volume and streaming together.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"
#include "orv/sound_system_dx8_pc/Sound2D.h"
#include "orv/sound_system_dx8_pc/Sound3D.h"

#include "platform/direct_sound/Backends.h"

#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "direct_sound/DirectSoundTestSupport.h"

namespace orv::sound_system_dx8_pc {
namespace {

namespace ds = platform::direct_sound;
using Calls = std::vector<std::string>;
using test::memory_stream;
using test::ramp_bytes;

int g_window;

// Built on the first call and then shared. It is mono because DirectSound refuses a 3D buffer with
// more channels.
const std::string& mono_wave() {
    static const std::string file = demo_data::wave_file(ramp_bytes(800), 1, 8000, 8);
    return file;
}

// The cast passes a null pointer through unchanged, so a caller can still check whether a 3D sound
// was made.
std::shared_ptr<Sound3D> make_sound(DX8SoundDevice& device) {
    return std::static_pointer_cast<Sound3D>(device.create_sound_3d());
}

// The position set before the load stays readable, but load() ends with SetMode and no
// SetPosition, so the new buffer has not been told about it.
TEST(Sound3DTest, LoadMakesAMuted3DBufferAndSendsNoStoredValue) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, true);
    auto sound = make_sound(device);
    sound->set_position({5.0f, 0.0f, 0.0f});  // not loaded: stored only
    recording.clear_calls();
    sound->load(memory_stream(mono_wave()), false);
    EXPECT_EQ(recording.calls(),
              (Calls{"device.CreateSoundBuffer(0x20090, 800)", "buffer1.Lock(0, 800, 0x0)",
                     "buffer1.Unlock(800, 0)", "buffer1.SetCurrentPosition(0)", "buffer1.SetMode(0, 0)"}));
    EXPECT_NE(sound->playback().buffer_3d(), nullptr);
    EXPECT_EQ(sound->position(), (mathematics::Vector3<float>{5.0f, 0.0f, 0.0f}));
}

TEST(Sound3DTest, SettersStoreAndSendTheirValues) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, true);
    auto sound = make_sound(device);
    sound->load(memory_stream(mono_wave()), false);
    // The angles lose their fraction when sent: 45.9 goes out as 45 and 90.2 as 90. One
    // apply_cone() turns this value into three calls.
    sound->cone() = {45.9f, 90.2f, {0.0f, 0.0f, -1.0f}, -600};
    recording.clear_calls();
    sound->set_position({1.0f, 2.0f, 3.0f});
    sound->set_min_distance(2.0f);
    sound->set_max_distance(50.0f);
    sound->set_volume(0.5f);
    sound->apply_velocity();
    sound->apply_cone();
    EXPECT_EQ(recording.calls(),
              (Calls{"buffer1.SetPosition(1, 2, 3, 0)", "buffer1.SetMinDistance(2, 0)",
                     "buffer1.SetMaxDistance(50, 0)", "buffer1.SetVolume(-2500)",
                     "buffer1.SetVelocity(0, 0, 0, 0)", "buffer1.SetConeAngles(45, 90, 0)",
                     "buffer1.SetConeOrientation(0, 0, -1, 0)", "buffer1.SetConeOutsideVolume(-600, 0)"}));
    EXPECT_FLOAT_EQ(sound->buffer_volume(), 0.5f);
    EXPECT_EQ(sound->max_distance(), 50.0f);
    // The sound is loaded here, so these exceptions do not come from a missing buffer.
    EXPECT_THROW(sound->apply_parameters({}), Exception);
    EXPECT_THROW(sound->apply_mode(0), Exception);
}

// By default DirectSound merely stops attenuating at the maximum distance, which would leave a
// faint sound. A gain of exactly 0 at distance 20, with a maximum of 10, shows that the buffer was
// created to go mute there.
TEST(Sound3DTest, BeyondItsMaximumDistanceASoundIsMuted) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, true);
    auto sound = make_sound(device);
    sound->load(memory_stream(mono_wave()), false);
    sound->set_max_distance(10.0f);
    sound->set_position({0.0f, 0.0f, 5.0f});
    EXPECT_GT(recording.voice("buffer1")->placement_gain, 0.0f);
    sound->set_position({0.0f, 0.0f, 20.0f});
    EXPECT_EQ(recording.voice("buffer1")->placement_gain, 0.0f);
}

TEST(Sound3DTest, StoppingAStreamedSoundReloadsItWithANew3DControl) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, true);
    auto sound = make_sound(device);
    sound->load(memory_stream(demo_data::wave_file(ramp_bytes(2000), 1, 400, 8)), true);
    // A load makes five calls, from CreateSoundBuffer to SetMode, so its first one is fifth from
    // the end, whatever the device recorded before.
    EXPECT_EQ(recording.calls()[recording.calls().size() - 5], "device.CreateSoundBuffer(0x30090, 1200)");
    sound->set_max_distance(10.0f);
    recording.clear_calls();
    sound->stop();
    const Calls calls = recording.calls();
    // SetMode comes last, so the maximum distance of 10 set on buffer1 is not sent after it to the
    // new buffer.
    EXPECT_EQ(calls.back(), "buffer2.SetMode(0, 0)");
    EXPECT_FALSE(recording.voice("buffer1").has_value());
    EXPECT_NE(sound->playback().buffer_3d(), nullptr);
}

TEST(Sound3DTest, SilentOrUnusableDevicesSendNothing) {
    ds::set_playback_device_name("no such sound device");
    DX8SoundDevice silent(&g_window, true);
    ds::set_playback_device_name(std::nullopt);
    auto sound = make_sound(silent);
    ASSERT_NE(sound, nullptr);  // 3D is enabled even though nothing can be heard
    sound->load(memory_stream(mono_wave()), false);
    sound->set_position({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(sound->buffer_volume(), 0.0f);

    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, true);
    auto stereo = make_sound(device);
    // DirectSound places only single-channel sounds.
    EXPECT_EQ(test::failure_text([&] {
                  stereo->load(memory_stream(demo_data::wave_file(ramp_bytes(800), 2, 8000, 8)), false);
              }),
              "CreateSoundBuffer or buffer too small");
    recording.clear_calls();
    stereo->set_position({1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(recording.calls().empty());
}

// What a listener would hear from a played 2D sound: a 0.5 sine at full volume, then at half
// volume (-25 dB).
TEST(SoundOutputTest, PlayedSoundIsHeardAtItsVolume) {
    ds::LoopbackCapture capture;
    DX8SoundDevice device(&g_window, false);
    auto sound = device.create_sound_2d();
    sound->load(memory_stream(demo_data::wave_file(demo_data::tone(441.0, 0.5, 44100, 1), 1, 44100)), false);
    sound->play(true);
    // -25 dB is a factor of 10^(-25/20) = 0.0562341, so half volume is heard at about 0.028. The
    // 4410 frames hold some 44 periods of the tone, enough to meet its peak.
    for (const auto& [volume, heard] : {std::pair{1.0f, 0.5f}, {0.5f, 0.5f * 0.0562341f}}) {
        sound->set_volume(volume);
        capture.render(512);  // the output glides to a new gain
        EXPECT_NEAR(test::peaks(capture.render(4410)).left, heard, heard * 0.02f) << volume;
    }
}

// A streamed loop that is refilled between slices of output never falls silent: the ring holds
// what the listener is about to hear, across the splice from the data's end to its start.
TEST(SoundOutputTest, StreamedLoopKeepsPlayingAcrossItsSplice) {
    ds::LoopbackCapture capture;
    DX8SoundDevice device(&g_window, false);
    auto sound = device.create_sound_2d();
    sound->load(memory_stream(demo_data::wave_file(demo_data::tone(441.0, 3.3, 44100, 1), 1, 44100)), true);
    sound->play(true);
    sound->set_volume(1.0f);
    // The ring holds four chunks of 0.75 s, 3 s in all, so 3.3 s of data cannot play without
    // refills. A slice lasts 0.05 s, which gives about 15 updates per chunk. Slice 0 is not
    // judged, as the gain is still gliding.
    for (int slice = 0; slice < 160; ++slice) {  // 8 s: the 3.3 s of data loop twice
        sound->update_stream();
        const test::Peaks heard = test::peaks(capture.render(2205));
        if (slice > 0)
            ASSERT_NEAR(heard.left, 0.5f, 0.02f) << "slice " << slice;
    }
}

}  // namespace
}  // namespace orv::sound_system_dx8_pc
