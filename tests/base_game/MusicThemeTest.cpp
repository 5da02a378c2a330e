/*
 * Checks how a stack of music themes fades, plays and stops its sounds. Pushing a theme covers the
 * one below, which fades out but stays on the stack; popping moves the top theme to a fading list
 * and wakes the one beneath. Most tests build the manager with false and call update() themselves,
 * so the levels are exact. The last two let its own thread do the work, one with a fake sound and
 * one with the real sound device rendering into memory.
 */
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/PairMusicTheme.h"
#include "orv/base_game/SimpleMusicTheme.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"

#include "platform/direct_sound/Backends.h"

#include "support/ResourceWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "demo_data/BuildDataFolder.h"
#include "direct_sound/DirectSoundTestSupport.h"

namespace orv::base_game {
namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

// A sound that only notes what is done to it. Safe to use from the music thread.
class FakeSound : public sound_system::BaseSound2D {
public:
    // The base class gets a null pointer here, since the fake keeps its own volume and length and
    // overrides what the tests use.
    explicit FakeSound(float length = 2.0f) : BaseSound2D(nullptr), m_length(length) {}

    void stop() override {
        note("stop");
        // Stops are counted as well as noted, because take_calls() empties the notes while the
        // count runs on through the whole test.
        ++stops;
    }
    void pause() override { note("pause"); }
    void update_stream() override { ++refills; }
    void set_volume(float volume) override {
        m_volume = volume;
        // The text is cut to four characters, not rounded: 0.25 becomes "0.250000" and then
        // "0.25".
        note("volume " + std::to_string(volume).substr(0, 4));
    }
    float volume() override { return m_volume; }
    float length() override { return m_length; }
    void set_pan(float) override {}
    float pan() override { return 0.0f; }

    // What was done since the last call, refills left out.
    Calls take_calls() {
        std::lock_guard guard(m_lock);
        // Moves the notes out and leaves an empty list in one step under the lock, so no call from
        // the music thread is lost or reported twice.
        return std::exchange(m_calls, {});
    }

    // Refills are counted and not noted, because their number depends on how many ticks have run
    // and would make the call lists differ from run to run.
    std::atomic<int> refills = 0;
    std::atomic<int> stops = 0;

protected:
    void on_load(std::shared_ptr<std::istream>, bool) override {}
    void on_play() override { note(is_looped() ? "play looped" : "play once"); }

private:
    void note(const std::string& call) {
        std::lock_guard guard(m_lock);
        m_calls.push_back(call);
    }

