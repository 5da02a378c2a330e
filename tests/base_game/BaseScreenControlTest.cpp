/*
 * Drives BaseScreenControl directly, with no screens manager, through its timed action queue and
 * its named animations, and ends with the archive slots of a BaseGameScreen subclass. Time reaches
 * the screen only through `update(step)`: the step is taken off the waiting actions and also
 * advances the playing animation instances. The action tests compare a shared log, so they check
 * order as well as which actions ran. The animation tests read the instance's own fields, because
 * a screen and its caller share the same instance.
 */
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseGameScreen.h"
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/PlayScreenAnimationAction.h"

#include "RecordingScreen.h"
#include "support/ArchiveTestSupport.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

namespace orv::base_game {
namespace {

using test::Log;
using test::logging_action;
using test::RecordingScreen;

// The delay counts down by each step and the action runs as soon as the rest is not positive. For
// 0.3 with steps of 0.25, the first update leaves about 0.05 and the second about -0.2, so it runs
// in update 2.
TEST(BaseScreenControlTest, ActionRunsInTheUpdateThatBringsItsDelayToZeroOrBelow) {
    struct Case {
        const char* what;
        float delay;
        std::vector<float> steps;
        int runs_in;  // 1-based update, 0: not yet
    };
    // 0.25, 0.5 and 1.0 are exact in binary floating point, so the first row really lands on 0 and
    // checks that 0 itself counts as due.
    const Case cases[] = {
        {"0.5 with steps of 0.25 lands exactly on 0", 0.5f, {0.25f, 0.25f, 0.25f}, 2},
        {"0 runs in the next update, even a step of 0", 0.0f, {0.0f}, 1},
        {"0.3 passes 0 in the second step", 0.3f, {0.25f, 0.25f}, 2},
        {"1.0 still waits after 0.75", 1.0f, {0.25f, 0.25f, 0.25f}, 0},
        {"a long step covers the whole delay", 2.0f, {5.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        BaseScreenControl screen(nullptr, "screen");
        screen.add_action(logging_action(log, "a"), c.delay);
        int ran_in = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            screen.update(c.steps[i]);
            // Keeps the first update that ran the action; a second run would not change `ran_in`,
            // but the size check after the loop would catch it.
            if (!log.empty() && ran_in == 0)
                ran_in = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(ran_in, c.runs_in);
        EXPECT_LE(log.size(), 1u) << "an action runs once";
    }
}

// One step of 0.25 makes both entries due: "a" falls from 0.1 to -0.15 and "b" from 0 to -0.25.
// "b" is further overdue yet runs second, since queue position decides and not the delay. What "a"
// appends is still reached by the walk in progress, behind "b".
TEST(BaseScreenControlTest, DueActionsRunInQueueOrderAndOneQueuedFromAnActionRunsInTheSameUpdate) {
    Log log;
    BaseScreenControl screen(nullptr, "screen");
    screen.add_action(std::make_shared<CallbackAction>([&] {
                          log.push_back("a");
                          screen.add_action(logging_action(log, "queued by a"), 0.0f);
                          screen.add_action(logging_action(log, "later"), 0.5f);
                      }),
                      0.1f);
    screen.add_action(logging_action(log, "b"), 0.0f);
    screen.update(0.25f);
    EXPECT_EQ(log, (Log{"a", "b", "queued by a"}));
    // Queued during the first walk with 0.5, it had that walk's 0.25 taken off at once.
    screen.update(0.25f);
    // "later" went from 0.5 to 0.25 in the first update and to 0 in this one. Had the first walk
    // skipped new entries, 0.25 would still be left here.
    EXPECT_EQ(log, (Log{"a", "b", "queued by a", "later"}));
}

// Actions added after show are kept apart from the timed ones until `finish_showing` appends them
// to the queue.
TEST(BaseScreenControlTest, ActionsAfterShowWaitForFinishShowingAndQueueBehindTheTimedOnes) {
    Log log;
    RecordingScreen screen("s", log);
    // The screen must already be shown here, so that the first half proves that the call to
    // `finish_showing` releases deferred actions, not the flag.
    ASSERT_TRUE(screen.m_shown);
    screen.add_action(logging_action(log, "timed"), 0.25f);
    screen.add_action_after_show(logging_action(log, "deferred"), 0.25f);
    // A step of 1.0 is longer than both delays, so "deferred" can be missing from the log only
    // because it was held back.
    screen.update(1.0f);
    EXPECT_EQ(log, (Log{"timed"})) << "a shown screen still holds back its deferred actions";

    log.clear();
    screen.add_action(logging_action(log, "timed"), 0.25f);
    // Both flags are cleared by hand so that the checks below can tell that `finish_showing` sets
    // them again.
    screen.m_shown = false;
    screen.m_enabled = false;
    screen.finish_showing();
    EXPECT_TRUE(screen.m_shown);
    EXPECT_TRUE(screen.m_enabled);
    EXPECT_EQ(log, (Log{"s.shown"}));
    // Queued from `on_shown`, so it lands behind the released entries if they moved first.
    screen.add_action(logging_action(log, "after on_shown"), 0.25f);
    // All three entries carry a delay of 0.25 and fall due in this one step, so the log shows
    // nothing but their queue order.
    screen.update(0.25f);
    EXPECT_EQ(log, (Log{"s.shown", "timed", "deferred", "after on_shown"}));
}

// Another thread queues actions while the main thread updates the screen, the way the loader
// thread hands its result back: each runs once, and on the main thread.
TEST(BaseScreenControlTest, ActionsQueuedFromAnotherThreadAllRunOnTheMainThread) {
    constexpr int k_actions = 2000;
    BaseScreenControl screen(nullptr, "screen");
    const std::thread::id main_thread = std::this_thread::get_id();
    // Atomic because a callback that ran on the wrong thread would touch these counters alongside
    // the main thread; the test must then report a count, not have a data race of its own.
    std::atomic<int> ran{0};
    std::atomic<int> elsewhere{0};
    std::atomic<bool> done{false};
    std::thread loader([&] {
        // The delays cycle through 0, 0.001 and 0.002, so some entries are due at once while
        // others stay in the queue as new ones are appended from the other thread.
        for (int i = 0; i < k_actions; ++i)
            screen.add_action(std::make_shared<CallbackAction>([&] {
                                  if (std::this_thread::get_id() != main_thread)
                                      ++elsewhere;
                                  ++ran;
                              }),
                              static_cast<float>(i % 3) * 0.001f);
        // Set after the last `add_action`, so once the main loop sees it no further action can
        // arrive.
        done = true;
    });
    while (!done)
        screen.update(0.001f);
    loader.join();
    // The loop may stop with entries still waiting. After the join everything is queued, and a
    // step of 1.0 exceeds the longest delay of 0.002, so this update runs the rest.
    screen.update(1.0f);
    // Equality catches a lost action as well as one that ran twice.
    EXPECT_EQ(ran, k_actions);
    EXPECT_EQ(elsewhere, 0);
}

// An idle animation of 2 s with a marker "loop" at 1.5 s.
std::shared_ptr<AnimationInstance> idle_instance() {
    // Each call builds its own animation, so two instances made here share no state.
    auto animation = std::make_shared<Animation>();
    auto track = std::make_shared<HierarchyAnimationTrack>();
    track->m_name = "idle";
    track->m_own_life_time = 2.0f;
    animation->m_tracks = {track};
    animation->m_markers.emplace_back(1.5f, "loop");
    return std::make_shared<AnimationInstance>(animation);
}

TEST(BaseScreenControlTest, NamedAnimationsAdvanceWithTheScreenAndAreFoundByName) {
    BaseScreenControl screen(nullptr, "screen");
    const auto idle = idle_instance();
    idle->playing = true;
    screen.add_animation("idle", idle);
    EXPECT_EQ(screen.find_animation("idle"), idle);
    EXPECT_EQ(screen.find_animation("missing"), nullptr);
    screen.update(0.5f);
    EXPECT_FLOAT_EQ(idle->time, 0.5f);

    // `idle` is still marked as playing when it is replaced, so its time can stay at 0.5 only
    // because the screen no longer updates it.
    const auto other = idle_instance();
    screen.add_animation("idle", other);
    EXPECT_EQ(screen.find_animation("idle"), other);
    screen.update(0.5f);
    EXPECT_FLOAT_EQ(idle->time, 0.5f) << "a replaced instance is no longer advanced";
}

// An instance whose end callback replaces it under its own name is not destroyed while it runs.
TEST(BaseScreenControlTest, EndCallbackMayReplaceItsOwnInstance) {
    BaseScreenControl screen(nullptr, "screen");
    auto idle = idle_instance();
    idle->playing = true;
    // Runs inside `screen.update`, while the screen is still working with the instance that owns
    // this callback.
    idle->on_finished = [&screen] { screen.add_animation("idle", idle_instance()); };
    // The move hands over the test's only share. Once the callback replaces the entry, nothing but
    // a share held by the running update keeps the old instance and its callback alive.
    screen.add_animation("idle", std::move(idle));
    screen.update(3.0f);
    // The instance found now is the replacement: it was never started, so it is stopped at 0
    // although the step was 3 s.
    EXPECT_FALSE(screen.find_animation("idle")->playing);
    EXPECT_FLOAT_EQ(screen.find_animation("idle")->time, 0.0f);
}

TEST(BaseScreenControlTest, DestroyedScreenLeavesHeldInstancesWithoutBindingsOrCallback) {
    const auto idle = idle_instance();
    {
        auto screen = std::make_shared<BaseScreenControl>(nullptr, "screen");
        auto part = std::make_shared<user_interface::BaseControl>("part", nullptr);
        screen->add_child(part);
        idle->bind("idle", part);
        // The bind holds raw pointers. The screen pointer would dangle once the screen is gone,
        // which is why its destruction has to clear the callback; a shared pointer to `idle` here
        // would make the instance own itself through its own callback.
        idle->on_finished = boost::bind(&BaseScreenControl::restart_after_random_delay, screen.get(), idle.get(),
                                        1.0f, 2.0f);
        screen->add_animation("idle", idle);
    }
    EXPECT_TRUE(idle->bindings.empty());
    EXPECT_TRUE(idle->on_finished.empty());
    // A step of 5 s passes the 2 s end, the point at which a callback left in place would be
    // called.
    idle->playing = true;
    idle->update(5.0f);  // finishes without calling into the destroyed screen
    EXPECT_FALSE(idle->playing);
}

TEST(BaseScreenControlTest, IdleAnimationRepeatsAfterARandomPause) {
    BaseScreenControl screen(nullptr, "screen");
    const auto idle = idle_instance();
    idle->on_finished = boost::bind(&BaseScreenControl::restart_after_random_delay, &screen, idle.get(), 1.0f, 3.0f);
    // Ends the run before the animation's full 2 s, so that the checks can tell a kept end point
    // from a reset one.
    idle->end_time = 1.75f;
    idle->playing = true;
    screen.add_animation("idle", idle);
    // The step overshoots the end by 0.25, and that remainder is not carried into the new run: the
    // time is exactly 0 and the pause has not begun to count down.
    screen.update(2.0f);  // passes the end: restarted from 0 at once, with a pause
    EXPECT_TRUE(idle->playing);
    EXPECT_EQ(idle->time, 0.0f);
    EXPECT_GE(idle->delay, 1.0f);
    EXPECT_LE(idle->delay, 3.0f);
    EXPECT_EQ(idle->end_time, 1.75f) << "the end point is kept";

    // Equal bounds leave the random pause a single value, so it can be compared exactly.
    screen.restart_after_random_delay(idle.get(), 2.5f, 2.5f);
    EXPECT_EQ(idle->delay, 2.5f);

    // Stopped first, to show that the restart sets the instance playing by itself.
    idle->playing = false;
    screen.restart_from_marker_after_random_delay(idle.get(), "loop", 0.5f, 0.5f);
    EXPECT_TRUE(idle->playing);
    EXPECT_FLOAT_EQ(idle->time, 1.5f);
    EXPECT_EQ(idle->delay, 0.5f);
    // Unlike the plain restart, which kept 1.75, the restart from a marker drops the end point; -1
    // stands for playing to the end.
    EXPECT_EQ(idle->end_time, -1.0f) << "from the marker to the end";
}

// The action finds the instance by name on its screen and turns the marker into an end time. It
// leaves the current time alone, so playing continues and does not start over.
TEST(BaseScreenControlTest, PlayScreenAnimationActionPlaysOnFromWhereTheInstanceStands) {
    struct Case {
        const char* what;
        const char* animation;
        const char* marker;
        bool plays;
        float end_time;
    };
    const Case cases[] = {
        {"up to a marker", "idle", "loop", true, 1.5f},
        {"a missing marker plays to the end", "idle", "missing", true, -1.0f},
        {"a name the screen does not hold does nothing", "missing", "loop", false, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseScreenControl screen(nullptr, "screen");
        const auto idle = idle_instance();
        // The start values are chosen to be recognisable: 0.25 is neither the marker's 1.5 nor -1,
        // so the row with the unknown name proves that the end time was not touched.
        idle->time = 0.5f;
        idle->end_time = 0.25f;
        screen.add_animation("idle", idle);
        screen.add_action(std::make_shared<PlayScreenAnimationAction>(&screen, c.animation, c.marker), 0.0f);
        // A step of 0 is enough to run an action without delay and moves no animation, so the time
        // can be compared exactly.
        screen.update(0.0f);
        EXPECT_EQ(idle->playing, c.plays);
        EXPECT_EQ(idle->end_time, c.end_time);
        EXPECT_EQ(idle->time, 0.5f);
    }
}

// A saved screen of the kind the game keeps inside a profile.
class SavedScreen : public BaseGameScreen {
public:
    using BaseGameScreen::BaseGameScreen;

    // Every slot repeats the same line because the type of `*this` matters: here it is
    // SavedScreen, so `serialize` below is used and `m_chapter` is stored. The same line run in
    // the base class would archive only the base part.
    void save_xml(boost::archive::xml_oarchive& archive) const override {
        archive << boost::serialization::make_nvp("_this", *this);
    }
    void save_binary(boost::archive::binary_oarchive& archive) const override {
        archive << boost::serialization::make_nvp("_this", *this);
    }
    void save_text(boost::archive::text_oarchive& archive) const override {
        archive << boost::serialization::make_nvp("_this", *this);
    }
    void load_xml(boost::archive::xml_iarchive& archive) override {
        archive >> boost::serialization::make_nvp("_this", *this);
    }
    void load_binary(boost::archive::binary_iarchive& archive) override {
        archive >> boost::serialization::make_nvp("_this", *this);
    }
    void load_text(boost::archive::text_iarchive& archive) override {
        archive >> boost::serialization::make_nvp("_this", *this);
    }

    // One function serves both directions, since `&` writes to an output archive and reads from an
    // input archive. The order of the two lines is therefore part of the format; the binary and
    // text archives store no names that could reveal a swap.
    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseGameScreen>(*this));
        archive& boost::serialization::make_nvp("m_chapter", m_chapter);
    }

    int32_t m_chapter = 0;
};

// Writes `saved` through its save slot for the archive pair and reads it into a fresh screen
// through the load slot.
template <class Out, class In>
int32_t chapter_after_round_trip(const SavedScreen& saved, void (SavedScreen::*save)(Out&) const,
                                 void (SavedScreen::*load)(In&)) {
    std::stringstream stream;
    {
        // The inner scope ends the output archive before anything is read: Boost archives complete
        // their output in the destructor, for XML with the closing tag.
        Out archive(stream);
        (saved.*save)(archive);
    }
    // Starts with `m_chapter` at 0, so the 3 expected by the caller can only come from the stream.
    SavedScreen loaded(nullptr, "game");
    In archive(stream);
    (loaded.*load)(archive);
    return loaded.m_chapter;
}

TEST(BaseGameScreenTest, SavesAsThisWithAnEmptyScreenPartAndReadsBackInEveryArchiveKind) {
    SavedScreen saved(nullptr, "game");
    saved.m_chapter = 3;

    std::ostringstream xml;
    {
        boost::archive::xml_oarchive archive(xml);
        saved.save_xml(archive);
    }
    // "Base" is the game-screen part; inside it, the screen part stores nothing.
    EXPECT_EQ(orv::test::xml_item_paths(xml.str()), (std::vector<std::string>{"Base", "Base/Base", "m_chapter"}));

    EXPECT_EQ(chapter_after_round_trip(saved, &SavedScreen::save_xml, &SavedScreen::load_xml), 3);
    EXPECT_EQ(chapter_after_round_trip(saved, &SavedScreen::save_binary, &SavedScreen::load_binary), 3);
    EXPECT_EQ(chapter_after_round_trip(saved, &SavedScreen::save_text, &SavedScreen::load_text), 3);
}

}  // namespace
}  // namespace orv::base_game
