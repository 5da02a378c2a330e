/*
 * Checks how loud a positioned sound source plays, when it starts and pauses its sounds, and how a
 * container stops a source by its control's name and fades its volume. The sounds are short
 * generated tones on a device with a recording backend, so the tests can ask whether a voice is
 * playing or looping. Voices are looked up as "buffer1", "buffer2" in the order in which the
 * sounds were made. Time passes through the steps given to update, with no real waiting.
 */
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/SoundSource.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/sound_system/BaseSound3D.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"
#include "orv/user_interface/BaseControl.h"

#include "platform/direct_sound/Backends.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "demo_data/SoundWriter.h"

namespace orv::ho_game {
namespace {

namespace ds = platform::direct_sound;
using Sounds = SoundSource::Sounds;
using Vector3 = mathematics::Vector3<float>;

// No window is opened; the device is given the address of this variable as its window.
int g_window;
constexpr float k_sound_seconds = 0.5f;

// Positioned sounds on a recording device: every sound is half a second long.
struct SoundWorld {
    // Builds the wave file in memory and loads it from a stream, so no sound file is needed. Each
    // call makes a separate sound with a voice of its own.
    std::shared_ptr<sound_system::BaseSound3D> sound() {
        auto made = device.create_sound_3d();
        made->load(std::make_shared<std::istringstream>(
                       demo_data::wave_file(demo_data::tone(440.0, k_sound_seconds, 8000, 1), 1, 8000)),
                   false);
        return made;
    }

