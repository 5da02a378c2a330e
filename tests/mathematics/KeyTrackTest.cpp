/*
 * Checks tracks of timed keys holding matrices, which are blended linearly, and colours and
 * visibility flags, which step from key to key. add_key() appends, and value_at() first brings a
 * time outside the keys into the span by the repeat type of that side, then reads the value from
 * the first pair of neighbouring keys around it. Front applies before the first key and back after
 * the last. The span, last time minus first, is cached by the track and stored in archives
 * together with the keys.
 */
#include "orv/image/Color4.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/mathematics/KeyTrack.h"
#include "orv/mathematics/Matrix4x4.h"

#include "support/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::mathematics {
namespace {

using image::Color4;
using Matrix = Matrix4x4<float>;

// A matrix whose sixteen elements all hold `v`: the blend of two such keys is readable in e11,
// and the other fifteen elements must agree.
Matrix filled(float v) {
    return {v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v};
}

// Keys (t0, 0) and (t1, 1) blended linearly: the value read is the position inside the span.
MatrixKeyTrack ramp(float t0, float t1, KeyTrackRepeatType front, KeyTrackRepeatType back) {
    MatrixKeyTrack track;
    track.add_key(filled(0.0f), t0);
    track.add_key(filled(1.0f), t1);
    track.set_repeat_type_front(front);
    track.set_repeat_type_back(back);
    return track;
}

TEST(KeyTrackTest, RepeatTypesMapTimesOutsideTheKeysIntoTheSpan) {
    struct Case {
        float t0, t1;
        KeyTrackRepeatType front, back;
        float time, expected;
    };
    // Worked cases for keys at 2 and 4, span 2: looping 4.5 gives 2.5, a quarter into the span,
    // while ping-pong mirrors it to 3.5, which is 0.75. On the front side, looping -5.5 adds four
    // spans and also lands on 2.5, and ping-pong mirrors 1.5 about 2 to the same place.
    const Case cases[] = {
        {0, 1, krt_clamp, krt_clamp, 0.25f, 0.25f},
        {0, 1, krt_clamp, krt_clamp, 1.0f, 1.0f},  // the last key's own time
        {0, 1, krt_clamp, krt_clamp, 1.5f, 1.0f},
        {0, 1, krt_clamp, krt_clamp, -0.5f, 0.0f},
        {0, 1, krt_clamp, krt_loop, 2.3f, 0.3f},
        {0, 1, krt_clamp, krt_ping_pong, 1.3f, 0.7f},  // first pass behind the span runs backwards
        {0, 1, krt_clamp, krt_ping_pong, 2.3f, 0.3f},  // the second forwards again
        {0, 1, krt_loop, krt_clamp, -0.3f, 0.7f},
        {0, 1, krt_ping_pong, krt_clamp, -0.3f, 0.3f},
        {0, 1, krt_ping_pong, krt_clamp, -1.3f, 0.7f},
        // A span that does not start at 0: the mirror is taken about the first key's time.
        {2, 4, krt_clamp, krt_loop, 4.5f, 0.25f},
        {2, 4, krt_clamp, krt_ping_pong, 4.5f, 0.75f},
        {2, 4, krt_ping_pong, krt_clamp, 1.5f, 0.25f},
        {2, 4, krt_loop, krt_clamp, 1.5f, 0.75f},
        {2, 4, krt_loop, krt_loop, -5.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys " << c.t0 << ".." << c.t1 << " front " << c.front << " back "
                                        << c.back << " at " << c.time);
        MatrixKeyTrack track = ramp(c.t0, c.t1, c.front, c.back);
        // Starts with unequal elements, so a value_at() that wrote nothing, or only some elements,
        // would fail the comparison with a filled matrix.
        Matrix value = Matrix::identity();
        track.value_at(c.time, value);
        // A tolerance is needed because times such as 2.3 have no exact float form. The next check
        // can be exact, since all sixteen elements go through the same arithmetic.
        EXPECT_NEAR(value.e11, c.expected, 1e-5f);
        EXPECT_EQ(value, filled(value.e11));
    }
}

TEST(KeyTrackTest, DiscreteTracksStepAtTheNextKey) {
    const Color4<float> a(1, 0, 0, 1), b(0, 0, 1, 0.5f);
    ColorKeyTrack colours;
    colours.add_key(a, 0.0f);
    colours.add_key(b, 1.0f);
    Color4<float> value;
    // Just before the second key the first colour must still come back unmixed; at exactly 1.0 the
    // second key takes over.
    colours.value_at(0.999f, value);
    EXPECT_EQ(value, a);
    colours.value_at(1.0f, value);
    EXPECT_EQ(value, b);

    VisibilityKeyTrack visible;
    visible.add_key(false, 0.0f);
    visible.add_key(true, 0.5f);
    visible.add_key(false, 1.0f);
    visible.set_repeat_type_back(krt_loop);
    EXPECT_FALSE(visible.value_at(0.25f));
    EXPECT_TRUE(visible.value_at(0.75f));
    // 1.6 loops back to 0.6, which lies between the key at 0.5 (visible) and the one at 1.0
    // (hidden).
    EXPECT_TRUE(visible.value_at(1.6f));
}

TEST(KeyTrackTest, EmptyAndSingleKeyTracks) {
    VisibilityKeyTrack no_visibility;
    EXPECT_FALSE(no_visibility.value_at(3.0f));

    ColorKeyTrack no_colours;
    // Begins as opaque white to show that an empty colour track writes zero to all four channels.
    // An empty matrix track behaves differently and leaves the caller's value alone.
    Color4<float> colour(1, 1, 1, 1);
    no_colours.value_at(0.0f, colour);
    EXPECT_EQ(colour, Color4<float>(0, 0, 0, 0));

    // The caller decides what an empty transformation means.
    MatrixKeyTrack no_matrices;
    Matrix matrix = filled(7.0f);
    no_matrices.value_at(0.0f, matrix);
    EXPECT_EQ(matrix, filled(7.0f));

    MatrixKeyTrack single;
    // One key makes a span of zero, yet loop and ping-pong must still return that key for any time
    // and must not divide by the span.
    single.add_key(filled(0.5f), 2.0f);
    single.set_repeat_type_front(krt_ping_pong);
    single.set_repeat_type_back(krt_loop);
    for (const float time : {-10.0f, 0.0f, 2.0f, 2.5f, 100.0f}) {
        single.value_at(time, matrix);
        EXPECT_EQ(matrix, filled(0.5f)) << time;
    }
    EXPECT_EQ(single.full_time(), 0.0f);
}

TEST(KeyTrackTest, KeysAreNeverSortedAndTheFirstBracketingPairWins) {
    MatrixKeyTrack track;
    EXPECT_EQ(track.add_key(filled(0.0f), 0.0f), 0u);
    EXPECT_EQ(track.add_key(filled(2.0f), 2.0f), 1u);
    EXPECT_EQ(track.add_key(filled(5.0f), 1.0f), 2u);
    // The stored times are 0, 2 and 1, so the span is 1 - 0, although the largest time is 2.
    EXPECT_EQ(track.full_time(), 1.0f);  // last minus first as stored
    Matrix value;
    track.value_at(0.5f, value);
    EXPECT_FLOAT_EQ(value.e11, 0.5f);  // between keys 0 and 1
    track.value_at(1.0f, value);
    EXPECT_FLOAT_EQ(value.e11, 1.0f);  // still keys 0 and 1, not key 2's time
    // Keys 0 and 1 also bracket 1.5, but the time is compared with the last stored key first: 1.5
    // lies past its time of 1, so the back side decides. No repeat type is set here, so this also
    // relies on clamp being the default.
    track.value_at(1.5f, value);
    EXPECT_FLOAT_EQ(value.e11, 5.0f);  // past the last key in the list: clamped to it
}

// Keys that share one time leave nothing to repeat: where a division by the zero span would
// otherwise decide the value, loop and ping-pong give the last key's value on both sides; clamp
// holds the end key of its side as always.
TEST(KeyTrackTest, KeysAtOneTimeGiveTheLastKeyWhenRepeated) {
    struct Case {
        KeyTrackRepeatType type;
        float before;  // value before the keys' time
    };
    for (const Case& c : {Case{krt_clamp, 1.0f}, Case{krt_loop, 3.0f}, Case{krt_ping_pong, 3.0f}}) {
        SCOPED_TRACE(c.type);
        MatrixKeyTrack track;
        track.add_key(filled(1.0f), 2.0f);
        track.add_key(filled(3.0f), 2.0f);
        track.set_repeat_type_front(c.type);
        track.set_repeat_type_back(c.type);
        Matrix value;
        track.value_at(1.0f, value);
        EXPECT_EQ(value, filled(c.before));
        // At the shared time itself the last key wins, even with clamp on both sides.
        track.value_at(2.0f, value);
        EXPECT_EQ(value, filled(3.0f));
        track.value_at(7.0f, value);
        EXPECT_EQ(value, filled(3.0f));
    }
}

TEST(KeyTrackTest, AnUnknownRepeatTypeFailsOnlyOnItsSide) {
    struct Case {
        bool front;
        float failing_time;
        // Compared with argument 1 of the exception, the position of the throwing statement in
        // KeyTrack. When that statement moves, the expected numbers in the loop below have to
        // follow.
        int line;
    };
    for (const Case& c : {Case{true, -1.0f, 225}, Case{false, 2.0f, 254}}) {
        SCOPED_TRACE(c.line);
        MatrixKeyTrack track = ramp(0, 1, krt_clamp, krt_clamp);
        if (c.front)
            track.set_repeat_type_front(static_cast<KeyTrackRepeatType>(3));
        else
            track.set_repeat_type_back(static_cast<KeyTrackRepeatType>(3));
        Matrix value;
        // A time between the keys needs no repeat type, and a time on the other side uses clamp,
        // so neither may throw.
        EXPECT_NO_THROW(track.value_at(0.5f, value));
        EXPECT_NO_THROW(track.value_at(c.front ? 2.0f : -1.0f, value));
        try {
            track.value_at(c.failing_time, value);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.format().template_text, k_unreachable_template);
            EXPECT_EQ(e.format().arguments[0].text, "KeyTrack");
            EXPECT_EQ(e.format().arguments[1].number, c.line);
            EXPECT_EQ(e.format().arguments[2].text, "Unknown KeyTrackRepeatType!");
        }
    }
}

