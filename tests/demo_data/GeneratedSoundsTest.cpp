/*
 * Loads sounds from the build's archives by name and checks what comes out of the device, not just
 * that the files open. The fixture joins the archives, a capture that renders on request and a
 * sound device; each test gets a sound through the context, checks its length and format, plays it
 * and measures the peaks of the rendered frames. Time passes for the sounds as frames are
 * rendered, so a streamed sound must be updated between the renders to keep its buffer filled.
 */
#include "orv/sound_system/BaseSound2D.h"
#include "orv/sound_system/BaseSound3D.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/sound_system_dx8_pc/BaseBuffer.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"
#include "orv/sound_system_dx8_pc/Sound2D.h"
#include "orv/sound_system_dx8_pc/Sound3D.h"

#include "platform/direct_sound/Backends.h"

#include "support/ResourceWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BuildDataFolder.h"
#include "direct_sound/DirectSoundTestSupport.h"

namespace {

using orv::test::build_data_folder;

namespace ds = platform::direct_sound;
using namespace orv::sound_system;
using orv::sound_system_dx8_pc::WaveFormat;
using orv::test::ResourceWorld;

// Only the address is used, as the window the device is given; the value is never read here.
int g_window;

// The cast is unchecked, so the sound must really be a Sound2D. The format is returned by
// reference, so the sound has to stay alive while it is read.
const WaveFormat& format_of(const std::shared_ptr<BaseSound2D>& sound) {
    return std::static_pointer_cast<orv::sound_system_dx8_pc::Sound2D>(sound)->playback().buffer()->format();
}

// The sounds of the build's archives, made through the sound context on a device that renders
// into memory, as a listener would hear them.
class GeneratedSoundsTest : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the capture is in place before the
    // device opens and outlasts it.
    ResourceWorld m_world{build_data_folder()};
    ds::LoopbackCapture m_capture;
    orv::sound_system_dx8_pc::DX8SoundDevice m_device{&g_window, true};
};

TEST_F(GeneratedSoundsTest, TheEffectsLoadWholeAndAreHeard) {
    struct Case {
        const char* name;
        uint16_t format_tag;  // every decoder hands PCM to the buffer
        // Bounds on the length in seconds; the lower one catches a file that was cut short.
        float shortest, longest;
    };
    for (const Case& c : {Case{"button_0.ogg", 1, 0.03f, 0.2f}, Case{"ticket_mark.wav", 1, 0.24f, 0.26f}}) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<BaseSound2D> sound = get_sound_2d(c.name, m_device.index());
        ASSERT_NE(sound, nullptr);
        EXPECT_FALSE(sound->is_streamed());
        EXPECT_GE(sound->length(), c.shortest);
        EXPECT_LE(sound->length(), c.longest);
        EXPECT_EQ(format_of(sound).format_tag, c.format_tag);
        EXPECT_EQ(format_of(sound).bits_per_sample, 16);
        sound->set_volume(1.0f);
        sound->play(false);
        // A sound could load with the right length and still be silent, so its start has to reach
        // a tenth of full level.
        EXPECT_GT(orv::test::peaks(m_capture.render(2205)).left, 0.1f);
        sound->stop();
    }
}

// The menu music: stereo, longer than three seconds, and heard without a gap through ten seconds
// of streaming, across its loop point.
TEST_F(GeneratedSoundsTest, TheMenuThemeStreamsAsAStereoLoop) {
    const std::shared_ptr<BaseSound2D> music = get_streamed_sound_2d("menu_theme.ogg", m_device.index());
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->is_streamed());
    EXPECT_GT(music->length(), 3.0f);
    EXPECT_EQ(format_of(music).channels, 2);
    music->set_volume(1.0f);
    music->play(true);
    // One hundred slices of 4410 frames are 441000 frames, which is ten seconds at 44100 per
    // second.
    for (int slice = 0; slice < 100; ++slice) {
        // The refill comes before each render, so the buffer holds fresh music by the time it is
        // heard.
        music->update_stream();
        const orv::test::Peaks heard = orv::test::peaks(m_capture.render(4410));
        // The first slice is left out, so a soft start is no failure.
        if (slice > 0) {
            ASSERT_GT(heard.left, 0.02f) << "slice " << slice;
            ASSERT_GT(heard.right, 0.02f) << "slice " << slice;
        }
    }
}

// The music of the places the cutscenes and levels show: each a stereo loop of a few seconds,
// heard without a gap through a loop and a quarter, across its seam.
TEST_F(GeneratedSoundsTest, EveryPlaceOfTheStoryHasAStereoMusicLoop) {
    for (const char* name :
         {"airfield_0.ogg", "train_station_0.ogg", "terminal_0.ogg", "room_0.ogg", "colombia_0.ogg",
          "castle_night_0.ogg", "sea_0.ogg", "sea_1.ogg", "rain_0.ogg", "underwater_0.ogg", "yacht_0.ogg",
          "london_0.ogg", "forest_0.ogg", "street_0.ogg", "garage_0.ogg", "paintings_0.ogg", "coast_0.ogg", "malta_0.ogg"}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<BaseSound2D> music = get_streamed_sound_2d(name, m_device.index());
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->is_streamed());
        EXPECT_GE(music->length(), 5.0f);
        EXPECT_LE(music->length(), 9.0f);
        EXPECT_EQ(format_of(music).channels, 2);
        music->set_volume(1.0f);
        music->play(true);
        // A loop of 6 seconds gives 6 * 1.25 * 10 = 75 slices of a tenth of a second, or 7.5
        // seconds, which passes the seam at 6.
        const int slices = static_cast<int>(music->length() * 1.25f * 10.0f);
        for (int slice = 0; slice < slices; ++slice) {
            music->update_stream();
            const orv::test::Peaks heard = orv::test::peaks(m_capture.render(m_capture.frequency() / 10));
            if (slice > 0) {
                ASSERT_GT(heard.left, 0.02f) << "slice " << slice;
            }
        }
        // Stopped here, this loop cannot cover a gap in the next one.
        music->stop();
    }
}

TEST_F(GeneratedSoundsTest, TheAmbientLoopIsAMonoSoundForPlacing) {
    const std::shared_ptr<BaseSound3D> ambient = get_sound_3d("ambient_wind_0.ogg", m_device.index());
    ASSERT_NE(ambient, nullptr);
    EXPECT_GT(ambient->length(), 3.0f);
    const auto& placed = std::static_pointer_cast<orv::sound_system_dx8_pc::Sound3D>(ambient);
    // DirectSound places only mono buffers in space, so a stereo file could not serve here.
    EXPECT_EQ(placed->playback().buffer()->format().channels, 1);
    EXPECT_NE(placed->playback().buffer_3d(), nullptr);
    ambient->set_position({0.0f, 0.0f, 1.0f});
    ambient->set_volume(1.0f);
    ambient->play(true);
    // The opening frames are rendered and dropped, so the measurement covers sound that is already
    // under way.
    m_capture.render(4410);
    EXPECT_GT(orv::test::peaks(m_capture.render(22050)).left, 0.02f);
}

}  // namespace
