// The levels that show one picture over their generated scenes: the two paintings, searched whole
// with a buzz for a missed click, and the three pictures on the leather desk. What each row
// builds, how many items a visit takes, the misses and finds, the restore and every level played
// out.
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/PictureScenes.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/user_interface/BaseControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HOLevelClassRig.h"
#include "LevelRig.h"

namespace orv::test {
namespace {

using ho_game::BaseHOLevelScreen;
using Strings = std::vector<std::string>;

enum class Leather { none, in_plane, under_plane };

struct Row {
    const char* class_name;
    const char* level_name;
    const char* music;
    Strings exclusions;
    Strings decoration;  // the layers that hold one take no clicks
    Leather leather;
    bool painting;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.class_name;
}

const Strings k_painting_exclusions = {" -t", " -s", "$", "@", "#", "ticket -"};
const Strings k_picture_decoration = {"post_effect", "$", "@"};

const Row k_rows[] = {
    {"DorvanPaintingLevelScreen",
     "painting_level_1",
     "terminal_0.ogg",
     k_painting_exclusions,
     {"$", "@"},
     Leather::in_plane,
     true},
    {"CrusadersPaintingLevelScreen",
     "painting_level_0",
     "paintings_0.ogg",
     k_painting_exclusions,
     {"$", "@"},
     Leather::none,
     true},
    {"LAPictureHOLevelScreen", "la_picture_ho_level", "room_0.ogg",
     BaseHOLevelScreen::usual_exclusions({"!", "paper circle"}), k_picture_decoration, Leather::under_plane,
     false},
    {"ColombiaPictureHOLevelScreen", "colombia_picture_ho_level", "room_0.ogg",
     BaseHOLevelScreen::usual_exclusions(), k_picture_decoration, Leather::under_plane, false},
    {"LondonPictureHOLevelScreen", "london_picture_ho_level", "room_0.ogg",
     BaseHOLevelScreen::usual_exclusions({"!", "paper circle"}), k_picture_decoration, Leather::under_plane,
     false},
};

std::string row_name(const ::testing::TestParamInfo<Row>& info) {
    return info.param.class_name;
}

// The controls of the desk "leather_back" among `parent`'s children.
std::vector<std::shared_ptr<user_interface::BaseControl>> leather_of(
    const user_interface::BaseControl& parent) {
    std::vector<std::shared_ptr<user_interface::BaseControl>> leather;
    for (const auto& child : parent.children())
        if (child->m_name == "leather_back")
            leather.push_back(child);
    return leather;
}

std::size_t index_of(const user_interface::BaseControl& parent, const user_interface::BaseControl* child) {
    const auto& children = parent.children();
    return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; }) -
           children.begin();
}

// Clicks the items of the current stage one after another, as a player who sees them all would;
// false when the level stops asking first.
bool play_painting_out(LevelRig& rig, BaseHOLevelScreen& level) {
    for (int step = 0; step < 100 && !level.level_done && !level.stages.empty(); ++step) {
        const auto item = level.stages.front().items.front();
        rig.click_on(*item);
        rig.frames(2);
        if (level.stages.empty() || level.stages.front().items.empty() ||
            level.stages.front().items.front() != item)
            continue;
        return false;  // the click found nothing
    }
    rig.run(1.5f);
    rig.settle();
    return level.level_done;
}

class PictureLevelRowTest : public ::testing::TestWithParam<Row> {};