template <class Track>
void expect_same_track(const Track& loaded, const Track& saved) {
    // Fatal because the loop indexes both lists by the saved size. It leaves only this helper, and
    // the calling test goes on. Values and times are then compared exactly, so an archive may not
    // round them.
    ASSERT_EQ(loaded.keys().size(), saved.keys().size());
    for (std::size_t i = 0; i < saved.keys().size(); ++i) {
        EXPECT_EQ(loaded.keys()[i].m_value, saved.keys()[i].m_value);
        EXPECT_EQ(loaded.keys()[i].m_time, saved.keys()[i].m_time);
    }
    EXPECT_EQ(loaded.repeat_type_front(), saved.repeat_type_front());
    EXPECT_EQ(loaded.repeat_type_back(), saved.repeat_type_back());
}

TEST(KeyTrackTest, ArchivesKeepKeysRepeatTypesAndTheCachedSpan) {
    ColorKeyTrack colours;
    colours.add_key(Color4<float>(0.25f, 0.5f, 0.75f, 1.0f), -1.0f);
    colours.add_key(Color4<float>(1, 1, 1, 0), 2.5f);
    colours.set_repeat_type_front(krt_ping_pong);
    colours.set_repeat_type_back(krt_loop);
    // Called for its effect and not its result: it brings the cached span up to date, 2.5 - (-1.0)
    // = 3.5, before the track is saved.
    colours.full_time();

    const std::string xml = test::save_xml(colours);
    const std::vector<std::string> items = test::xml_item_paths(xml);
    // Element names and their order are part of the stored format: renaming, adding or reordering
    // a serialized member shows up here, and stored tracks might then no longer load.
    const std::vector<std::string> expected = {"m_keys",
                                               "m_keys/count",
                                               "m_keys/item_version",
                                               "m_keys/item",
                                               "m_keys/item/m_value",
                                               "m_keys/item/m_value/r",
                                               "m_keys/item/m_value/g",
                                               "m_keys/item/m_value/b",
                                               "m_keys/item/m_value/a",
                                               "m_keys/item/m_time",
                                               "m_keys/item",
                                               "m_keys/item/m_value",
                                               "m_keys/item/m_value/r",
                                               "m_keys/item/m_value/g",
                                               "m_keys/item/m_value/b",
                                               "m_keys/item/m_value/a",
                                               "m_keys/item/m_time",
                                               "m_repeat_type_front",
                                               "m_repeat_type_back",
                                               "m_full_time",
                                               "m_valid"};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(test::xml_element_text(xml, "boost_serialization/_this/m_repeat_type_front"), "2");

    ColorKeyTrack from_xml;
    test::load_xml(xml, from_xml);
    expect_same_track(from_xml, colours);
    expect_same_track(test::round_trip_binary(colours), colours);
    expect_same_track(test::round_trip_text(colours), colours);

    MatrixKeyTrack matrices = ramp(0, 1, krt_loop, krt_ping_pong);
    // Sixteen different elements, because the keys made by ramp() hold equal ones and would hide
    // two elements swapped on saving or loading.
    matrices.add_key(Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16), 3.0f);
    expect_same_track(test::round_trip_binary(matrices), matrices);
    // Index 5 follows m_keys, count, item_version, item and m_value, so it is the first element of
    // the first key's matrix.
    EXPECT_EQ(test::xml_item_paths(test::save_xml(matrices))[5], "m_keys/item/m_value/e11");
    MatrixKeyTrack matrices_from_xml;
    test::load_xml(test::save_xml(matrices), matrices_from_xml);
    expect_same_track(matrices_from_xml, matrices);

    VisibilityKeyTrack visible;
    visible.add_key(true, 0.5f);
    expect_same_track(test::round_trip_binary(visible), visible);
    expect_same_track(test::round_trip_text(visible), visible);
}