    // Declared before the device so that it exists when the device is created and is destroyed
    // after it.
    ds::RecordingBackend recording;
    sound_system_dx8_pc::DX8SoundDevice device{&g_window, true};
};

TEST(SoundSourceTest, GainFallsLinearlyBetweenTheDistancesTimesTheFadeAndTheEffectsVolume) {
    SoundWorld world;
    struct Case {
        float distance;  // from the listener, along x
        float min, max;
        float fade, effects;
        float gain;
    };
    // Between the limits the gain is (max - distance) / (max - min): at 850 that is 350 / 700 =
    // 0.5. The last case multiplies this by the fade and the effects volume, 0.5 * 0.5 * 0.5 =
    // 0.125.
    const Case cases[] = {
        {300, 500, 1200, 1, 1, 1.0f},     // within the minimum: full
        {850, 500, 1200, 1, 1, 0.5f},     // half way
        {1200, 500, 1200, 1, 1, 0.0f},    // exactly at the maximum: silent
        {-1500, 500, 1200, 1, 1, 0.0f},   // beyond, on the left
        {850, 500, 1200, 0.5f, 0.5f, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " in " << c.min << "-" << c.max);
        base_game::sound_effects_volume() = c.effects;
        auto sound = world.sound();
        // One sound, no pause: it loops from construction.
        SoundSource source({SoundSource::k_listener_x + c.distance, 0, 0}, {sound}, nullptr, c.min, c.max, 0, 0);
        EXPECT_EQ(sound->volume(), 0.0f);  // silent until its first update
        source.update(0.02f, c.fade, {0, 0});
        EXPECT_NEAR(sound->volume(), c.gain, 1e-5f);
        // The sound is placed relative to the listener: the source stands at k_listener_x plus the
        // distance, and the sound gets the distance alone.
        EXPECT_EQ(sound->position(), (Vector3{c.distance, 0, 0}));
        EXPECT_EQ(sound->min_distance(), c.min);
        EXPECT_EQ(sound->max_distance(), c.max);
    }
    // The effects volume is shared by all tests in the process, so it is put back to full for
    // those that follow.
    base_game::sound_effects_volume() = 1.0f;
}

TEST(SoundSourceTest, ASourceOfOneSoundWithoutPauseLoopsFromConstruction) {
    SoundWorld world;
    auto sound = world.sound();
    SoundSource source({0, 0, 600}, {sound}, nullptr, 500, 1200, 0, 0);
    ASSERT_TRUE(world.recording.voice("buffer1"));
    EXPECT_TRUE(world.recording.voice("buffer1")->playing);
    EXPECT_TRUE(world.recording.voice("buffer1")->looping);
    for (int frame = 0; frame < 200; ++frame)  // four seconds: never restarted, never stopped
        source.update(0.02f, 1.0f, {0, 0});
    EXPECT_EQ(source.current, sound);
    EXPECT_TRUE(world.recording.voice("buffer1")->playing);
}

TEST(SoundSourceTest, PausesLastBetweenTheDelaysInclusiveAndStartAfterTheSoundHasEnded) {
    SoundWorld world;
    // A fixed seed, so that pauses drawn from std::rand repeat from run to run.
    std::srand(7);
    SoundSource source({SoundSource::k_listener_x, 0, 0}, {world.sound(), world.sound()}, nullptr, 500, 1200, 10, 30);
    constexpr double dt = 0.01;
    long frame = 0;
    // Starting at 0 makes the time from construction to the first sound count as a pause too, so
    // the first start is held to the same limits.
    long quiet_since = 0;  // frames
    long started_at = 0;
    int starts = 0;
    std::shared_ptr<sound_system::BaseSound3D> playing;
    // Twenty pauses of up to 30 seconds with half a second of sound each come to about 610
    // simulated seconds, or 61000 frames.
    while (starts < 20) {
        source.update(static_cast<float>(dt), 1.0f, {0, 0});
        ++frame;
        if (source.current && source.current != playing) {
            const double pause = (frame - quiet_since) * dt;
            // Starts and ends are noticed on whole frames, so the limits are widened by one frame
            // on either side.
            EXPECT_GE(pause, 10.0 - dt) << "start " << starts;
            EXPECT_LE(pause, 30.0 + dt) << "start " << starts;
            EXPECT_FALSE(source.current->is_looped());
            started_at = frame;
            ++starts;
        }
        if (playing && !source.current) {
            EXPECT_NEAR((frame - started_at) * dt, k_sound_seconds, 2 * dt);
            quiet_since = frame;
        }
        // Must come last: both checks above compare the source with its state in the previous
        // frame to notice a start or an end.
        playing = source.current;
    }
}

TEST(SoundSourceTest, AControlsSourceIsPlacedFromItsCentreAndStopsForGoodWhenFound) {
    SoundWorld world;
    user_interface::BaseControl clock("clock 1", nullptr);
    clock.set_position(300, 50);
    clock.set_size(100, 40);
    SoundSourcesContainer sources(nullptr);
    auto clock_sound = world.sound();
    auto free_sound = world.sound();
    sources.sources.push_back(std::make_shared<SoundSource>(Vector3{-20, 0, 0}, Sounds{clock_sound}, &clock, 1, 2, 0, 0));
    sources.sources.push_back(std::make_shared<SoundSource>(Vector3{1100, 0, 0}, Sounds{free_sound}, nullptr, 1, 2, 0, 0));
    EXPECT_EQ(sources.sources[0]->position.x, 330.0f);  // 300 + 100 / 2 - 20
    EXPECT_EQ(sources.sources[0]->control_name, "clock 1");
    EXPECT_EQ(sources.sources[1]->position.x, 1100.0f);
    EXPECT_EQ(sources.sources[1]->control_name, "");

    sources.stop_source("");  // no object has an empty name
    // The whole name has to match; "clock" is only the beginning of "clock 1" and stops nothing.
    sources.stop_source("clock");
    EXPECT_TRUE(world.recording.voice("buffer1")->playing);
    EXPECT_TRUE(world.recording.voice("buffer2")->playing);
    sources.stop_source("clock 1");
    EXPECT_FALSE(world.recording.voice("buffer1")->playing);
    EXPECT_FALSE(sources.sources[0]->enabled);
    // Two seconds of updates, four times the sound's length, must not start the stopped source
    // again, while the free one keeps looping.
    for (int frame = 0; frame < 100; ++frame)
        sources.update(0.02f);
    EXPECT_FALSE(world.recording.voice("buffer1")->playing);
    EXPECT_TRUE(world.recording.voice("buffer2")->playing);
}

TEST(SoundSourceTest, FadesRunOneSecondFromWhereTheVolumeIs) {
    SoundSourcesContainer sources(nullptr);
    struct Step {
        float target;  // a fade started before the time passes; < 0 for none
        float seconds;
        float volume;
    };
    // The steps run on one container, each from the volume the last one left. A fade takes one
    // second whatever its start: out from 0.5, a quarter of a second leaves 0.5 * 0.75 = 0.375,
    // where a fixed speed would leave 0.25.
    const Step steps[] = {
        {-1, 5.0f, 0.0f},   // silent before the first fade
        {1, 0.5f, 0.5f},    // half way in
        {0, 0.25f, 0.375f}, // out from where it had got to
        {-1, 0.75f, 0.0f},  // out after one second
        {1, 3.0f, 1.0f},
    };
    for (const Step& step : steps) {
        if (step.target >= 0)
            sources.start_fade(step.target);
        // The small margin keeps rounding in the summed time from adding a frame: half a second is
        // ten steps of 0.05.
        for (float t = 0; t < step.seconds - 1e-4f; t += 0.05f)
            sources.update(0.05f);
        EXPECT_NEAR(sources.volume(), step.volume, 1e-4f);
    }
}

}  // namespace
}  // namespace orv::ho_game