    // Guards the call list alone; the counters and the volume are atomics, so the tests can read
    // them while the music thread writes.
    std::mutex m_lock;
    Calls m_calls;
    std::atomic<float> m_volume = -1.0f;
    float m_length;
};

// Waits, without a time limit that could fail a slow run, for what the music thread does.
bool eventually(const std::function<bool()>& condition, std::chrono::seconds limit = 30s) {
    // A steady clock keeps the limit independent of changes to the system time. The condition is
    // tested before the limit, so one that already holds succeeds at once.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The manager's volume is 0.5 so that a theme's level and its sound's volume differ, and a mix-up
// of the two would show.
TEST(MusicThemeTest, ACoveredThemeFadesOutAndStopsWhileTheNewOneFadesIn) {
    MusicThemeManager music(false);
    music.set_volume(0.5f);
    auto a_sound = std::make_shared<FakeSound>();
    auto b_sound = std::make_shared<FakeSound>();
    auto a = std::make_shared<SimpleMusicTheme>(a_sound, true);
    auto b = std::make_shared<SimpleMusicTheme>(b_sound, true);

    music.push_theme(a);
    // At level 0 both before and after the play, then once more on activation.
    EXPECT_EQ(a_sound->take_calls(),
              (Calls{"volume 0.00", "play looped", "volume 0.00", "play looped", "volume 0.00"}));
    music.update(0.5f);
    music.update(0.5f);
    EXPECT_FLOAT_EQ(a->level(), 1.0f);
    EXPECT_FLOAT_EQ(a_sound->volume(), 0.5f);  // level x the music volume
    a_sound->take_calls();

    music.push_theme(b);
    EXPECT_FALSE(a->is_active());
    EXPECT_TRUE(b->is_active());
    b_sound->take_calls();
    struct Step {
        float a_level, b_level;
    };
    // Fades run at 1.0 per second; A passes below 0 on the fourth step, B is capped at 1.
    const Step steps[] = {{0.7f, 0.3f}, {0.4f, 0.6f}, {0.1f, 0.9f}, {0.0f, 1.0f}};
    for (const Step& step : steps) {
        // The count is taken before the update, so each step checks for exactly one more refill,
        // including the step on which the covered theme stops.
        const int a_refills = a_sound->refills;
        music.update(0.3f);
        EXPECT_NEAR(a->level(), step.a_level, 1e-6f);
        EXPECT_NEAR(b->level(), step.b_level, 1e-6f);
        EXPECT_NEAR(a_sound->volume(), step.a_level * 0.5f, 1e-6f);
        EXPECT_NEAR(b_sound->volume(), step.b_level * 0.5f, 1e-6f);
        EXPECT_EQ(a_sound->refills, a_refills + 1);  // held themes are refilled every tick
        // On the fourth step A would go from 0.1 to -0.2; it is held at 0 and stopped there. The
        // tick after the loop must not stop it a second time.
        EXPECT_EQ(a_sound->stops, step.a_level == 0.0f ? 1 : 0);
    }
    music.update(0.3f);
    EXPECT_EQ(a_sound->stops, 1);
    EXPECT_EQ(music.stack().size(), 2u);  // covered, not dropped
}

// Rising by 0.75 and falling by 0.75 lands on exactly 0, which these values allow in floating
// point. The stop needs a fade that passes below 0, so neither this tick nor the next one stops
// the sound; it goes on at volume 0.
TEST(MusicThemeTest, AFadeThatLandsOnZeroDoesNotStop) {
    MusicThemeManager music(false);
    auto sound = std::make_shared<FakeSound>();
    auto theme = std::make_shared<SimpleMusicTheme>(sound, true);
    music.push_theme(theme);
    music.update(0.75f);
    music.push_theme(std::make_shared<SimpleMusicTheme>(nullptr, true));
    music.update(0.75f);
    music.update(0.75f);
    EXPECT_EQ(theme->level(), 0.0f);
    EXPECT_EQ(sound->stops, 0);
    EXPECT_EQ(sound->volume(), 0.0f);
}

TEST(MusicThemeTest, PoppedThemesFadeOutAndAreReleased) {
    MusicThemeManager music(false);
    music.pop_theme();  // nothing to pop
    auto a_sound = std::make_shared<FakeSound>();
    auto b_sound = std::make_shared<FakeSound>();
    auto a = std::make_shared<SimpleMusicTheme>(a_sound, true);
    music.push_theme(a);
    music.update(1.0f);
    {
        // The block ends the test's own hold on this theme. After it the manager has the last
        // reference, and the weak pointer below can show when that one is released.
        auto b = std::make_shared<SimpleMusicTheme>(b_sound, false);
        music.push_theme(b);
        music.update(1.5f);  // A stopped, B full
    }
    a_sound->take_calls();
    EXPECT_EQ(a_sound->stops, 1);

    // A had been stopped by the long fade, so waking it means a new play from level 0, while the
    // popped theme fades from full level on the other list.
    music.pop_theme();
    EXPECT_TRUE(a->is_active());
    EXPECT_EQ(a_sound->take_calls(), (Calls{"play looped", "volume 0.00"}));  // from the start again
    ASSERT_EQ(music.fading().size(), 1u);
    std::weak_ptr<BaseMusicTheme> b = music.fading().front();
    music.update(0.5f);
    EXPECT_FLOAT_EQ(a->level(), 0.5f);
    EXPECT_FLOAT_EQ(b.lock()->level(), 0.5f);
    // The popped theme goes from 0.5 to below 0, so it is stopped once and dropped from the fading
    // list in the same update.
    music.update(0.6f);
    EXPECT_TRUE(music.fading().empty());
    EXPECT_TRUE(b.expired());
    EXPECT_EQ(b_sound->stops, 1);

    music.pop_theme();
    EXPECT_TRUE(music.stack().empty());
    EXPECT_EQ(music.fading().size(), 1u);
    // With the stack empty the call changes nothing: the theme already fading is neither removed
    // nor added again.
    music.pop_theme();
    EXPECT_EQ(music.fading().size(), 1u);
}

TEST(MusicThemeTest, TheSameThemeMayBeStackedTwice) {
    MusicThemeManager music(false);
    auto theme = std::make_shared<SimpleMusicTheme>(std::make_shared<FakeSound>(), true);
    music.push_theme(theme);
    music.push_theme(theme);
    EXPECT_EQ(music.stack(), (std::vector<std::shared_ptr<BaseMusicTheme>>{theme, theme}));
    // The covered theme has to be switched off before the new top is switched on. Here both are
    // the same object, so the opposite order would leave it inactive.
    EXPECT_TRUE(theme->is_active());
}

TEST(MusicThemeTest, TheVolumeReachesStackedThemesOnly) {
    MusicThemeManager music(false);
    auto low_sound = std::make_shared<FakeSound>();
    auto top_sound = std::make_shared<FakeSound>();
    auto popped_sound = std::make_shared<FakeSound>();
    music.push_theme(std::make_shared<SimpleMusicTheme>(low_sound, true));
    music.update(1.0f);
    music.push_theme(std::make_shared<SimpleMusicTheme>(top_sound, true));
    music.push_theme(std::make_shared<SimpleMusicTheme>(popped_sound, true));
    // Only the topmost theme fades in, to 0.25 in this step. It is then popped, so its sound
    // should keep 0.25 when the music volume changes.
    music.update(0.25f);
    music.pop_theme();

    music.set_volume(0.0f);
    EXPECT_EQ(low_sound->volume(), 0.0f);
    EXPECT_EQ(top_sound->volume(), 0.0f);
    EXPECT_FLOAT_EQ(popped_sound->volume(), 0.25f);
    EXPECT_EQ(music.fading().front()->volume(), 1.0f);
    EXPECT_EQ(music.volume(), 0.0f);

    auto later = std::make_shared<SimpleMusicTheme>(std::make_shared<FakeSound>(), true);
    music.push_theme(later);
    // A theme pushed later takes over the manager's current volume, so music that has been turned
    // down stays down when the theme changes.
    EXPECT_EQ(later->volume(), 0.0f);
}

// Calls the theme's methods directly, without a manager. Half a second brings the level to 0.5,
// and the volume of 0.5 makes that 0.25 for both sounds of the pair.
TEST(MusicThemeTest, ThemeSlotsReachEverySound) {
    auto first = std::make_shared<FakeSound>(3.0f);
    auto second = std::make_shared<FakeSound>(5.0f);
    PairMusicTheme pair(first, second);
    pair.set_volume(0.5f);
    pair.set_active(true);
    pair.update(0.5f);
    pair.on_activate();
    pair.stop();
    for (FakeSound* sound : {first.get(), second.get()}) {
        EXPECT_EQ(sound->take_calls(), (Calls{"volume 0.25", "play looped", "volume 0.25", "stop"}));
        EXPECT_EQ(sound->refills, 1);
    }
    EXPECT_EQ(pair.length(), 5.0f);
    EXPECT_EQ(SimpleMusicTheme(second, false).length(), 5.0f);

    // Without a (first) sound nothing is touched and the length is one second.
    PairMusicTheme no_first(nullptr, second);
    SimpleMusicTheme no_sound(nullptr, true);
    for (BaseMusicTheme* theme :
         {static_cast<BaseMusicTheme*>(&no_first), static_cast<BaseMusicTheme*>(&no_sound)}) {
        theme->set_active(true);
        theme->update(0.5f);
        theme->on_activate();
        theme->stop();
        EXPECT_EQ(theme->length(), 1.0f);
    }
    // The pair without a first sound does have a second one, and that one must stay untouched as
    // well.
    EXPECT_TRUE(second->take_calls().empty());

    EXPECT_EQ(pair.type_id(), PairMusicTheme::static_type_id());
    EXPECT_EQ(no_sound.type_id(), SimpleMusicTheme::static_type_id());
    EXPECT_NE(PairMusicTheme::static_type_id(), SimpleMusicTheme::static_type_id());
}

TEST(MusicThemeTest, StopJoinsTheThreadAndNothingRunsAfterIt) {
    MusicThemeManager music;
    auto sound = std::make_shared<FakeSound>();
    auto theme = std::make_shared<SimpleMusicTheme>(sound, true);
    music.push_theme(theme);
    // Waits until the thread has refilled the sound twice and raised its volume, so the stop below
    // interrupts a fade that is really running.
    ASSERT_TRUE(eventually([&] { return sound->refills >= 2 && sound->volume() > 0.0f; }));

    music.stop();
    EXPECT_EQ(sound->stops, 1);
    EXPECT_TRUE(music.stack().empty());
    // Both values are taken after stop() has returned. If the thread were still alive, the wait
    // further down would give it time to change them.
    const int refills = sound->refills;
    const Calls calls = sound->take_calls();

    // A theme pushed after the stop plays but is never faded or refilled.
    auto late_sound = std::make_shared<FakeSound>();
    auto late = std::make_shared<SimpleMusicTheme>(late_sound, true);
    music.push_theme(late);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(sound->refills, refills);
    EXPECT_TRUE(sound->take_calls().empty());
    EXPECT_EQ(late_sound->refills, 0);
    EXPECT_EQ(late->level(), 0.0f);
    EXPECT_EQ(late_sound->take_calls(),
              (Calls{"volume 0.00", "play looped", "volume 0.00", "play looped", "volume 0.00"}));
    music.stop();  // a second stop finds no thread
}

// Its address is passed to the sound device as the window; the value itself is not used here.
int g_window;

// The menu music through the real sound path: streamed from the archives on a device that renders
// into memory, faded in and kept filled by the music thread.
TEST(MusicThemeTest, TheMenuThemeIsHeardWhileTheThreadRuns) {
    namespace ds = platform::direct_sound;
    test::ResourceWorld world(test::build_data_folder());
    ds::LoopbackCapture capture;
    sound_system_dx8_pc::DX8SoundDevice device(&g_window, true);
    const std::shared_ptr<sound_system::BaseSound2D> sound =
        sound_system::get_streamed_sound_2d("menu_theme.ogg", device.index());
    ASSERT_NE(sound, nullptr);

    MusicThemeManager music;
    music.push_theme(std::make_shared<SimpleMusicTheme>(sound, true));
    // The fade runs at 1.0 per second, so full volume takes about a second of real time. Waiting
    // for it keeps the quiet start out of the measured slices.
    ASSERT_TRUE(eventually([&] { return sound->volume() >= 0.999f; }));
    for (int slice = 0; slice < 10; ++slice) {
        const test::Peaks heard = test::peaks(capture.render(4410));
        // The first slice is rendered but not judged; the later ones must be audible on both
        // channels, which shows that the thread keeps the stream filled.
        if (slice > 0) {
            EXPECT_GT(heard.left, 0.02f) << "slice " << slice;
            EXPECT_GT(heard.right, 0.02f) << "slice " << slice;
        }
        std::this_thread::sleep_for(60ms);  // let the thread refill behind the cursor
    }
    music.stop();
    // One block is rendered and thrown away after the stop, and the silence is measured on the
    // block after it.
    capture.render(1024);
    EXPECT_EQ(test::peaks(capture.render(2205)).left, 0.0f) << "stopped";
}

}  // namespace
}  // namespace orv::base_game