// A stored track is evaluated with its stored span, even when the keys say otherwise: here the
// span is 1 though the keys cover 3, so 3.5 loops back to 2.5 (visible) and not to 0.5.
TEST(KeyTrackTest, AVersion5TrackIsEvaluatedWithItsStoredSpan) {
    VisibilityKeyTrack track;
    // Class attributes stand only on the first item, as Boost writes the information about a class
    // once per archive. m_valid is 1, which marks the stored span as current, so it is used
    // without being counted from the keys.
    test::load_xml(
        test::xml_v5_document(
            "<_this class_id=\"0\" tracking_level=\"0\" version=\"0\">"
            "<m_keys class_id=\"1\" tracking_level=\"0\" version=\"0\"><count>3</count>"
            "<item_version>0</item_version>"
            "<item class_id=\"2\" tracking_level=\"0\" "
            "version=\"0\"><m_value>0</m_value><m_time>0</m_time></item>"
            "<item><m_value>1</m_value><m_time>1</m_time></item>"
            "<item><m_value>0</m_value><m_time>3</m_time></item></m_keys>"
            "<m_repeat_type_front>0</m_repeat_type_front><m_repeat_type_back>1</m_repeat_type_back>"
            "<m_full_time>1</m_full_time><m_valid>1</m_valid></_this>"),
        track);
    ASSERT_EQ(track.keys().size(), 3u);
    EXPECT_EQ(track.repeat_type_back(), krt_loop);
    // Counting from the keys would give 3 - 0 = 3; the stored 1 has to survive loading until a key
    // is added.
    EXPECT_EQ(track.full_time(), 1.0f);
    EXPECT_TRUE(track.value_at(3.5f));
    track.add_key(false, 4.0f);  // a new key makes the span count again: 4 - 0
    EXPECT_EQ(track.full_time(), 4.0f);
}

}  // namespace
}  // namespace orv::mathematics
