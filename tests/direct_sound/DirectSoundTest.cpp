/*
 * Exercises an implementation of the DirectSound interfaces by playing known sine tones and
 * measuring what is heard. Most tests put a capture in place before they open a device, then
 * create a buffer, fill it, play it and render frames, so that time moves by exact amounts and
 * cursors and peaks can be predicted. Others use a recording backend, which logs calls, fails them
 * on demand and has its own clock, or a real output that runs by itself. Buffers are sized in
 * bytes and renders in frames; a mono 16-bit frame takes two bytes.
 */
#include <chrono>
#include <set>
#include <thread>

#include "direct_sound/DirectSoundTestSupport.h"

namespace orv::test {
namespace {

using namespace platform::direct_sound;

constexpr DWORD k_rate = 44100;
// A buffer accepts only the controls it was created with, so these sets decide which setters work.
// This one has no frequency control.
constexpr DWORD k_static_2d = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
constexpr DWORD k_streamed_2d =
    DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
// The mute flag silences the buffer beyond its maximum distance; without it, DirectSound keeps the
// gain reached there.
constexpr DWORD k_static_3d = DSBCAPS_MUTE3DATMAXDISTANCE | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRL3D;

TEST(DirectSoundTest, ConvertsVolumeAndPanLikeDirectSound) {
    // Volumes are hundredths of a decibel, so the gain is 10 to the power of volume / 2000: -2500
    // gives 10^-1.25 = 0.0562341. The bottom value is true silence, where the formula alone would
    // give 0.00001, ten times the tolerance.
    const struct {
        LONG volume;
        float gain;
    } volumes[] = {{0, 1.0f}, {-2000, 0.1f}, {-2500, 0.0562341f}, {-5000, 0.0031623f}, {-10000, 0.0f}};
    for (const auto& [volume, gain] : volumes)
        EXPECT_NEAR(volume_to_gain(volume), gain, 1e-6f) << volume;

    // Pan only lowers the far side, on the same scale: 2000 takes 20 decibels off the left and
    // leaves the right at full gain.
    const struct {
        LONG pan;
        float left, right;
    } pans[] = {
        {0, 1.0f, 1.0f}, {10000, 0.0f, 1.0f}, {-10000, 1.0f, 0.0f}, {2000, 0.1f, 1.0f}, {-2000, 1.0f, 0.1f}};
    for (const auto& [pan, left, right] : pans) {
        const ChannelGains gains = pan_to_gains(pan);
        EXPECT_NEAR(gains.left, left, 1e-6f) << pan;
        EXPECT_NEAR(gains.right, right, 1e-6f) << pan;
    }
}

TEST(DirectSoundTest, VolumeAndPanShapeWhatIsHeard) {
    LoopbackCapture capture;
    auto device = open_device();
    ASSERT_TRUE(device);
    const struct {
        LONG volume, pan;
        float left, right;
    } cases[] = {
        {0, 0, 0.5f, 0.5f},  // mono reaches both speakers at full level, as DirectSound plays it
        {-2500, 0, 0.5f * 0.0562341f, 0.5f * 0.0562341f},
        {0, 10000, 0.0f, 0.5f},
        {0, -10000, 0.5f, 0.0f},
        {-2000, 2000, 0.005f, 0.05f},
    };
    // Volume and pan multiply. In the last case the tone of 0.5 becomes 0.05 through the volume,
    // and the pan takes the left down to 0.005.
    for (const auto& [volume, pan, left, right] : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << volume << " pan " << pan);
        // The buffer belongs to one pass of the loop, so the next case is measured without this
        // looping tone.
        Ref<IDirectSoundBuffer> buffer;
        ASSERT_EQ(create_buffer(device.get(), k_static_2d, pcm_format(1, 16), 8820, buffer), DS_OK);
        write_samples(buffer.get(), 0, sine(4410, 0.5));
        ASSERT_EQ(buffer->SetVolume(volume), DS_OK);
        ASSERT_EQ(buffer->SetPan(pan), DS_OK);
        ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
        // The 8820 bytes are 4410 mono frames, so one render covers a full pass and surely meets
        // the tone's peak.
        const Peaks heard = peaks(capture.render(4410));
        EXPECT_NEAR(heard.left, left, 0.002f);
        EXPECT_NEAR(heard.right, right, 0.002f);
        // Starts at a value no buffer can have, which shows that the call really wrote the result.
        LONG read_back = 1;
        EXPECT_EQ(buffer->GetVolume(&read_back), DS_OK);
        EXPECT_EQ(read_back, volume);
    }
}

TEST(DirectSoundTest, RefusesWhatDirectSoundRefuses) {
    RecordingBackend recording;
    auto device = open_device();
    Ref<IDirectSoundBuffer> buffer;
    // Volume is the only control asked for, so pan, frequency and the 3D interface all have to be
    // refused below.
    ASSERT_EQ(create_buffer(device.get(), DSBCAPS_CTRLVOLUME, pcm_format(1, 16), 100, buffer), DS_OK);
    // The two values lie one step outside the valid range of -10000 to 0.
    EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    LONG volume = 1;
    EXPECT_EQ(buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, 0) << "a refused volume leaves the old one";
    EXPECT_EQ(buffer->SetPan(100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->SetFrequency(22050), DSERR_CONTROLUNAVAIL);
    void* query = nullptr;
    EXPECT_EQ(buffer->QueryInterface(IID_IDirectSound3DBuffer, &query), DSERR_NOINTERFACE);

    // The sizes, apart from the zero, are whole numbers of frames, so a refusal comes from the
    // format or the flags: 300 bytes are 100 mono frames of 24 bits, and 600 are 100 frames of
    // three 16-bit channels.
    const struct {
        const char* what;
        DWORD flags;
        WAVEFORMATEX format;
        DWORD bytes;
        HRESULT result;
    } refused[] = {
        {"stereo with 3D control", k_static_3d, pcm_format(2, 16), 400, DSERR_INVALIDPARAM},
        {"3D control with pan", k_static_3d | DSBCAPS_CTRLPAN, pcm_format(1, 16), 400, DSERR_INVALIDPARAM},
        {"24-bit samples", k_static_2d, pcm_format(1, 24), 300, DSERR_BADFORMAT},
        {"three channels", k_static_2d, pcm_format(3, 16), 600, DSERR_BADFORMAT},
        {"no bytes", k_static_2d, pcm_format(1, 16), 0, DSERR_INVALIDPARAM},
    };
    for (const auto& [what, flags, format, bytes, result] : refused) {
        Ref<IDirectSoundBuffer> refused_buffer;
        EXPECT_EQ(create_buffer(device.get(), flags, format, bytes, refused_buffer), result) << what;
        // A failed creation must leave the caller's reference empty as well as return the error.
        EXPECT_FALSE(refused_buffer) << what;
    }
}

TEST(DirectSoundTest, NoOpenableDeviceMeansNoDirectSound) {
    set_playback_device_name("no such sound device");
    // A non-null start value shows that the failing call clears the pointer itself.
    IDirectSound8* device = reinterpret_cast<IDirectSound8*>(1);
    EXPECT_EQ(DirectSoundCreate8(nullptr, &device, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
    // The device name outlives this call, so it is put back; otherwise the next open would look
    // for the same missing device.
    set_playback_device_name(std::nullopt);

    auto working = open_device();  // the null driver of the test run
    EXPECT_TRUE(working);
}

// A device on a real OpenAL output is fed by its own thread: a looping ring keeps moving.
TEST(DirectSoundTest, DeviceOutputPlaysOnItsOwn) {
    auto device = open_device();
    ASSERT_TRUE(device);
    Ref<IDirectSoundBuffer> ring;
    // At 44100 frames per second these 4410 bytes last 50 milliseconds, so the ring wraps many
    // times while it is polled.
    ASSERT_EQ(create_buffer(device.get(), k_streamed_2d, pcm_format(1, 16), 4410, ring), DS_OK);
    ASSERT_EQ(ring->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    std::set<DWORD> seen;
    // The deadline turns a stalled output into a failed check instead of an endless loop. Three
    // different positions prove movement without relying on exact timing.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen.size() < 3 && std::chrono::steady_clock::now() < give_up) {
        DWORD play = 0;
        ASSERT_EQ(ring->GetCurrentPosition(&play, nullptr), DS_OK);
        seen.insert(play);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(seen.size(), 3u);
    DWORD status = 0;
    ring->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST(DirectSoundTest, DuplicatesShareOneSampleStore) {
    LoopbackCapture capture;
    auto device = open_device();
    Ref<IDirectSoundBuffer> original;
    ASSERT_EQ(create_buffer(device.get(), k_static_2d, pcm_format(1, 16), 8820, original), DS_OK);
    Ref<IDirectSoundBuffer> duplicate;
    ASSERT_EQ(device->DuplicateSoundBuffer(original.get(), duplicate.out()), DS_OK);

    // Written through the original after duplicating: the duplicate plays it.
    write_samples(original.get(), 0, sine(4410, 0.25));
    void* original_bytes = nullptr;
    void* duplicate_bytes = nullptr;
    DWORD length = 0;
    // Locking the whole buffer from offset 0 cannot wrap, so one part is enough. Equal addresses
    // prove that both buffers use the same memory and not equal copies.
    ASSERT_EQ(original->Lock(0, 8820, &original_bytes, &length, nullptr, nullptr, 0), DS_OK);
    ASSERT_EQ(duplicate->Lock(0, 8820, &duplicate_bytes, &length, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(original_bytes, duplicate_bytes);
    original->Unlock(original_bytes, length, nullptr, 0);
    duplicate->Unlock(duplicate_bytes, length, nullptr, 0);

    ASSERT_EQ(duplicate->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_NEAR(peaks(capture.render(2205)).left, 0.25f, 0.002f);
    DWORD status = 0;
    original->GetStatus(&status);
    EXPECT_EQ(status, 0u) << "the original keeps its own play state";

    // The duplicate survives the original's release.
    original.reset();
    // Heard from the duplicate alone, the tone shows that the shared samples live until their last
    // user is gone.
    EXPECT_NEAR(peaks(capture.render(2205)).left, 0.25f, 0.002f);
}

// A streamed buffer is a ring: the play cursor follows what has been heard, wraps at the end, and
// bytes written behind it are heard on the next pass, which is what the refill logic relies on.
TEST(DirectSoundTest, StreamedRingCursorFollowsWhatIsHeardAndWraps) {
    LoopbackCapture capture(k_rate);
    auto device = open_device();
    constexpr DWORD k_frames = 11025;  // a quarter second of mono 16-bit
    // That makes 22050 bytes, the unit in which the cursors below are reported.
    constexpr DWORD k_bytes = k_frames * 2;
    Ref<IDirectSoundBuffer> ring;
    ASSERT_EQ(create_buffer(device.get(), k_streamed_2d, pcm_format(1, 16), k_bytes, ring), DS_OK);
    write_samples(ring.get(), 0, sine(k_frames, 0.5));
    ASSERT_EQ(ring->Play(0, 0, DSBPLAY_LOOPING), DS_OK);

    DWORD heard = 0;
    for (DWORD step : {1000u, 4000u, 3000u, 5000u}) {  // the third and fourth steps cross the end
        capture.render(step);
        heard += step;
        DWORD play = 0;
        DWORD write = 0;
        ASSERT_EQ(ring->GetCurrentPosition(&play, &write), DS_OK);
        // The cursor is a byte offset within the ring: after 13000 frames, 26000 % 22050 = 3950.
        EXPECT_EQ(play, heard * 2 % k_bytes) << "after " << heard << " frames";
        // Adding the ring size first keeps the unsigned difference from going below zero when the
        // write cursor has wrapped: with play at 22000 and write at 100, it is 150.
        const DWORD ahead = (write + k_bytes - play) % k_bytes;
        EXPECT_LE(ahead, k_bytes / 2) << "the write cursor stays just ahead of the play cursor";
    }

    // Refill the first half (long played) with a quieter tone; the next pass plays it.
    write_samples(ring.get(), 0, sine(k_frames / 2, 0.1));
    // After 13000 frames the ring is 1975 into a pass, so 9050 more reach its end.
    capture.render(k_frames - heard % k_frames);  // up to the start of the next pass
    // The refilled half is 5512 frames long. Ending 200 short of it keeps the old tone of 0.5 out
    // of the peak.
    const Peaks refilled = peaks(capture.render(k_frames / 2 - 200));
    EXPECT_NEAR(refilled.left, 0.1f, 0.002f);
}

TEST(DirectSoundTest, StaticBufferStopsAtItsEndAndStopKeepsThePosition) {
    LoopbackCapture capture;
    auto device = open_device();
    Ref<IDirectSoundBuffer> buffer;
    ASSERT_EQ(create_buffer(device.get(), k_static_2d, pcm_format(1, 16), 4000, buffer), DS_OK);
    write_samples(buffer.get(), 0, sine(2000, 0.5));

    // Without the looping flag the buffer plays through once and then stops by itself.
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    capture.render(1000);
    ASSERT_EQ(buffer->Stop(), DS_OK);
    DWORD play = 0;
    buffer->GetCurrentPosition(&play, nullptr);
    // The position is in bytes: 1000 mono frames of 16 bits are 2000. Stop leaves it there, and
    // the next Play starts from it.
    EXPECT_EQ(play, 2000u);
    EXPECT_EQ(peaks(capture.render(500)).left, 0.0f) << "stopped";

    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);  // continues from 2000 to the end, then stops
    capture.render(1500);
    // Starts non-zero, so the check below also proves that the status was written.
    DWORD status = 1;
    buffer->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    buffer->GetCurrentPosition(&play, nullptr);
    // Reaching the end rewinds the buffer, unlike an explicit Stop.
    EXPECT_EQ(play, 0u);
}

// OpenAL Soft gives a device 256 sources, and a game keeps more sounds loaded than that: a buffer
// takes a source only while it plays, so each of 300 live buffers is heard, the streamed ones
// through refills written behind the play cursor. More playing at once than OpenAL allows is
// refused by Play, and the refused buffer plays once another stops.
TEST(DirectSoundTest, ThreeHundredLiveBuffersAreAllHeard) {
    LoopbackCapture capture(k_rate);
    auto device = open_device();
    ASSERT_TRUE(device);
    constexpr int k_buffers = 300;
    constexpr DWORD k_frames = 11025;  // a quarter second of mono 16-bit
    // Indices 19, 39 and so on up to 299 are streamed, 15 of the 300, spread so that streamed and
    // static buffers take turns.
    const auto is_streamed = [](int i) { return i % 20 == 19; };
    // All buffers are created and filled before the first plays, so the whole set stays alive
    // while each is tried.
    std::vector<Ref<IDirectSoundBuffer>> buffers(k_buffers);
    for (int i = 0; i < k_buffers; ++i) {
        ASSERT_EQ(create_buffer(device.get(), is_streamed(i) ? k_streamed_2d : k_static_2d, pcm_format(1, 16),
                                k_frames * 2, buffers[i]),
                  DS_OK);
        write_samples(buffers[i].get(), 0, sine(k_frames, 0.5));
    }

    for (int i = 0; i < k_buffers; ++i) {
        SCOPED_TRACE(testing::Message() << "buffer " << i);
        IDirectSoundBuffer* buffer = buffers[i].get();
        ASSERT_EQ(buffer->Play(0, 0, is_streamed(i) ? DSBPLAY_LOOPING : 0), DS_OK);
        if (is_streamed(i)) {
            // With 11025 frames to a pass, 13000 is 1975 into the second. Rendering 9050 more
            // reaches the third, whose first half has been refilled with the quieter tone.
            constexpr DWORD k_heard = 13000;  // one pass and a bit
            capture.render(k_heard);
            write_samples(buffer, 0, sine(k_frames / 2, 0.1));
            capture.render(k_frames - k_heard % k_frames);  // up to the start of the next pass
            EXPECT_NEAR(peaks(capture.render(k_frames / 2 - 200)).left, 0.1f, 0.002f) << "refill heard";
        } else {
            EXPECT_NEAR(peaks(capture.render(1000)).left, 0.5f, 0.002f);
        }
        // Stopping gives the source back for the next buffer. The silence checked after it also
        // means that the next peak comes from one buffer only.
        ASSERT_EQ(buffer->Stop(), DS_OK);
        EXPECT_EQ(peaks(capture.render(300)).left, 0.0f) << "stopped";
    }

    // All at once: each Play either plays or is refused, leaving the buffer stopped.
    std::vector<IDirectSoundBuffer*> refused;
    IDirectSoundBuffer* playing = nullptr;
    for (auto& buffer : buffers) {
        const HRESULT result = buffer->Play(0, 0, DSBPLAY_LOOPING);
        DWORD status = 0;
        ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
        // The number that can play together is left open, since it depends on the output. The test
        // fixes only the outcome of each call: playing, or refused with this error and stopped.
        if (result == DS_OK) {
            EXPECT_NE(status & DSBSTATUS_PLAYING, 0u);
            playing = buffer.get();
        } else {
            EXPECT_EQ(result, DSERR_ALLOCATED);
            EXPECT_EQ(status, 0u);
            refused.push_back(buffer.get());
        }
    }
    ASSERT_NE(playing, nullptr);
    // Where every buffer found a source there is nothing to retry. Otherwise one stopped buffer
    // has to be enough for a refused one to start.
    if (!refused.empty()) {
        ASSERT_EQ(playing->Stop(), DS_OK);
        EXPECT_EQ(refused.front()->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    }
}

// Mono 3D buffer with minimum distance 1 and maximum 10 in front of the listener.
class DirectSound3DTest : public testing::Test {
protected:
    // The distances are set before playback starts, so the tone is never rendered with default
    // ones.
    void SetUp() override {
        device = open_device();
        ASSERT_EQ(create_buffer(device.get(), k_static_3d, pcm_format(1, 16), 8820, buffer), DS_OK);
        write_samples(buffer.get(), 0, sine(4410, 0.5));
        // This is a second interface on the same buffer: position and distances go through it,
        // while playback and samples stay with the first.
        ASSERT_EQ(buffer->QueryInterface(IID_IDirectSound3DBuffer, reinterpret_cast<void**>(placed.out())),
                  DS_OK);
        ASSERT_EQ(placed->SetMinDistance(1.0f, DS3D_IMMEDIATE), DS_OK);
        ASSERT_EQ(placed->SetMaxDistance(10.0f, DS3D_IMMEDIATE), DS_OK);
        ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    }

    // Summed peak of both channels, after the gain has settled.
    float loudness() {
        // These frames are thrown away, because they may still carry the gain from before the last
        // move.
        capture.render(1024);
        const Peaks heard = peaks(capture.render(2205));
        return heard.left + heard.right;
    }

    // Declared first, the capture exists before SetUp opens the device and is destroyed after the
    // interfaces below it.
    LoopbackCapture capture;
    Ref<IDirectSound8> device;
    Ref<IDirectSoundBuffer> buffer;
    Ref<IDirectSound3DBuffer> placed;
};

TEST_F(DirectSound3DTest, GainFallsWithDistanceAndIsZeroBeyondTheMaximum) {
    placed->SetPosition(0.0f, 0.0f, 1.0f, DS3D_IMMEDIATE);
    // Later measurements are divided by this one, at the minimum distance where the gain is full,
    // so the speaker levels themselves do not matter.
    const float at_one = loudness();
    ASSERT_GT(at_one, 0.1f);
    // The gain is the minimum distance divided by the distance, so 4 gives 0.25. Nearer than the
    // minimum it stays at 1, and beyond 10 the mute flag makes it 0.
    const struct {
        float distance;
        float ratio;
    } cases[] = {{0.5f, 1.0f}, {2.0f, 0.5f}, {4.0f, 0.25f}, {10.0f, 0.1f}, {10.5f, 0.0f}, {50.0f, 0.0f}};
    for (const auto& [distance, ratio] : cases) {
        placed->SetPosition(0.0f, 0.0f, distance, DS3D_IMMEDIATE);
        EXPECT_NEAR(loudness() / at_one, ratio, 0.01f) << "distance " << distance;
        // The formula knows nothing of the mute flag: it stops falling at the maximum distance, so
        // 50 still gives 0.1.
        EXPECT_NEAR(distance_gain(distance, 1.0f, 10.0f, 1.0f), std::max(ratio, 0.1f), 1e-6f);
    }

    // Moving the listener counts the same; rolloff 2 halves the gain at distance 2 once more.
    placed->SetPosition(0.0f, 0.0f, 12.0f, DS3D_IMMEDIATE);
    // DirectSound hands out its one listener through the primary buffer, which has to be created
    // with 3D control.
    Ref<IDirectSoundBuffer> primary;
    DSBUFFERDESC description;
    description.dwSize = k_buffer_description_size;
    description.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_LOCSOFTWARE | DSBCAPS_CTRL3D;
    ASSERT_EQ(device->CreateSoundBuffer(&description, primary.out(), nullptr), DS_OK);
    Ref<IDirectSound3DListener> listener;
    ASSERT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, reinterpret_cast<void**>(listener.out())),
              DS_OK);
    listener->SetPosition(0.0f, 0.0f, 10.0f, DS3D_IMMEDIATE);
    listener->SetRolloffFactor(2.0f, DS3D_IMMEDIATE);
    // The source is at 12 and the listener at 10, so the distance is 2. With rolloff 2 the gain is
    // 1 / (1 + 2 * (2 - 1)), a third.
    EXPECT_NEAR(loudness() / at_one, 1.0f / 3.0f, 0.01f);
}

// DirectSound's space is left-handed: facing +z, +x is on the right.
TEST_F(DirectSound3DTest, ListenerOrientationKeepsDirectSoundsHandedness) {
    placed->SetPosition(2.0f, 0.0f, 0.0f, DS3D_IMMEDIATE);
    capture.render(1024);
    Peaks heard = peaks(capture.render(2205));
    // Comparing the sides by a factor of two tests the direction without fixing an exact pan law.
    EXPECT_GT(heard.right, 2.0f * heard.left);

    Ref<IDirectSoundBuffer> primary;
    DSBUFFERDESC description;
    description.dwSize = k_buffer_description_size;
    description.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    ASSERT_EQ(device->CreateSoundBuffer(&description, primary.out(), nullptr), DS_OK);
    Ref<IDirectSound3DListener> listener;
    ASSERT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, reinterpret_cast<void**>(listener.out())),
              DS_OK);
    // The first three numbers are the front and the last three the top. Facing -z with the top
    // unchanged is a half turn, so the source at +x is now on the left.
    listener->SetOrientation(0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f, DS3D_IMMEDIATE);  // turned round
    capture.render(1024);
    heard = peaks(capture.render(2205));
    EXPECT_GT(heard.left, 2.0f * heard.right);
}

TEST(DirectSoundRecordingTest, LogsCallsInjectsFailuresAndKeepsTimeOnItsClock) {
    RecordingBackend recording;
    auto device = open_device();
    Ref<IDirectSoundBuffer> buffer;
    // Stereo 16-bit frames take four bytes, so 22050 * 4 = 88200 bytes hold one second.
    ASSERT_EQ(create_buffer(device.get(), k_streamed_2d, pcm_format(2, 16, 22050), 22050 * 4, buffer), DS_OK);
    // The failure is set for the next call of that name, and the calls that follow it go through.
    recording.fail_next("Lock", DSERR_INVALIDCALL);
    void* part = nullptr;
    DWORD bytes = 0;
    EXPECT_EQ(buffer->Lock(0, 100, &part, &bytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
    EXPECT_EQ(buffer->SetVolume(-2500), DS_OK);
    EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // The failed Lock is logged like the others, in call order. The creation flags 0x100e0 are the
    // four of the streamed set added together.
    EXPECT_EQ(recording.calls(), (std::vector<std::string>{
                                     "DirectSoundCreate8()",
                                     "device.SetCooperativeLevel(2)",
                                     "device.CreateSoundBuffer(0x100e0, 88200)",
                                     "buffer1.Lock(0, 100, 0x0)",
                                     "buffer1.SetVolume(-2500)",
                                     "buffer1.Play(0, 0, 0x1)",
                                 }));

    recording.advance(1.5);  // one and a half passes of the one-second ring
    DWORD play = 0;
    buffer->GetCurrentPosition(&play, nullptr);
    // One and a half seconds are 132300 bytes, and less one full pass of 88200 that leaves 44100,
    // the middle of the ring.
    EXPECT_EQ(play, 22050u * 4 / 2);
    const auto voice = recording.voice("buffer1");
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->playing && voice->looping);
    // The volume of -2500 set above arrives at the voice as a linear gain.
    EXPECT_NEAR(voice->gain, 0.0562341f, 1e-6f);

    // Creation can be made to fail by its name too, even though a device is already open.
    recording.fail_next("DirectSoundCreate8", DSERR_NODRIVER);
    Ref<IDirectSound8> refused;
    EXPECT_EQ(DirectSoundCreate8(nullptr, refused.out(), nullptr), DSERR_NODRIVER);
}

}  // namespace
}  // namespace orv::test