TEST_P(PictureLevelRowTest, BuildsItsSceneFromItsRow) {
    const Row& row = GetParam();
    LevelRig rig;
    auto level = make_level(rig, row.class_name);
    ASSERT_TRUE(level);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));

    EXPECT_EQ(level->level_name, row.level_name);
    EXPECT_EQ(level->music_name, row.music);
    EXPECT_EQ(level->exclusion_patterns, row.exclusions);
    EXPECT_EQ(stage_names(*level), Strings{"default"});
    EXPECT_TRUE(level->tickets.empty());
    EXPECT_FALSE(level->find_animation("particles"));
    EXPECT_EQ(static_cast<bool>(level->help_panel), row.painting) << "the paintings' help";
    EXPECT_EQ(level->panel_visible, !row.painting) << "a painting finds entries that are not shown";

    // "!" and "paper circle" are items only where the exclusions allow them.
    const bool marked_items =
        std::find(row.exclusions.begin(), row.exclusions.end(), "!") == row.exclusions.end();
    if (!row.painting)
        for (const char* name : {"!lamp", "paper circle 1"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(level->layers->find_control(name));
            EXPECT_EQ(level->is_item_candidate(name), marked_items);
        }

    // Scenery stays drawn and takes no clicks; everything else of the layers is live.
    for (const auto& control : level->layers->controls) {
        if (control->m_name.find("-shadow") != std::string::npos)
            continue;
        SCOPED_TRACE(control->m_name);
        EXPECT_EQ(control->m_enabled, !holds_any(control->m_name, row.decoration));
        if (holds_any(control->m_name, row.decoration)) {
            EXPECT_TRUE(control->m_visible);
        }
    }

    // The scene plane is what hints and pans move; the desk lies beneath the picture.
    ASSERT_TRUE(level->scene);
    user_interface::BaseControl& plane = *level->scene;
    EXPECT_EQ(plane.m_name, "background plane");
    EXPECT_EQ(plane.parent(), level->background_plane.get());
    const auto first_layer = level->layers->controls.front().get();
    switch (row.leather) {
    case Leather::none:
        EXPECT_TRUE(leather_of(plane).empty());
        EXPECT_TRUE(leather_of(*level->background_plane).empty());
        break;
    case Leather::in_plane: {
        const auto leather = leather_of(plane);
        ASSERT_EQ(leather.size(), 1u);
        EXPECT_LT(index_of(plane, leather.front().get()), index_of(plane, first_layer));
        EXPECT_FALSE(level->layers->find_control("leather_back"));
        break;
    }
    case Leather::under_plane: {
        const auto leather = leather_of(*level->background_plane);
        ASSERT_EQ(leather.size(), 1u);
        EXPECT_LT(index_of(*level->background_plane, leather.front().get()),
                  index_of(*level->background_plane, &plane));
        EXPECT_FALSE(leather.front()->m_enabled) << "the desk never reacts to clicks";
        break;
    }
    }
    for (const auto& stage : level->stages)
        for (const auto& item : stage.items)
            EXPECT_NE(item->m_name, "leather_back");

    if (row.painting) {
        // No panning; the buzzing cover lies over the whole painting, after its layers.
        EXPECT_FALSE(level->panning_control);
        EXPECT_FALSE(level->sound_sources);
        const auto& cover = plane.children().back();
        EXPECT_EQ(cover->m_name, "error");
        EXPECT_TRUE(cover->m_pass_through);
        EXPECT_EQ(cover->width(), plane.width());
        EXPECT_EQ(cover->height(), plane.height());
        const float x = row.leather == Leather::none ? 190.0f : 0.0f;
        EXPECT_EQ(plane.local_transform().e41, x);
        EXPECT_EQ(plane.local_transform().e42, 0.0f);
    } else {
        // In the view at x 195, centred in height, then gliding to the far end once shown.
        ASSERT_TRUE(level->panning_control);
        EXPECT_TRUE(level->sound_sources->sources.empty());
        const auto& view = *level->panning_control;
        EXPECT_EQ(view.local_transform().e41, 195.0f);
        EXPECT_EQ(view.local_transform().e42, std::round((768.0f - plane.height()) / 2.0f));
        ASSERT_GT(plane.width(), view.width()) << "the generated picture pans";
        rig.run(5.0f);
        EXPECT_NEAR(plane.local_transform().e41, 195.0f + view.width() - plane.width(), 0.5f);
    }
}

TEST_P(PictureLevelRowTest, PlaysToItsEnd) {
    const Row& row = GetParam();
    LevelRig rig;
    auto level = make_level(rig, row.class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    const bool done = row.painting ? play_painting_out(rig, *level) : play_out(rig, *level);
    EXPECT_TRUE(done) << "left:" << left_over(*level);
    EXPECT_TRUE(rig.top_as<ho_game::CompleteLevelScreen>());
}

INSTANTIATE_TEST_SUITE_P(Levels, PictureLevelRowTest, ::testing::ValuesIn(k_rows), row_name);

// How a visit chooses its items: the paintings take every candidate whatever the mode and the
// developer option say; the pictures 20 in a story, 40 in free play, all with the option.
enum Count { all, story, freeplay };
struct ItemsCase {
    const char* class_name;
    bool freeplay;
    bool full_levels;
    Count count;
};

void PrintTo(const ItemsCase& c, std::ostream* out) {
    *out << c.class_name << (c.freeplay ? " free play" : " story") << (c.full_levels ? " full" : "");
}

const ItemsCase k_items_cases[] = {
    {"DorvanPaintingLevelScreen", false, false, all},
    {"DorvanPaintingLevelScreen", true, false, all},
    {"CrusadersPaintingLevelScreen", false, true, all},
    {"CrusadersPaintingLevelScreen", true, false, all},
    {"LAPictureHOLevelScreen", false, false, story},
    {"LAPictureHOLevelScreen", false, true, all},
    {"ColombiaPictureHOLevelScreen", true, false, freeplay},
    {"LondonPictureHOLevelScreen", true, true, freeplay},
};

class PictureLevelItemsTest : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(PictureLevelItemsTest, ChoosesItsItems) {
    const ItemsCase& c = GetParam();
    LevelRig rig;
    rig.world.game->m_is_freeplay_mode = c.freeplay;
    set_full_levels(c.full_levels);
    auto level = make_level(rig, c.class_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    ASSERT_EQ(stage_names(*level), Strings{"default"});
    const std::size_t drawn = level->stages.front().items.size();
    switch (c.count) {
    case all:
        EXPECT_EQ(drawn, visible_candidates(*level));
        break;
    case story:
        EXPECT_GE(drawn, 20u);
        EXPECT_LE(drawn, 21u) << "a pair may overshoot by one";
        break;
    case freeplay:
        EXPECT_GE(drawn, 40u);
        EXPECT_LE(drawn, 41u);
        break;
    }
    EXPECT_TRUE(level->tickets.empty());
}

INSTANTIATE_TEST_SUITE_P(Visits, PictureLevelItemsTest, ::testing::ValuesIn(k_items_cases),
                         [](const ::testing::TestParamInfo<ItemsCase>& info) {
                             const ItemsCase& c = info.param;
                             return std::string(c.class_name) + (c.freeplay ? "FreePlay" : "Story") +
                                    (c.full_levels ? "Full" : "");
                         });

// A click on the painting that finds nothing buzzes once; a find, also of an item whose entry is
// not among the shown ones, does not.
TEST(PaintingLevelTest, AMissBuzzesAndAFindOfAnyListedItemDoesNot) {
    LevelRig rig;
    auto level = make_level(rig, "DorvanPaintingLevelScreen");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));

    // The painting's own background, between the objects.
    const auto& background = *level->layers->find_control("$background");
    const auto at = background.world_transform();
    rig.world.sound.plays.clear();
    rig.click(at.e41 + 3, at.e42 + 3);
    rig.frames(2);
    EXPECT_EQ(rig.sounds(), Strings{"error_0.ogg"});
    EXPECT_TRUE(level->found_items.empty());

    // The last entry lies far below the eight the panel shows.
    const auto last = level->stages.front().items.back();
    const auto entry = level->items_panel->find_item(ho_game::item_base_name(last->m_name));
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->shown);
    rig.world.sound.plays.clear();
    rig.click_on(*last);
    rig.frames(2);
    EXPECT_EQ(level->found_items, Strings{last->m_name});
    EXPECT_TRUE(rig.sounds().empty()) << rig.sounds().front();
}

