#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/BaseControl.h"

#include "support/ArchiveTestSupport.h"

#include <boost/serialization/extended_type_info.hpp>
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/AnimationWorld.h"

namespace orv::base_game {
namespace {

using Matrix = mathematics::Matrix4x4<float>;
using Colour = image::Color4<float>;
using TrackPtr = Animation::TrackPtr;
using user_interface::BaseControl;

TrackPtr track(const std::string& name, float life_time = 0.0f) {
    auto result = std::make_shared<HierarchyAnimationTrack>();
    result->m_name = name;
    result->m_own_life_time = life_time;
    return result;
}

Matrix translation(float x, float y) {
    Matrix m = Matrix::identity();
    m.e41 = x;
    m.e42 = y;
    return m;
}

TEST(AnimationTest, DelaysHoldTheTrackTimeAndMoveMarkersAndTheLength) {
    Animation animation;
    auto body = track("body", 3.0f);
    body->add_child(track("arm", 5.0f), 0.0f);
    animation.m_tracks = {body};
    animation.m_markers.emplace_back(2.0f, "open");
    animation.m_delays = {{1.0f, 0.5f}, {3.0f, 1.0f}};
    animation.m_delay_factor = 2.0f;

    EXPECT_FLOAT_EQ(animation.marker_time("open"), 3.0f);   // 2 + 2 x 0.5: only the delay at 1 lies before
    EXPECT_FLOAT_EQ(animation.marker_time("missing"), 0.0f);  // no delay starts at or before 0
    EXPECT_TRUE(animation.has_marker("default"));
    EXPECT_FALSE(animation.has_marker("missing"));
    EXPECT_FLOAT_EQ(animation.length(), 8.0f);  // the child's 5 plus 2 x (0.5 + 1)

    animation.m_delays = {{1.0f, 0.5f}};
    for (const auto& [time, expected] : {std::pair{0.5f, 0.5f}, {1.5f, 1.0f}, {2.0f, 1.0f}, {2.5f, 1.5f}}) {
        SCOPED_TRACE(time);
        EXPECT_FLOAT_EQ(animation.track_time(time), expected);
    }
}

TEST(AnimationTest, ChildrenAreFoundByFullNameUnderNamedParentsOnly) {
    Animation animation;
    auto body = track("body");
    auto arm = track("arm");
    auto hand = track("hand");
    arm->add_child(hand, 0.0f);
    body->add_child(arm, 0.0f);
    auto unnamed = track("");
    auto leg = track("leg");
    unnamed->add_child(leg, 0.0f);
    animation.m_tracks = {unnamed, body};

    EXPECT_EQ(arm->full_name(), "arm-body");
    EXPECT_EQ(animation.find_track("body"), body);
    EXPECT_EQ(animation.find_track(""), unnamed);  // a top-level name is compared as it is
    EXPECT_EQ(animation.find_track("arm-body"), arm);
    EXPECT_EQ(animation.find_track("hand-arm-body"), hand);
    for (const char* name : {"arm", "hand", "leg", "leg-"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(animation.find_track(name), nullptr);
    }
}

TEST(AnimationTest, ApplyTurnsThePivotByAlignmentAndAddsParentsAtTheirOffsetTimes) {
    // The pivot (10, 0) is measured from the aligned edge: right-aligned controls shift left.
    struct Case {
        uint8_t alignment;
        float x;
    };
    for (const Case& c : {Case{BaseControl::align_left | BaseControl::align_top, 15.0f},
                          Case{BaseControl::align_centre_x | BaseControl::align_top, 5.0f},
                          Case{BaseControl::align_right | BaseControl::align_centre_x, -5.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        auto pivoted = track("pivoted");
        pivoted->m_pivot_offset = {10.0f, 0.0f};
        pivoted->m_transformation.add_key(translation(5.0f, 7.0f), 0.0f);
        BaseControl control("c", nullptr);
        control.m_alignment = c.alignment;
        pivoted->apply(control, 0.0f, ch_transform, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(control.local_transform().e41, c.x);
        EXPECT_FLOAT_EQ(control.local_transform().e42, 7.0f);
    }

    // body moves 0 -> 100 over a second; arm runs half a second behind it, and its unnamed
    // modifier adds 3 before arm's own 5.
    auto body = track("body");
    body->m_transformation.add_key(translation(0.0f, 0.0f), 0.0f);
    body->m_transformation.add_key(translation(100.0f, 0.0f), 1.0f);
    auto arm = track("arm");
    arm->m_transformation.add_key(translation(5.25f, 7.0f), 0.0f);
    auto modifier = track("");
    modifier->m_transformation.add_key(translation(3.0f, 0.0f), 0.0f);
    arm->add_child(modifier, 0.0f);
    body->add_child(arm, 0.5f);
    BaseControl control("c", nullptr);
    arm->apply(control, 0.25f, ch_transform, 1.0f, 2.0f);  // body at 0.75
    EXPECT_FLOAT_EQ(control.local_transform().e41, 3.0f + 5.25f + 75.0f + 1.0f);
    EXPECT_FLOAT_EQ(control.local_transform().e42, 9.0f);
    arm->apply(control, 0.25f, ch_transform | ch_whole_pixels, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(control.local_transform().e41, 83.0f + 1.0f);  // truncated before the offset
}

TEST(AnimationTest, ApplyChangesOnlyTheSelectedChannels) {
    auto sized = track("sized");
    Matrix scale = Matrix::identity();
    scale.e11 = 2.0f;
    scale.e22 = 3.0f;
    scale.e41 = 40.0f;
    sized->m_transformation.add_key(scale, 0.0f);
    sized->m_dimensions = {40.0f, 20.0f};
    sized->m_diffuse_color.add_key(Colour(0.5f, 0.25f, 1.0f, 0.75f), 0.0f);
    sized->m_ambient_color.add_key(Colour(0.1f, 0.2f, 0.3f, 0.0f), 0.0f);
    sized->m_visibility.add_key(true, 0.0f);

    BaseControl untouched("c", nullptr);
    sized->apply(untouched, 0.5f, 0, 0.0f, 0.0f);
    EXPECT_EQ(untouched.local_transform(), Matrix::identity());
    EXPECT_TRUE(untouched.m_visible);
    EXPECT_EQ(untouched.m_colour, Colour(1, 1, 1, 1));

    BaseControl control("c", nullptr);
    sized->apply(control, 0.5f, ch_size | ch_rotation_scale | ch_colours, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(control.width(), 80.0f);
    EXPECT_FLOAT_EQ(control.height(), 60.0f);
    EXPECT_FLOAT_EQ(control.local_transform().e11, 2.0f);
    EXPECT_FLOAT_EQ(control.local_transform().e22, 3.0f);
    EXPECT_FLOAT_EQ(control.local_transform().e41, 0.0f);  // no ch_transform: no position
    EXPECT_EQ(control.m_colour, Colour(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_EQ(control.m_additive_colour, Colour(0.1f, 0.2f, 0.3f, 0.0f));
    EXPECT_EQ(control.combined_colour(), Colour(0.5f, 0.25f, 1.0f, 0.75f));

    control.m_visible = false;
    sized->apply(control, 0.5f, ch_visibility, 0.0f, 0.0f);
    EXPECT_TRUE(control.m_visible);
    sized->apply(control, -0.5f, ch_visibility, 0.0f, 0.0f);  // the default key: hidden before 0
    EXPECT_FALSE(control.m_visible);
}

// A walk with a body, its arm, and the arm again as a top-level track: one object after loading.
std::shared_ptr<Animation> walk_animation() {
    auto animation = std::make_shared<Animation>();
    animation->set_id(resource_manager::ResourceID(rt_layered_animation_id(), "walk", 0));
    auto body = track("body", 2.0f);
    auto arm = track("arm", 1.5f);
    arm->m_transformation.add_key(translation(4.0f, 2.0f), 0.5f);
    arm->m_pivot_offset = {3.0f, 1.0f};
    arm->m_is_loopped = true;
    body->add_child(arm, 0.25f);
    animation->m_tracks = {body, arm};
    animation->m_markers.emplace_back(1.0f, "step");
    animation->m_delays = {{0.5f, 0.25f}};
    animation->m_delay_factor = 1.5f;
    animation->m_sounds = {{0.0f, "ding.ogg"}};
    return animation;
}

TEST(AnimationTest, BinaryFilesKeepASharedChildAndItsParent) {
    test::AnimationWorld world;
    world.add_sound("ding.ogg");
    world.add_animation("walk", test::binary_file(*walk_animation()));

    const std::shared_ptr<Animation> loaded = get_animation("walk");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(get_animation("walk"), loaded);
    EXPECT_EQ(get_animation("missing"), nullptr);
    ASSERT_EQ(loaded->m_tracks.size(), 2u);
    const TrackPtr& body = loaded->m_tracks[0];
    const TrackPtr& arm = loaded->m_tracks[1];
    EXPECT_EQ(loaded->find_track("arm-body"), arm);
    EXPECT_EQ(arm->m_parent, body.get());
    EXPECT_EQ(body->m_parent, nullptr);
    EXPECT_FLOAT_EQ(body->children().front().second, 0.25f);
    EXPECT_EQ(arm->m_transformation.keys().at(0).m_value, translation(4.0f, 2.0f));
    EXPECT_EQ(arm->m_pivot_offset, (mathematics::Vector2<float>{3.0f, 1.0f}));
    EXPECT_TRUE(arm->m_is_loopped);
    EXPECT_EQ(loaded->m_markers, walk_animation()->m_markers);
    EXPECT_EQ(loaded->m_delays, walk_animation()->m_delays);
    EXPECT_EQ(loaded->m_sounds, walk_animation()->m_sounds);
    EXPECT_FLOAT_EQ(loaded->m_delay_factor, 1.5f);
    EXPECT_TRUE(world.device.plays.empty());  // cues are loaded, not played
}

TEST(AnimationTest, TheXmlFormHasTheItemsOfTheBinaryForm) {
    auto animation = walk_animation();
    animation->set_id(resource_manager::ResourceID(rt_xml_layered_animation_id(), "walk", 0));
    std::ostringstream out;
    animation->save(out);
    std::vector<std::string> top;
    for (const std::string& path : test::xml_item_paths(out.str()))
        if (path.find('/') == std::string::npos)
            top.push_back(path);
    EXPECT_EQ(top, (std::vector<std::string>{"Base", "m_tracks", "m_markers", "m_delays", "m_delay_factor",
                                             "m_sounds"}));
    const std::string track_item = "m_tracks/item/px/";
    std::vector<std::string> track_items;
    for (const std::string& path : test::xml_item_paths(out.str()))
        if (path.starts_with(track_item) && path.find('/', track_item.size()) == std::string::npos)
            track_items.push_back(path.substr(track_item.size()));
    EXPECT_EQ(track_items, (std::vector<std::string>{"m_tracks", "m_parent", "m_name", "m_transformation",
                                                     "m_diffuse_color", "m_ambient_color", "m_visibility",
                                                     "m_own_life_time", "m_is_loopped", "m_pivot_offset",
                                                     "m_dimensions"}));
}

TEST(AnimationTest, TheExportKeysAreRegistered) {
    for (const char* key : {"orv::base_game::Animation", "orv::base_game::HierarchyAnimationTrack"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(boost::serialization::extended_type_info::find(key), nullptr);
    }
}

TEST(AnimationTest, CuesPlayInTheirWindowAndMissingSoundsFailTheLoad) {
    test::AnimationWorld world;
    for (const char* name : {"a.ogg", "b.ogg", "c.ogg"})
        world.add_sound(name);
    Animation animation;
    animation.m_sounds = {{0.0f, "a.ogg"}, {0.5f, "b.ogg"}, {0.6f, "c.ogg"}};
    struct Case {
        float from, to;
        std::vector<std::string> plays;
    };
    for (const Case& c : {Case{0.0f, 0.5f, {"a.ogg", "b.ogg"}}, Case{0.5f, 1.0f, {"c.ogg"}},
                          Case{0.00005f, 0.0f, {"a.ogg"}}, Case{0.7f, 0.6f, {}}}) {
        SCOPED_TRACE(c.from);
        world.device.plays.clear();
        animation.play_sounds(c.from, c.to);
        EXPECT_EQ(world.device.plays, c.plays);
    }

    animation.m_sounds.emplace_back(0.7f, "missing.ogg");
    world.add_animation("broken", test::binary_file(animation));
    EXPECT_THROW(get_animation("broken"), Exception);
    world.add_sound("missing.ogg");
    EXPECT_NE(get_animation("broken"), nullptr);  // nothing was cached: the next request reads again
}

// Each file fails with an error of the archive library (read part way, so leak checking is paused:
// the library keeps what a failed pointer load had made), and no animation is kept.
void expect_archive_errors(test::AnimationWorld& world,
                           const std::vector<std::pair<const char*, std::string>>& files) {
    for (const auto& [what, file] : files) {
        SCOPED_TRACE(what);
        world.add_animation("damaged", file);
#ifdef __SANITIZE_ADDRESS__
        __lsan::ScopedDisabler partial_loads_leak;
#endif
        EXPECT_THROW(get_animation("damaged"), std::exception);
    }
}

// Damaged files give an error the caller can catch and no animation. The archive library (1.74)
// does not free what it had allocated for a pointer whose load failed part way, so leak checking
// is paused for the truncated files only; the refused forests below must free everything.
TEST(AnimationTest, DamagedFilesFailWithoutAnAnimation) {
    test::AnimationWorld world;
    world.add_sound("ding.ogg");
    const std::string bytes = test::binary_file(*walk_animation());
    for (const std::size_t length : {std::size_t{0}, std::size_t{20}, bytes.size() / 3, bytes.size() / 2,
                                     bytes.size() - 1}) {
        SCOPED_TRACE(length);
        world.add_animation("cut", bytes.substr(0, length));
#ifdef __SANITIZE_ADDRESS__
        __lsan::ScopedDisabler partial_loads_leak;
#endif
        EXPECT_ANY_THROW(get_animation("cut"));
    }

    // A name length far past the end, and a flag byte that is neither 0 nor 1.
    std::string long_name = bytes;
    const std::string body_name("\x04\0\0\0\0\0\0\0body", 12);
    const std::size_t name_at = long_name.find(body_name);
    ASSERT_NE(name_at, std::string::npos);
    std::memset(long_name.data() + name_at, 0x7F, 8);
    auto flagged = walk_animation();
    flagged->m_tracks[0]->m_own_life_time = 1234.5f;
    std::string bad_flag = test::binary_file(*flagged);
    char life_time[4];
    std::memcpy(life_time, &flagged->m_tracks[0]->m_own_life_time, 4);
    const std::size_t flag_at = bad_flag.find(std::string(life_time, 4)) + 4;
    ASSERT_LT(flag_at, bad_flag.size());
    bad_flag[flag_at] = 7;
    expect_archive_errors(world, {{"long name", long_name}, {"flag", bad_flag}});

    // Forests that read completely but cannot be played: a parent that is no track of the
    // animation, and a track that holds itself.
    auto stray_parent = walk_animation();
    HierarchyAnimationTrack stray;
    stray.m_name = "stray";
    stray_parent->m_tracks[1]->m_parent = &stray;
    auto circle = walk_animation();
    circle->m_tracks[1]->add_child(circle->m_tracks[0], 0.0f);
    std::string circle_file = test::binary_file(*circle);
    circle->m_tracks[1]->m_tracks.clear();  // let the written forest go
    for (const auto& [what, file] : {std::pair{"stray parent", test::binary_file(*stray_parent)},
                                     {"circle", circle_file}}) {
        SCOPED_TRACE(what);
        world.add_animation("refused", file);
        EXPECT_THROW(get_animation("refused"), Exception);
    }
}

// The pointer items of a track carry a class id and an object id that the archive library used as
// they stood: a damaged one read through a table entry never filled, or took the animation object
// for a track. The first file was found by fuzzing.
TEST(AnimationTest, DamagedPointerIdsFailWithoutAnAnimation) {
    test::AnimationWorld world;
    world.add_sound("ding.ogg");
    const char* source = std::getenv("ORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream found(std::string(source) + "/fuzz/corpus/animation/damaged_class_id", std::ios::binary);
    ASSERT_TRUE(found);
    const std::string fuzzed{std::istreambuf_iterator<char>(found), std::istreambuf_iterator<char>()};

    // The arm's parent pointer comes just before its name: class id (2 bytes), object id (4).
    const std::string bytes = test::binary_file(*walk_animation());
    const std::size_t name_at = bytes.find(std::string("\x03\0\0\0\0\0\0\0arm", 11));
    ASSERT_NE(name_at, std::string::npos);
    const std::size_t parent_object_id = name_at - 4;
    const std::size_t parent_class_id = name_at - 6;
    std::string past_table = bytes;
    const int16_t class_id = 40;
    std::memcpy(past_table.data() + parent_class_id, &class_id, sizeof class_id);
    std::string animation_as_parent = bytes;
    const uint32_t object_id = 0;  // the animation itself
    std::memcpy(animation_as_parent.data() + parent_object_id, &object_id, sizeof object_id);

    expect_archive_errors(world, {{"fuzzed", fuzzed},
                                  {"class id past the table", past_table},
                                  {"animation as parent", animation_as_parent}});
}

}  // namespace
}  // namespace orv::base_game
