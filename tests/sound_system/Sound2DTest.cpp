/*
 * Checks 2D playback by comparing the exact DirectSound calls, and the bytes left in the buffers,
 * with what a given wave should produce. Where a RecordingBackend is used, it is constructed
 * before the device, whose calls then show up in it, and it is usually cleared just before the
 * step under test. Waves built in memory go through load() into a buffer; for streamed sounds,
 * moving the play cursor and calling update_stream() brings in the later chunks. Buffers are
 * numbered in order of creation, so a new number after a stop means that the sound was loaded
 * again.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"
#include "orv/sound_system_dx8_pc/Sound2D.h"

#include "platform/direct_sound/Backends.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SoundTestSupport.h"

namespace orv::sound_system_dx8_pc {
namespace {

namespace ds = platform::direct_sound;
using Calls = std::vector<std::string>;
using test::failure_text;
using test::memory_stream;
using test::ramp_bytes;

int g_window;

// Copies count bytes of a recorded buffer from offset on. A released buffer gives an empty string,
// so a comparison with real data fails cleanly. The range must lie within the buffer, as the
// iterators are not checked.
std::string ring_bytes(const ds::RecordingBackend& recording, const std::string& buffer, size_t offset,
                       size_t count) {
    const auto voice = recording.voice(buffer);
    if (!voice)
        return {};
    return std::string(voice->samples.begin() + offset, voice->samples.begin() + offset + count);
}

// The buffer is exactly as large as the data, so one Lock covers it. 1000 bytes at 8000 bytes per
// second last 0.125 s.
TEST(Sound2DTest, StaticLoadFillsOneBufferWithTheWholeSound) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, false);
    recording.clear_calls();
    const std::string pcm = ramp_bytes(1000);
    auto sound = device.create_sound_2d();
    sound->load(memory_stream(demo_data::wave_file(pcm, 1, 8000, 8)), false);
    EXPECT_EQ(recording.calls(), (Calls{"device.CreateSoundBuffer(0xc0, 1000)", "buffer1.Lock(0, 1000, 0x0)",
                                        "buffer1.Unlock(1000, 0)", "buffer1.SetCurrentPosition(0)"}));
    EXPECT_EQ(ring_bytes(recording, "buffer1", 0, 1000), pcm);
    EXPECT_FLOAT_EQ(sound->length(), 0.125f);
    EXPECT_FALSE(sound->is_streamed());
}

// 8-bit mono at 400 Hz: chunks of 300 bytes, a ring of 1200; the play cursor is set by hand.
class StreamedSound2DTest : public ::testing::Test {
protected:
    void load(size_t data_bytes) {
        pcm = ramp_bytes(data_bytes);
        sound = std::static_pointer_cast<Sound2D>(device.create_sound_2d());
        sound->load(memory_stream(demo_data::wave_file(pcm, 1, 400, 8)), true);
    }
    // Moves the play cursor and lets the sound refill; returns the calls it made.
    Calls update_at(ds::DWORD play_cursor) {
        recording.set_play_cursor("buffer1", play_cursor);
        recording.clear_calls();
        sound->update_stream();
        return recording.calls();
    }
    std::string ring(size_t offset, size_t count) const {
        return ring_bytes(recording, "buffer1", offset, count);
    }
    // Unsigned 8-bit samples rest at 0x80, not at 0, so this is the byte that pads a chunk.
    static std::string silence(size_t count) { return std::string(count, '\x80'); }

    // Must stay above device: members are constructed in this order and destroyed in reverse, so
    // the recording is there for the device's whole life.
    ds::RecordingBackend recording;
    DX8SoundDevice device{&g_window, false};
    std::string pcm;
    std::shared_ptr<Sound2D> sound;
};

TEST_F(StreamedSound2DTest, LoadPrimesFourChunks) {
    recording.clear_calls();
    load(2000);
    EXPECT_EQ(recording.calls(),
              (Calls{"device.CreateSoundBuffer(0x100e0, 1200)", "buffer1.Lock(0, 1200, 0x0)",
                     "buffer1.Unlock(1200, 0)", "buffer1.SetCurrentPosition(0)"}));
    EXPECT_EQ(ring(0, 1200), pcm.substr(0, 1200));
    EXPECT_EQ(sound->playback().chunk_size(), 300u);
    EXPECT_EQ(sound->playback().last_filled_chunk(), 3);
    recording.clear_calls();
    sound->play(false);
    EXPECT_EQ(recording.calls(), Calls{"buffer1.Play(0, 0, 0x1)"});  // streams always loop in the ring
}

// A chunk is refilled once the cursor has left it: at 300 the cursor enters chunk 1, so bytes 0 to
// 299 take the next data, pcm from 1200 on. The 2000 bytes end 200 bytes into the refill of chunk
// 2. The sound must run on after that, because the chunks filled last are still waiting to be
// heard.
TEST_F(StreamedSound2DTest, RefillsTheChunkJustPlayedAndEndsOneRefillAfterTheLastByte) {
    load(2000);
    sound->play(false);
    EXPECT_EQ(update_at(300), (Calls{"buffer1.GetCurrentPosition()", "buffer1.Lock(0, 300, 0x0)",
                                     "buffer1.Unlock(300, 0)", "buffer1.GetCurrentPosition()"}));
    EXPECT_EQ(ring(0, 300), pcm.substr(1200, 300));
    EXPECT_EQ(update_at(350), Calls{"buffer1.GetCurrentPosition()"});  // still in chunk 1
    update_at(600);
    EXPECT_EQ(ring(300, 300), pcm.substr(1500, 300));
    update_at(900);  // the data ends inside this chunk
    EXPECT_EQ(ring(600, 300), pcm.substr(1800, 200) + silence(100));
    EXPECT_TRUE(sound->playback().is_data_exhausted());
    update_at(0);
    EXPECT_EQ(ring(900, 300), silence(300));
    update_at(300);
    update_at(600);
    EXPECT_FALSE(sound->playback().has_ended());
    // Six chunks have been left since play(), 6 x 300 = 1800 bytes, still short of the 2000 bytes
    // of data.
    EXPECT_EQ(sound->playback().played_bytes(), 1800u);

    // Reaching the end makes update_stream() stop the sound and load it anew into buffer2, which
    // is filled but not playing. That is why has_ended() is false again afterwards.
    const Calls calls = update_at(900);  // 2100 bytes played: the end has been heard
    EXPECT_NE(std::find(calls.begin(), calls.end(), "buffer1.Stop()"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "device.CreateSoundBuffer(0x100e0, 1200)"), calls.end());
    EXPECT_FALSE(sound->playback().has_ended());
    EXPECT_EQ(ring_bytes(recording, "buffer2", 0, 1200), pcm.substr(0, 1200));  // primed again
    EXPECT_FALSE(recording.voice("buffer2")->playing);
}

// With 200 bytes left for a chunk of 300, the refill takes 100 from the start of the data, and the
// next chunk goes on from byte 100. The data does not count as exhausted, since the loop went back
// to its start.
TEST_F(StreamedSound2DTest, LoopContinuesWithTheFirstBytesInsideTheSameChunk) {
    load(2000);
    sound->play(true);
    update_at(300);
    update_at(600);
    update_at(900);
    EXPECT_EQ(ring(600, 300), pcm.substr(1800, 200) + pcm.substr(0, 100));
    update_at(0);
    EXPECT_EQ(ring(900, 300), pcm.substr(100, 300));
    EXPECT_FALSE(sound->playback().is_data_exhausted());
}

// 1500 bytes are exactly five chunks: after the fifth nothing new decodes, and the last chunk
// must not be played again.
TEST_F(StreamedSound2DTest, DataEndingOnAChunkBoundaryEndsInsteadOfRepeating) {
    // 1200 bytes go into the ring at load and the refill at 300 takes the last 300, so the refill
    // at 600 finds nothing and must write silence over the old chunk 1.
    load(1500);
    sound->play(false);
    update_at(300);
    EXPECT_EQ(ring(0, 300), pcm.substr(1200, 300));
    update_at(600);
    EXPECT_EQ(ring(300, 300), silence(300));
}

TEST_F(StreamedSound2DTest, DataEndingOnAChunkBoundaryLoopsInsteadOfRepeating) {
    load(1500);
    sound->play(true);
    update_at(300);
    update_at(600);
    EXPECT_EQ(ring(300, 300), pcm.substr(0, 300));
}

// A stream shorter than a chunk loops by repeating its data inside each chunk.
TEST_F(StreamedSound2DTest, ShortLoopFillsWholeChunksWithRepeats) {
    load(130);
    // The loop is only requested by play(true), after the load, so the first chunk is still padded
    // with silence. The refill then repeats the data: 130 + 130 + 40 = 300 bytes.
    EXPECT_EQ(ring(0, 300), pcm + silence(170));
    sound->play(true);
    update_at(300);
    EXPECT_EQ(ring(0, 300), pcm + pcm + pcm.substr(0, 40));
}

// Each play() here starts the next voice, except after pause(), which stops both voices without
// moving their cursors. The play() that follows takes the voice started last, buffer2, with its
// own loop flag. stop() also sets the cursors back to 0.
TEST(Sound2DTest, VoicesTakeTurnsAndPauseResumesTheLastStarted) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, false);
    Sound2D sound(&device, 2);
    sound.load(memory_stream(demo_data::wave_file(ramp_bytes(400), 1, 8000, 8)), false);
    EXPECT_EQ(recording.calls().back(), "buffer2.SetCurrentPosition(0)");
    recording.clear_calls();
    sound.play(false);
    sound.play(true);
    sound.pause();
    sound.play(false);
    EXPECT_EQ(recording.calls(), (Calls{"buffer1.Play(0, 0, 0x0)", "buffer2.Play(0, 0, 0x1)",
                                        "buffer1.Stop()", "buffer2.Stop()", "buffer2.Play(0, 0, 0x0)"}));
    recording.clear_calls();
    sound.stop();
    EXPECT_EQ(recording.calls(), (Calls{"buffer1.Stop()", "buffer1.SetCurrentPosition(0)", "buffer2.Stop()",
                                        "buffer2.SetCurrentPosition(0)"}));
}

// DirectSound counts volume and pan in hundredths of a decibel, so 0.5 becomes -2500, which is -25
// dB, and a pan of -1 becomes -10000, the far left.
TEST(Sound2DTest, VolumeAndPanReachVoiceZeroInDirectSoundUnits) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, false);
    auto sound = device.create_sound_2d();
    EXPECT_EQ(sound->volume(), 0.0f);  // no voices yet
    sound->load(memory_stream(demo_data::wave_file(ramp_bytes(400), 1, 8000, 8)), false);
    recording.clear_calls();
    sound->set_volume(0.5f);
    sound->set_pan(-1.0f);
    EXPECT_EQ(recording.calls(), (Calls{"buffer1.SetVolume(-2500)", "buffer1.SetPan(-10000)"}));
    EXPECT_FLOAT_EQ(sound->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound->pan(), -1.0f);
}

TEST(Sound2DTest, DeviceWithoutDirectSoundGivesSilentSounds) {
    // The name has to be in place only while the device is constructed. It is reset right after,
    // so that it does not carry over into later tests.
    ds::set_playback_device_name("no such sound device");
    DX8SoundDevice device(&g_window, true);
    ds::set_playback_device_name(std::nullopt);
    auto sound = device.create_sound_2d();
    sound->load(memory_stream(ramp_bytes(10)), true);  // not even read
    sound->play(true);
    sound->update_stream();
    sound->stop();
    EXPECT_EQ(sound->length(), 0.0f);
    EXPECT_EQ(sound->volume(), 0.0f);
}

TEST(Sound2DTest, FailuresCarryTheirTextsAndLeaveNoVoices) {
    const std::string wave = demo_data::wave_file(ramp_bytes(400), 1, 8000, 8);
    const struct {
        const char* text;
        const char* failing;  // DirectSound call made to fail
        int voices;
        bool streamed;
        std::string bytes;
    } cases[] = {
        {"streamed buffer must be 1", nullptr, 2, true, wave},
        {"wave is blank", nullptr, 1, false, demo_data::wave_file(std::string(), 1, 8000, 8)},
        {"unknown sound stream format", nullptr, 1, false, ramp_bytes(400)},
        {"CreateSoundBuffer or buffer too small", "CreateSoundBuffer", 1, false, wave},
        {"CreateSoundBuffer or buffer too small", nullptr, 1, false,
         demo_data::wave_file(ramp_bytes(400), 3, 8000, 8)},  // three channels: DirectSound says no
        {"DuplicateSoundBuffer", "DuplicateSoundBuffer", 2, false, wave},
        {"Lock", "Lock", 1, false, wave},
        {"Lock", "Lock", 1, true, wave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ds::RecordingBackend recording;
        DX8SoundDevice device(&g_window, false);
        Sound2D sound(&device, c.voices);
        // Armed after the device exists, so that the failure hits a call made by load() and not
        // one from the device's own setup.
        if (c.failing)
            recording.fail_next(c.failing, ds::DSERR_GENERIC);
        EXPECT_EQ(failure_text([&] { sound.load(memory_stream(c.bytes), c.streamed); }), c.text);
        // A failed load must leave nothing half built: without voices, play() has no buffer to
        // start and makes no call.
        EXPECT_FALSE(sound.playback().has_voices());
        recording.clear_calls();
        sound.play(false);
        EXPECT_TRUE(recording.calls().empty());
    }
}

TEST(Sound2DTest, StopAndRefillFailuresCarryTheirTexts) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, false);
    auto sound = device.create_sound_2d();
    sound->load(memory_stream(demo_data::wave_file(ramp_bytes(2000), 1, 400, 8)), true);
    recording.fail_next("GetCurrentPosition", ds::DSERR_GENERIC);
    EXPECT_EQ(failure_text([&] { sound->update_stream(); }), "GetCurrentPosition");
    recording.fail_next("Stop", ds::DSERR_GENERIC);
    EXPECT_EQ(failure_text([&] { sound->stop(); }), "error on stop");
    recording.fail_next("Stop", ds::DSERR_GENERIC);
    EXPECT_EQ(failure_text([&] { sound->pause(); }), "error on stop");
}

// The music thread refills while the main thread stops the same sound (which reloads it): with the
// sound's lock held by both, neither ever meets the other's released buffers.
TEST(Sound2DTest, StopOnAnotherThreadDuringRefillsIsSafe) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, false);
    auto sound = device.create_sound_2d();
    sound->load(memory_stream(demo_data::wave_file(ramp_bytes(3000), 1, 400, 8)), true);
    sound->play(true);
    // Atomic because the main thread writes it while the music thread reads it. It must be set
    // before join(), or the loop never ends.
    std::atomic<bool> done = false;
    std::thread music([&] {
        while (!done) {
            recording.advance(0.25);
            sound->update_stream();
        }
    });
    for (int i = 0; i < 200; ++i) {
        sound->stop();
        sound->play(true);
    }
    done = true;
    music.join();
}

TEST(Sound2DTest, LoadingAgainReleasesTheOldBuffer) {
    ds::RecordingBackend recording;
    DX8SoundDevice device(&g_window, false);
    auto sound = device.create_sound_2d();
    const std::string wave = demo_data::wave_file(ramp_bytes(400), 1, 8000, 8);
    sound->load(memory_stream(wave), false);
    sound->load(memory_stream(wave), false);
    EXPECT_FALSE(recording.voice("buffer1").has_value());
    EXPECT_TRUE(recording.voice("buffer2").has_value());
}

}  // namespace
}  // namespace orv::sound_system_dx8_pc
