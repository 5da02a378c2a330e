/*
 * Tests sound lookup through the global resource context manager. The fixture puts two in-memory
 * files behind one SoundResourceContext, registers that context for four sound types and installs
 * the manager globally, where get_sound_2d and its siblings find it. A request names a file and a
 * device index; the context opens the file through the memory stream manager and keeps the
 * finished sound. The open counter and is_loaded show what was cached, and failure_text gives the
 * message of a failed load.
 */
#include "orv/resource_manager/BaseResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/sound_system/BaseSound3D.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/sound_system_dx8_pc/BaseBuffer.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"
#include "orv/sound_system_dx8_pc/Sound2D.h"

#include "platform/direct_sound/Backends.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "SoundTestSupport.h"

namespace orv::sound_system {
namespace {

namespace ds = platform::direct_sound;
using resource_manager::ResourceID;

// Only its address is used, as the window argument of the devices.
int g_window;

// Sound files by name, in memory; counts the opens.
class MemoryStreamManager : public resource_manager::BaseResourceStreamManager {
public:
    std::shared_ptr<std::istream> open_input_stream(const ResourceID& id) override {
        // Counted before the lookup, so a request for a missing name counts as an open too.
        ++opens;
        const auto found = files.find(id.name());
        // Each stream holds its own copy of the bytes, so it has its own read position and later
        // changes to the map don't reach it.
        return found == files.end() ? nullptr : test::memory_stream(found->second);
    }
    std::shared_ptr<std::ostream> open_output_stream(const ResourceID&) override { return nullptr; }
    std::shared_ptr<std::wistream> open_wide_input_stream(const ResourceID&) override { return nullptr; }
    std::shared_ptr<std::wostream> open_wide_output_stream(const ResourceID&) override { return nullptr; }
    file_system::Url resource_url(const ResourceID&) override { return {}; }
    file_system::Url type_root_url(const low_level_logic::NamedId&) override { return {}; }
    bool last_write_time(const ResourceID&, int64_t&) override { return false; }

    std::map<std::string, std::string> files;
    int opens = 0;
};

class SoundResourceContextTest : public ::testing::Test {
protected:
    SoundResourceContextTest() {
        streams->files["tone.ogg"] =
            demo_data::ogg_vorbis_file(demo_data::tone(440.0, 0.5, 22050, 1), 1, 22050);
        // A ".ogg" name holding WAVE data: the content decides.
        streams->files["click.ogg"] = demo_data::wave_file(test::ramp_bytes(8000), 1, 8000, 8);
        for (const auto& type :
             {rt_sound_2d(), rt_streamed_sound_2d(), rt_sound_3d(), rt_streamed_sound_3d()})
            manager->register_context(type, context);
        // The get_sound functions take no manager argument, so one must be installed globally
        // before a test body runs.
        resource_manager::set_resource_context_manager(manager);
    }
    // This body runs before the members are destroyed, so the global lets go of the manager while
    // the device and streams still exist.
    ~SoundResourceContextTest() override { resource_manager::set_resource_context_manager(nullptr); }

    // Declared before the device, so it is constructed first and destroyed last.
    ds::RecordingBackend recording;
    sound_system_dx8_pc::DX8SoundDevice device{&g_window, true};
    std::shared_ptr<MemoryStreamManager> streams = std::make_shared<MemoryStreamManager>();
    std::shared_ptr<SoundResourceContext> context = std::make_shared<SoundResourceContext>(streams);
    std::shared_ptr<resource_manager::ResourceContextManager> manager =
        std::make_shared<resource_manager::ResourceContextManager>(streams);
};

TEST_F(SoundResourceContextTest, CachesOneSoundPerNameAndType) {
    const auto effect = get_sound_2d("tone.ogg", device.index());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(get_sound_2d("tone.ogg", device.index()), effect);
    EXPECT_FALSE(effect->is_streamed());
    EXPECT_EQ(effect->resource_id().type(), rt_sound_2d());

    // Same name, other type: the type is part of the cache key, so this is a second sound with its
    // own open.
    const auto music = get_streamed_sound_2d("tone.ogg", device.index());
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music, effect);
    EXPECT_TRUE(music->is_streamed());

    const auto ambient = get_sound_3d("tone.ogg", device.index());
    ASSERT_NE(ambient, nullptr);
    EXPECT_EQ(get_sound_3d("tone.ogg", device.index()), ambient);
    // Five requests, three opens: one each for the 2D, streamed and 3D sound, while the two
    // repeats come from the cache.
    EXPECT_EQ(streams->opens, 3);
    EXPECT_NEAR(ambient->length(), 0.5f, 0.01f);
}

TEST_F(SoundResourceContextTest, ContentNotNameChoosesTheDecoder) {
    const auto click = get_sound_2d("click.ogg", device.index());
    ASSERT_NE(click, nullptr);
    // 8000 bytes of mono 8-bit data at 8000 samples a second last exactly 1 second.
    EXPECT_FLOAT_EQ(click->length(), 1.0f);
    const auto& format =
        std::static_pointer_cast<sound_system_dx8_pc::Sound2D>(click)->playback().buffer()->format();
    EXPECT_EQ(format.bits_per_sample, 8);
}

TEST_F(SoundResourceContextTest, MissingFileThrowsAndCachesNothing) {
    EXPECT_EQ(test::failure_text([&] { get_sound_2d("missing.ogg", device.index()); }),
              "Sound resource not found");
    EXPECT_FALSE(context->is_loaded(ResourceID(rt_sound_2d(), "missing.ogg", device.index())));
    // The same name now has data. Had the failure been cached, the next request would still fail.
    streams->files["missing.ogg"] = streams->files["tone.ogg"];
    EXPECT_NE(get_sound_2d("missing.ogg", device.index()), nullptr);  // tried again, found now
}

TEST_F(SoundResourceContextTest, FailedLoadsPassThroughAndCacheNothing) {
    // The bytes begin 0, 1, 2, 3, which matches neither the OggS nor the RIFF signature.
    streams->files["broken.ogg"] = test::ramp_bytes(100);
    EXPECT_EQ(test::failure_text([&] { get_sound_2d("broken.ogg", device.index()); }),
              "unknown sound stream format");
    EXPECT_FALSE(context->is_loaded(ResourceID(rt_sound_2d(), "broken.ogg", device.index())));
}

TEST_F(SoundResourceContextTest, SoundsAddNothingToALoadingGroup) {
    manager->begin_group("level");
    get_sound_2d("tone.ogg", device.index());
    get_streamed_sound_2d("click.ogg", device.index());
    EXPECT_EQ(manager->end_group(), 0);
}

TEST_F(SoundResourceContextTest, ThreeDTypesOnADeviceWithout3DOrNoDeviceFailCleanly) {
    sound_system_dx8_pc::DX8SoundDevice flat(&g_window, false);
    EXPECT_EQ(test::failure_text([&] { get_sound_3d("tone.ogg", flat.index()); }),
              "Sound resource not found: 3D sound on a device without 3D");
    // No device is expected at index 200. The check asks only that an Exception is thrown, not for
    // its text.
    EXPECT_NE(test::failure_text([&] { get_sound_2d("tone.ogg", 200); }), "(no exception)");
}

}  // namespace
}  // namespace orv::sound_system