// A saved painting comes back with what was found gone and the rest to find.
TEST(PaintingLevelTest, ARestoredPaintingKeepsItsFinds) {
    LevelRig rig;
    auto played = make_level(rig, "CrusadersPaintingLevelScreen", "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(played));
    const std::size_t total = played->stages.front().items.size();
    for (int i = 0; i < 3; ++i) {
        rig.click_on(*played->stages.front().items.front());
        rig.frames(2);
    }
    ASSERT_EQ(played->found_items.size(), 3u);
    const auto state = played->save_state();

    auto level = make_level(rig, "CrusadersPaintingLevelScreen", "level_2");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, state));
    EXPECT_EQ(level->found_items, played->found_items);
    EXPECT_EQ(level->stages.front().items.size(), total - 3);
    EXPECT_TRUE(play_painting_out(rig, *level)) << "left:" << left_over(*level);
}

// A hint in a painting lays the camera picture over an object whose entry is shown, over the
// buzzing cover and without moving the painting, which never pans; a click on the object finds
// it without a buzz and brings the hint back.
TEST(PaintingLevelTest, AHintPicturesAShownObjectInPlaceAndItsClickFindsIt) {
    for (const char* class_name : {"DorvanPaintingLevelScreen", "CrusadersPaintingLevelScreen"}) {
        SCOPED_TRACE(class_name);
        LevelRig rig;
        auto level = make_level(rig, class_name);
        ASSERT_NO_FATAL_FAILURE(rig.enter(level));
        rig.run(3.0f);
        user_interface::BaseControl& plane = *level->scene;
        const auto plane_at = plane.local_transform();

        std::srand(3);
        ASSERT_TRUE(level->show_hint());
        const std::string hinted = level->hinted_item;
        const auto entry = level->items_panel->find_item(ho_game::item_base_name(hinted));
        ASSERT_TRUE(entry) << hinted;
        EXPECT_TRUE(entry->shown) << hinted;
        EXPECT_FALSE(level->hints_available);
        const auto* back = LevelRig::find(plane, "picture back");
        ASSERT_TRUE(back);
        EXPECT_EQ(plane.children().back().get(), back) << "over the cover";
        rig.run(2.0f);
        EXPECT_EQ(plane.local_transform(), plane_at);

        rig.world.sound.plays.clear();
        rig.click_on(*level->layers->find_control(hinted));
        rig.frames(2);
        EXPECT_EQ(level->found_items, Strings{hinted});
        EXPECT_TRUE(rig.sounds().empty()) << rig.sounds().front();
        EXPECT_TRUE(level->hints_available);
        EXPECT_EQ(level->hinted_item, "");
    }
}

TEST(PaintingLevelTest, TheCrusadersPaintingIsCentredRightOfThePanel) {
    struct Case {
        float width, x;
    };
    for (const Case c : {Case{634, 290}, Case{834, 190}, Case{1034, 90}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ho_game::centred_painting_x(c.width), c.x);
    }
}

}  // namespace
}  // namespace orv::test
