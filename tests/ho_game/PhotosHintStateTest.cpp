// The photos levels made by class name: the camera-picture hint, the saved state in both forms
// (also damaged), the four levels' own resources, help and ends, and each played out.
#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BasePhotosLevelScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/SimpleItem.h"
#include "orv/ho_game/TutorialPromtDialogScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "PhotosRig.h"
#include "PiecesRig.h"

namespace orv::test {
namespace {

using base_game::Parameter;
using ho_game::BasePhotosLevelScreen;
using user_interface::BaseControl;
using Point = BaseControl::Point;
using Strings = std::vector<std::string>;

// A hundredth of a pixel, for places that go through transforms and so gather rounding.
constexpr float k_tolerance = 0.01f;

// Goes through the level factory by class name, so the registration is tested along with the
// level. The level is only constructed here: its scene is built later, by entering or loading it
// or by a direct build_scene. The result is null when the factory gives back something that is not
// a photos level, so callers check it first.
std::shared_ptr<BasePhotosLevelScreen> make_photos_level(LevelRig& rig, const std::string& class_name,
                                                         const std::string& level_id = "level_1") {
    auto screen = ho_game::LevelFactory::game_levels().construct(class_name, &rig.world.context, level_id,
                                                                 rig.world.game.get());
    return std::dynamic_pointer_cast<BasePhotosLevelScreen>(screen);
}

// A seed whose first draw gives the tilt `degrees`.
unsigned seed_for_tilt(int degrees) {
    // The draw maps rand() onto -15 to 15 degrees, so 12 needs a remainder of 27 and 0 a remainder
    // of 15. A tilt outside that range would loop for ever. The search itself spends the draw, so
    // the caller must seed again with the returned value before the code under test draws.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 31 - 15 == degrees)
            return seed;
    }
}

// Matches on the photo as well as the item name, and returns the first entry that fits both. The
// index is good only until an item is taken, because a take removes its entry and moves the later
// ones down.
std::size_t index_of(const BasePhotosLevelScreen& level, const std::string& photo, const std::string& name) {
    for (std::size_t i = 0; i < level.search_items.size(); ++i)
        if (level.search_items[i].photo == photo && level.search_items[i].item->name == name)
            return i;
    // A non-fatal failure, because the fatal assertions cannot be used in a function that returns
    // a value. The test goes on with entry 0 and is already marked as failed.
    ADD_FAILURE() << photo << " " << name << " is not listed";
    return 0;
}

// Records a failure that names both nodes and then returns the null pointer, so a caller that
// dereferences the result at once stops there with the reason already in the log.
std::shared_ptr<Parameter> child(const Parameter& node, const std::string& name) {
    auto found = node.find_child(name);
    EXPECT_TRUE(found) << node.name() << " has no " << name;
    return found;
}

// Every piece lies in exactly one group of its photo and that group lies on the table.
void expect_every_piece_on_the_table(const BasePhotosLevelScreen& level, const std::map<std::string, std::size_t>& pieces) {
    // The two checks work together. A piece listed by two groups fails the parent check in one of
    // them, since a control has one parent, and a dropped piece makes the count fall short. An
    // empty group is a failure too, as is a group that hangs anywhere but on the background plane.
    for (const auto& [photo, state] : level.photos) {
        SCOPED_TRACE(photo);
        std::size_t count = 0;
        for (const auto& group : state.layers) {
            EXPECT_EQ(group->parent(), level.background_plane.get()) << group->m_name;
            EXPECT_FALSE(group->pieces.empty()) << group->m_name;
            for (const auto& piece : group->pieces)
                EXPECT_EQ(piece->control->parent(), group.get());
            count += group->pieces.size();
        }
        EXPECT_EQ(count, pieces.at(photo));
    }
}

// Counts pieces and not groups, so the numbers are the same before and after photos are joined.
// That lets one set of counts serve for both saved forms. A photo without groups gets no entry,
// and a later at() for it would throw.
std::map<std::string, std::size_t> piece_counts(const BasePhotosLevelScreen& level) {
    std::map<std::string, std::size_t> counts;
    for (const auto& [photo, state] : level.photos)
        for (const auto& group : state.layers)
            counts[photo] += group->pieces.size();
    return counts;
}

// The first photos level entered fresh, from the chapter map, without help.
struct PhotosClassRig : PiecesRig {
    std::shared_ptr<BasePhotosLevelScreen> enter_level(const std::string& class_name = "PhotosLevelScreen",
                                                       const std::shared_ptr<Parameter>& state = nullptr,
                                                       const std::string& level_id = "level_1") {
        // A null level is reported and returned without being entered, so tests that use class
        // names from a table assert on the result before going on.
        auto level = make_photos_level(*this, class_name, level_id);
        EXPECT_TRUE(level) << class_name;
        if (level)
            enter(level, state);
        return level;
    }
    // The level's photos whole and apart: the search under way.
    std::shared_ptr<BasePhotosLevelScreen> enter_search(const std::string& class_name = "PhotosLevelScreen") {
        // Order matters here: the photos are joined first, which starts the search, and only then
        // moved apart, so that clicks on one photo's items are not caught by another photo lying
        // over it. The short run lets a few frames pass before the test acts.
        auto level = enter_level(class_name);
        for (const auto& [photo, state] : level->photos)
            make_whole(*level, photo);
        spread_whole_photos(*level);
        run(0.1f);
        return level;
    }
    // A second level of the same class built over `state` as a re-entered level is.
    std::shared_ptr<BasePhotosLevelScreen> rebuilt(const std::string& class_name, const std::shared_ptr<Parameter>& state) {
        // Only build_scene is called, so this level is not made the current screen and no time
        // passes in it. What a test sees is what the restore alone did. The level it was saved
        // from stays as it was and can be compared side by side.
        auto level = make_photos_level(*this, class_name, "level_2");
        level->build_scene(state);
        return level;
    }
};

TEST(PhotosHintTest, ThePictureFramesItsItemAndLiftsItWhereItWasDrawn) {
    PhotosClassRig rig;
    auto level = rig.enter_search();
    const std::size_t gull = index_of(*level, "pl_photo_0", "gull");
    const auto control = level->search_items[gull].item->controls.front();
    // A known item size makes the expected picture scale something the test can work out by hand.
    control->set_size(40, 20);
    BaseControl* piece = control->parent();
    // The item's place in the group's coordinates: the piece's place in the group plus the item's
    // place in the piece. The picture back is a child of the group, so its position is compared in
    // the same coordinates.
    const Point box{test::position_of(*piece).x + test::position_of(*control).x,
                    test::position_of(*piece).y + test::position_of(*control).y};
    // Taken before the picture goes up. Showing it moves the item from its piece to the picture
    // back, and the item must not appear to jump when its parent changes.
    const Point drawn = test::to_world(*control, {0, 0});

    for (const int tilt : {0, 12}) {
        SCOPED_TRACE(tilt);
        if (tilt != 0) {
            // Taken first, so that the same item can be pictured again.
            level->hinted_item_index = -1;
        }
        // show_camera_picture draws the tilt itself, so the seed has to be set right before the
        // call with no other draw in between.
        std::srand(seed_for_tilt(tilt));
        level->show_camera_picture(static_cast<int32_t>(gull));
        BaseControl* back = control->parent();
        ASSERT_EQ(back->m_name, "picture back");
        const auto& group = level->photos["pl_photo_0"].layers.front();
        // The back hangs on the group and not on the piece, as the group's last child, and the
        // group itself comes to the front of the table. Together these put the picture over the
        // photo and the photo over its neighbours.
        EXPECT_EQ(back->parent(), group.get());
        EXPECT_EQ(group->children().back().get(), back);
        EXPECT_EQ(level->background_plane->children().back(), group);
        const BaseControl& picture = *back->children().front();
        ASSERT_EQ(picture.m_name, "picture");
        const float w = picture.width();
        const float h = picture.height();
        // The larger of the two ratios makes the picture cover the item both ways, and 0.25 is
        // added as a border. For a picture 200 pixels on each side the ratios are 0.1 and 0.2, so
        // k is 0.45 and the back is 90 by 90.
        const float k = std::max(20.0f / h, 40.0f / w) + 0.25f;  // 0.45 on the 200-pixel picture
        EXPECT_FLOAT_EQ(back->width(), k * w);
        EXPECT_FLOAT_EQ(back->height(), k * h);
        // The back is centred on the item, so it starts up and to the left of it when it is
        // larger. A back of 90 by 90 over the 40 by 20 item starts 25 pixels left of the box and
        // 35 above it.
        EXPECT_NEAR(test::position_of(*back).x, box.x + (40 - k * w) / 2, k_tolerance);
        EXPECT_NEAR(test::position_of(*back).y, box.y + (20 - k * h) / 2, k_tolerance);
        const Point lifted = test::to_world(*control, {0, 0});
        EXPECT_NEAR(lifted.x, drawn.x, k_tolerance);
        EXPECT_NEAR(lifted.y, drawn.y, k_tolerance);
        // The picture's centre stays at the back's centre; its corner turns about it.
        const float a = static_cast<float>(tilt) * std::numbers::pi_v<float> / 180.0f;
        // The corner is taken relative to the picture's centre, turned by the tilt, scaled by k
        // and moved to the back's centre. Untilted it lands on 0, 0. At 12 degrees, with a picture
        // 200 pixels on each side, it lands at about 10.3, -8.4, outside the back at the top.
        const auto corner = BaseControl::Matrix::transform({0, 0, 0, 1}, picture.local_transform());
        EXPECT_NEAR(corner.x, k * (-std::cos(a) * w / 2 + std::sin(a) * h / 2) + k * w / 2, k_tolerance);
        EXPECT_NEAR(corner.y, k * (-std::sin(a) * w / 2 - std::cos(a) * h / 2) + k * h / 2, k_tolerance);
        // Without a tilt the opposite corner can be checked directly: the scaled picture fills the
        // back exactly.
        if (tilt == 0) {
            const auto far = BaseControl::Matrix::transform({w, h, 0, 1}, picture.local_transform());
            EXPECT_NEAR(far.x, back->width(), k_tolerance);
            EXPECT_NEAR(far.y, back->height(), k_tolerance);
        }
        // While a picture is up its item is remembered by index, and a further hint is refused, so
        // two pictures cannot be asked for through show_hint at once.
        EXPECT_EQ(level->hinted_item_index, static_cast<int32_t>(gull));
        EXPECT_FALSE(level->hints_enabled);
        EXPECT_FALSE(level->show_hint());
    }
}

TEST(PhotosHintTest, OnlyUnfoundItemsOfShownEntriesAreHinted) {
    PhotosClassRig rig;
    auto level = rig.enter_level();
    EXPECT_FALSE(level->show_hint());  // nothing listed while the photos lie in pieces
    // Six rows under the help panel, all taken before the search begins: every entry waits.
    for (int i = 0; i < 6; ++i) {
        // The fillers go in before the photos are joined because the real entries are added when
        // the search begins. Added later they would stand below the real ones and push nothing out
        // of the window.
        auto filler = std::make_shared<ho_game::SimpleItem>(&rig.world.context, "filler" + std::to_string(i));
        filler->count = 1;
        level->items_panel->add_item(filler);
    }
    for (const auto& [photo, state] : level->photos)
        make_whole(*level, photo);
    // Items are listed by now, but none of their entries shows, so there is nothing to hint and
    // the index stays at -1.
    EXPECT_FALSE(level->show_hint());
    EXPECT_EQ(level->hinted_item_index, -1);

    // One filler gone: the first real entry comes into the window, and only its items are hinted.
    level->items_panel->entries.erase(level->items_panel->entries.begin());
    // Five fillers are left in rows 0 to 4, so row 5, the last one that shows, holds the first
    // real entry.
    const std::string shown = level->items_panel->entries.at(5)->m_name;
    // Asked several times because one right answer could be luck. Clearing the index at the end of
    // each round is what lets the next show_hint be accepted.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(level->show_hint());
        const auto& hinted = level->search_items.at(static_cast<std::size_t>(level->hinted_item_index));
        // Several items can share one panel entry, as the two lamps do, so the comparison uses the
        // item's base name and not its full name.
        EXPECT_EQ(ho_game::photo_item_base_name(hinted.item->name), shown);
        level->hinted_item_index = -1;
    }
}

// One case for bring_into_view. Both points are in screen pixels, and a zero glide means that the
// group is expected to stay where it is.
struct ViewCase {
    const char* where;
    Point centre;  // the point's place on the screen
    Point glide;   // how far the group goes
};

TEST(PhotosHintTest, APointOutsideTheAllowedPartOfThePlayAreaGlidesIntoIt) {
    PhotosClassRig rig;
    auto level = rig.enter_search();
    const auto group = level->photos["pl_photo_0"].layers.front();
    const Point area = test::position_of(*level->panning_control);
    // The allowed part keeps 100 pixels clear on the left, top and bottom and 200 on the right.
    // These two are the last allowed coordinates on the far sides.
    const float right = area.x + level->panning_control->width() - 200;
    const float bottom = area.y + level->panning_control->height() - 100;
    // Each outside case breaks one or two limits, and the glide is the shortest way back. At 50
    // from the left edge the point needs 50 more to reach 100. The bottom left case breaks two
    // limits and moves on both axes. The inside case sits exactly on the left and bottom limits,
    // which shows that the limits themselves are allowed.
    const ViewCase cases[] = {
        {"left", {area.x + 50, 300}, {50, 0}},
        {"top", {500, area.y + 40}, {0, 60}},
        {"right", {right + 30, 300}, {-30, 0}},
        {"bottom left", {area.x + 90, bottom + 20}, {10, -20}},
        {"inside", {area.x + 100, bottom}, {0, 0}},
    };
    // The point in the group's own coordinates. The group is placed at the wanted centre minus
    // this, so that the point and not the group's corner lands on the case's place.
    const Point c{10, 10};
    for (const ViewCase& view : cases) {
        SCOPED_TRACE(view.where);
        group->set_position(view.centre.x - c.x, view.centre.y - c.y);
        // A glide already running shows two things: a new glide replaces its start, target and
        // times, and a point that is already in view stops it, leaving the remaining time at -1.
        level->glide_remaining = 0.5f;  // a glide under way
        level->glide_duration = 0.5f;
        level->bring_into_view(group, c);
        const float distance = std::hypot(view.glide.x, view.glide.y);
        if (distance == 0) {
            EXPECT_EQ(level->glide_remaining, -1.0f);
            continue;
        }
        EXPECT_EQ(level->glide_control, group);
        EXPECT_EQ(level->glide_start, test::position_of(*group));
        // The target is the group's position, not the point's: the group's start moved by the
        // expected glide.
        EXPECT_EQ(level->glide_target, (Point{view.centre.x - c.x + view.glide.x, view.centre.y - c.y + view.glide.y}));
        // The time grows with the distance at 0.003 seconds a pixel, so the speed is the same for
        // all cases. The bottom left case goes 10 and 20 pixels, about 22.4 in a straight line,
        // which takes about 0.067 seconds.
        EXPECT_FLOAT_EQ(level->glide_remaining, 0.003f * distance);
        EXPECT_FLOAT_EQ(level->glide_duration, 0.003f * distance);
    }
    // 50 pixels: 0.15 seconds.
    group->set_position(area.x + 50 - c.x, 300 - c.y);
    level->bring_into_view(group, c);
    EXPECT_FLOAT_EQ(level->glide_duration, 0.15f);
}

// The picture up over the gull, untilted, its animation looping its idle part.
struct PictureRig : PhotosClassRig {
    // The constructor leaves the test with a picture that has finished appearing. index_of draws
    // no random number, so calling it between the seeding and the picture does not disturb the
    // tilt.
    PictureRig() {
        level = enter_search();
        gull = level->search_items[index_of(*level, "pl_photo_0", "gull")].item;
        std::srand(seed_for_tilt(0));
        level->show_camera_picture(static_cast<int32_t>(index_of(*level, "pl_photo_0", "gull")));
        // The item's control was moved to the picture back when the picture went up, so its parent
        // is now the back and no longer its piece.
        back = gull->controls.front()->parent();
        picture = back->children().front().get();
        run(3.0f);
    }
    std::shared_ptr<BasePhotosLevelScreen> level;
    std::shared_ptr<ho_game::PhotoItem> gull;
    // Plain pointers into the level's control tree. They stay good because the rig holds the
    // level, and the back is only hidden after a take, not destroyed.
    BaseControl* back = nullptr;
    BaseControl* picture = nullptr;
};

TEST(PhotosHintTest, ThePictureLoopsUntilAClickTakesItsItemThenPlaysOutAndHides) {
    // The picture and the item under it are two separate targets, and a click on either has to
    // take the item. Each round builds a fresh rig, because a take cannot be undone.
    for (const std::string by : {"picture", "item"}) {
        SCOPED_TRACE(by);
        PictureRig rig;
        // A reference to the back's animation, kept so that the same instance can be checked again
        // after the take, when it must have stopped.
        const auto& instance = *static_cast<base_game::AnimatedControl*>(rig.back)->m_animation_instance;
        const float idle = instance.animation->marker_time("idle");
        const float idle_end = instance.animation->marker_time("idle_end");
        EXPECT_TRUE(instance.playing);
        // Three seconds after the picture went up the time still lies between the two idle marks,
        // so the animation is looping there and has not run on to its closing part.
        EXPECT_GE(instance.time, idle);
        EXPECT_LE(instance.time, idle_end);

        // The photo covered by another: the first press only raises it.
        rig.level->photos["pl_photo_2"].layers.front()->bring_to_front();
        // A point near the picture's own corner, turned into screen coordinates. Raising another
        // photo does not move this one, so the point holds for both clicks.
        const Point on_picture = test::to_world(*rig.picture, {12, 12});
        // The frames after the click let the press and release take effect before anything is
        // checked.
        const auto click = [&] {
            if (by == "picture")
                rig.click(on_picture.x, on_picture.y);
            else
                rig.click_on(*rig.gull->controls.front());
            rig.run(0.1f);
        };
        click();
        // The covered photo used up the first click: the gull is still to be found and the hint is
        // still up.
        EXPECT_EQ(rig.level->items_panel->find_item("gull")->count, 1u);
        EXPECT_GE(rig.level->hinted_item_index, 0);

        // The same click again, now with the photo in front, takes the item. The count drops and
        // the hint is freed at once, without waiting for the picture to go away.
        click();
        EXPECT_EQ(rig.level->items_panel->find_item("gull")->count, 0u);
        EXPECT_EQ(rig.level->hinted_item_index, -1);
        EXPECT_TRUE(rig.level->hints_enabled);
        // The back is switched off as soon as its item is taken, while its closing animation still
        // plays. It hides only when that animation has ended, which the longer run below allows
        // for.
        EXPECT_FALSE(rig.back->m_enabled);
        EXPECT_EQ(rig.level->checked_items.back(), (std::pair<std::string, std::string>{"pl_photo_0", "gull"}));
        rig.run(3.0f);
        EXPECT_FALSE(rig.back->m_visible);
        EXPECT_FALSE(instance.playing);
    }
}

TEST(PhotosHintTest, TheHintedIndexFollowsItsItemAndIsRestoredOverIt) {
    PhotosClassRig rig;
    auto level = rig.enter_search();
    const std::size_t last = level->search_items.size() - 1;
    // A copy, not a reference, because taking an earlier item removes an entry from the list and
    // moves the rest.
    const auto hinted = level->search_items[last];
    level->show_camera_picture(static_cast<int32_t>(last));
    // An earlier item found by hand while the picture is up.
    const auto earlier = level->search_items.front();
    // If the first entry were the hinted item itself, the click below would take the picture's
    // item and the test would show nothing about a moving index.
    ASSERT_NE(earlier.item, hinted.item);
    // The handler is called directly, without a press from the rig, so the flag that goes with a
    // click is set by hand first.
    level->click_pending = true;
    level->on_item_clicked(*earlier.item);
    // One entry before the hinted one is gone, so its index must drop by one to go on naming the
    // same item.
    ASSERT_EQ(level->hinted_item_index, static_cast<int32_t>(last - 1));
    EXPECT_EQ(level->search_items[last - 1].item, hinted.item);

    const auto state = level->save_state();
    // The saved index is the moved one. It points into the saved list, which no longer holds the
    // found item, so the two agree when they are read back.
    EXPECT_EQ(child(*child(*state, "is_photos_done"), "hinted_item_index")->value(), std::to_string(last - 1));
    auto restored = rig.rebuilt("PhotosLevelScreen", state);
    ASSERT_EQ(restored->hinted_item_index, static_cast<int32_t>(last - 1));
    const auto& again = restored->search_items[last - 1];
    EXPECT_EQ(again.item->name, hinted.item->name);
    EXPECT_EQ(again.photo, hinted.photo);
    // The restored item hangs on a picture back again and hints are held off, so a saved hint
    // comes back as a picture that is up and not just as a number.
    EXPECT_EQ(again.item->controls.front()->parent()->m_name, "picture back");
    EXPECT_FALSE(restored->hints_enabled);

    // The take finds the hinted item, not the one that took its old place.
    const auto entry = level->items_panel->find_item(ho_game::photo_item_base_name(hinted.item->name));
    const uint32_t before = entry->count;
    level->click_pending = true;
    // The picture's own click callback is run. The index from the time of showing is now one past
    // the end of the list, so a callback that had kept it would miss the item. The take has to go
    // by the current index.
    BaseControl* back = hinted.item->controls.front()->parent();
    static_cast<base_game::AnimatedControl*>(back->children().front().get())->m_click_callback();
    EXPECT_EQ(entry->count, before - 1);
    EXPECT_EQ(level->checked_items.back().second, hinted.item->name);

    // A saved index past the entries names no item: no picture, and hints work again.
    for (auto& node : child(*state, "is_photos_done")->parameters())
        if (node->name() == "hinted_item_index")
            *node = Parameter("hinted_item_index", static_cast<int32_t>(last + 3));
    // The list was saved with `last` entries, numbered 0 to `last` - 1, so `last` + 3 is outside
    // it. The restore has to drop such an index before it is used to reach an item.
    auto past = rig.rebuilt("PhotosLevelScreen", state);
    EXPECT_EQ(past->hinted_item_index, -1);
    EXPECT_TRUE(past->hints_enabled);
    for (const auto& ref : past->search_items)
        EXPECT_NE(ref.item->controls.front()->parent()->m_name, "picture back");
}

// Six photos: more item names than the panel's window shows.
class SixPhotosLevel : public BasePhotosLevelScreen {
public:
    // The level name is fixed to one that the other levels use too. Only the photos differ, so the
    // factory is not needed and the rig makes this class directly.
    SixPhotosLevel(user_interface::UserInterfaceContext* context, const std::string& level_id,
                   ho_game::GameScreen* game)
        : BasePhotosLevelScreen(context, level_id, "photos_level_0", game) {}
    void build_scene(const std::shared_ptr<Parameter>& state) override {
        build_photos(state, "leather_back",
                     {"pl_photo_0", "pl_photo_1", "pl_photo_2", "london_photo_0", "london_photo_1", "london_photo_2"},
                     0.6f);
    }
};

// The picture over an item whose entry waits below the panel's window: a restore leaves the item
// on the table, and a click on such a picture is refused with the picture left up, until the
// entries above have gone and the entry shows.
TEST(PhotosHintTest, AnItemWhoseEntryWaitsIsNeverTakenAwayByThePicture) {
    PhotosClassRig rig;
    auto level = rig.make<SixPhotosLevel>("level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    for (const auto& [photo, state] : level->photos)
        make_whole(*level, photo);
    const auto& entries = level->items_panel->entries;
    // The name is copied, because entries leave the panel later in the test and the last row is
    // then another one.
    const std::string waiting = entries.back()->m_name;
    // The whole test rests on this entry being out of the window. If the content changed so that
    // all entries showed, it would stop here and not pass without testing anything.
    ASSERT_FALSE(level->items_panel->find_shown_item(waiting)) << entries.size() << " entries all show";
    // Finds the first listed item that belongs to the waiting entry. If none did, the result would
    // be the list's size, which is not a usable index.
    const auto index_of_waiting = [&](const BasePhotosLevelScreen& on) {
        const auto& items = on.search_items;
        return static_cast<int32_t>(std::find_if(items.begin(), items.end(), [&](const auto& ref) {
                                        return ho_game::photo_item_base_name(ref.item->name) == waiting;
                                    }) - items.begin());
    };
    const int32_t index = index_of_waiting(*level);
    const auto item = level->search_items[static_cast<std::size_t>(index)].item;

    // Saved with the picture over it.
    const auto state = level->save_state();
    // No picture was up when the state was saved, so its index is -1. The waiting item's index is
    // written in by hand, because show_hint picks only from entries that show.
    for (auto& node : child(*state, "is_photos_done")->parameters())
        if (node->name() == "hinted_item_index")
            *node = Parameter("hinted_item_index", index);
    const auto restored = rig.make<SixPhotosLevel>("level_2");
    restored->build_scene(state);
    // The index is within the list this time, so it is dropped because of the entry and not
    // because of its range. The item stays on its photo and hints are free.
    EXPECT_EQ(restored->hinted_item_index, -1);
    EXPECT_TRUE(restored->hints_enabled);
    EXPECT_FALSE(LevelRig::find(*restored->background_plane, "picture back"));

    // A picture up over it all the same.
    level->show_camera_picture(index);
    BaseControl* back = item->controls.front()->parent();
    // Clicks the picture and waits long enough for it to play out. After a refused click the back
    // must still be enabled and visible, and after a take it must be hidden.
    const auto take = [&] {
        level->click_pending = true;
        static_cast<base_game::AnimatedControl*>(back->children().front().get())->m_click_callback();
        rig.run(3.0f);
    };
    const auto entry = level->items_panel->find_item(waiting);
    const uint32_t count = entry->count;
    take();
    EXPECT_TRUE(back->m_enabled);
    EXPECT_TRUE(back->m_visible);
    // A refused click changes nothing: the item stays on the back, the entry keeps its count and
    // the index still names the item, so the player can click again later.
    EXPECT_EQ(item->controls.front()->parent(), back);
    EXPECT_EQ(entry->count, count);
    EXPECT_EQ(level->hinted_item_index, index);

    // The entries above found and gone: the same click takes it.
    for (int found = 0; found < 20 && !level->items_panel->find_shown_item(waiting); ++found) {
        const std::string first = entries.front()->m_name;
        // Loops over a copy of the list, since on_item_clicked removes the found item from the
        // original and would break the iteration.
        for (const auto& ref : std::vector(level->search_items))
            if (ho_game::photo_item_base_name(ref.item->name) == first) {
                level->click_pending = true;
                level->on_item_clicked(*ref.item);
            }
        // Gives the finished entry time to leave the panel, so that the front entry is a new one
        // in the next round.
        rig.run(3.0f);
    }
    ASSERT_TRUE(level->items_panel->find_shown_item(waiting));
    // Read just before the take. The finds above may have moved the index from its first value, so
    // it is only checked to name some item still; the item's name is checked through
    // checked_items.
    const int32_t now = level->hinted_item_index;
    take();
    EXPECT_EQ(entry->count, count - 1);
    EXPECT_EQ(level->checked_items.back().second, item->name);
    EXPECT_GE(now, 0);
    EXPECT_EQ(level->hinted_item_index, -1);
    EXPECT_FALSE(back->m_visible);
}

TEST(PhotosStateTest, TheAssemblyRestoresEveryGroupItsPiecesAndPlace) {
    PhotosClassRig rig;
    auto level = rig.enter_level();
    // pl_photo_1: two of its four pieces joined; pl_photo_0 whole.
    auto& layers = level->photos["pl_photo_1"].layers;
    // The group is held by its own pointer, because the join below changes the list it was read
    // from.
    const auto taker = layers[0];
    // The second group is laid exactly on the first, and ending the first one's drag then joins
    // the two. The joined group is removed from the list, which is why its name is copied
    // beforehand. Four groups become three.
    layers[1]->set_position(test::position_of(*taker).x, test::position_of(*taker).y);
    const std::string gone = layers[1]->m_name;
    level->click_pending = false;
    level->on_layer_drag_end(*taker);
    ASSERT_EQ(layers.size(), 3u);
    make_whole(*level, "pl_photo_0");
    // Moved after the join, so that the saved numbers are known ones and cannot be mistaken for a
    // starting place.
    taker->set_position(333, 222);

    const auto state = level->save_state();
    const auto done = child(*state, "is_photos_done");
    // The value tells the two saved forms apart: it is "true" here, with photos still in groups,
    // and "false" in a state saved during the search. Go by this and not by the name of the
    // section.
    EXPECT_EQ(done->value(), "true");
    EXPECT_EQ(state->parameters().back(), done);
    const auto photos = child(*done, "photos");
    // Lists are saved as a node whose value is the count and whose children are the entries. This
    // form nests three of them: photos, then the groups of a photo, then the pieces of a group.
    ASSERT_EQ(photos->value(), "3");
    const auto& second = *photos->parameters()[1];
    EXPECT_EQ(second.name(), "photo_name");
    EXPECT_EQ(second.value(), "pl_photo_1");
    const auto groups = child(second, "layers_count");
    EXPECT_EQ(groups->value(), "3");
    const auto& joined = *groups->parameters().front();
    EXPECT_EQ(joined.name(), "layer_name");
    EXPECT_EQ(joined.value(), taker->m_name);
    EXPECT_EQ(child(joined, "x")->value(), "333");
    const auto pieces = child(joined, "pieces_count");
    EXPECT_EQ(pieces->value(), "2");
    EXPECT_EQ(pieces->parameters()[1]->name(), "piece_id");

    // Groups and pieces are compared by index, so their order has to survive as well as their
    // names and places.
    auto restored = rig.rebuilt("PhotosLevelScreen", state);
    for (const auto& [photo, saved] : level->photos) {
        SCOPED_TRACE(photo);
        const auto& now = restored->photos[photo].layers;
        ASSERT_EQ(now.size(), saved.layers.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i]->m_name, saved.layers[i]->m_name);
            EXPECT_EQ(test::position_of(*now[i]), test::position_of(*saved.layers[i]));
            ASSERT_EQ(now[i]->pieces.size(), saved.layers[i]->pieces.size());
            for (std::size_t p = 0; p < now[i]->pieces.size(); ++p)
                EXPECT_EQ(now[i]->pieces[p]->name, saved.layers[i]->pieces[p]->name);
        }
    }
    // The group that was joined away must not be left on the table as an empty one. The cast
    // limits the check to piece groups, so another kind of child with the same name is not
    // counted.
    for (const auto& group : restored->background_plane->children())
        EXPECT_FALSE(group->m_name == gone && dynamic_cast<ho_game::PhotoPiecesLayer*>(group.get())) << gone;
    for (const auto& group : restored->photos["pl_photo_1"].layers)
        EXPECT_NE(group->m_name, gone);
    // The whole photo: at its first mark, its items clickable; the others' items not yet.
    const auto& whole = *restored->photos["pl_photo_0"].layers.front()->m_animation_instance;
    // A photo already whole during the assembly stands at the mark "0". Once the search has begun
    // the photos stand at "default_end", as the next test shows.
    EXPECT_FLOAT_EQ(whole.time, whole.animation->marker_time("0"));
    for (const auto& item : restored->photos["pl_photo_0"].items)
        EXPECT_TRUE(item->controls.front()->m_enabled) << item->name;
    EXPECT_FALSE(restored->photos["pl_photo_1"].items.front()->controls.front()->m_enabled);
    // The search has not begun while any photo is in pieces, so there is neither a hint button nor
    // a panel entry yet, even though one photo's items can be clicked.
    EXPECT_FALSE(restored->hint_button->m_visible);
    EXPECT_TRUE(restored->items_panel->entries.empty());
}

TEST(PhotosStateTest, TheSearchRestoresPhotosPanelFoundItemsAndHints) {
    PhotosClassRig rig;
    auto level = rig.enter_search();
    // One of the two lamps found: one entry left under "items", one under "checked_items".
    const auto lamp = level->photos["pl_photo_0"].items.front();
    ASSERT_EQ(lamp->name, "lamp");
    level->click_pending = true;
    level->on_item_clicked(*lamp);

    const auto state = level->save_state();
    const auto done = child(*state, "is_photos_done");
    EXPECT_EQ(done->value(), "false");
    Strings sections;
    for (const auto& node : done->parameters())
        sections.push_back(node->name() + "=" + node->value());
    // The search form adds the items to be found, the items found and the hint to the photos. Five
    // items were listed at the start, and the one taken moved from the first list to the second.
    EXPECT_EQ(sections, (Strings{"photos=3", "items=4", "checked_items=1", "hinted_item_index=-1"}));
    const auto& photo = *child(*done, "photos")->parameters().front();
    EXPECT_EQ(photo.value(), "pl_photo_0");
    // Pieces and place stand directly under the photo here, with no level for groups between them,
    // because each photo is one group by now.
    EXPECT_EQ(child(photo, "pieces_count")->value(), "1");
    EXPECT_EQ(child(photo, "x")->value(), "420");
    EXPECT_EQ(child(photo, "y")->value(), "170");
    const auto& checked = *child(*done, "checked_items")->parameters().front();
    EXPECT_EQ(checked.name() + "=" + checked.value(), "photo=pl_photo_0");
    EXPECT_EQ(child(checked, "name")->value(), "lamp");

    auto restored = rig.rebuilt("PhotosLevelScreen", state);
    for (const auto& [name, saved] : level->photos) {
        SCOPED_TRACE(name);
        const auto& now = restored->photos[name].layers;
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(test::position_of(*now.front()), test::position_of(*saved.layers.front()));
        EXPECT_EQ(now.front()->pieces.size(), saved.layers.front()->pieces.size());
        const auto& instance = *now.front()->m_animation_instance;
        EXPECT_FLOAT_EQ(instance.time, instance.animation->marker_time("default_end"));
    }
    ASSERT_EQ(restored->search_items.size(), level->search_items.size());
    // The panel's order follows from the item list: each base name counts where it first appears,
    // and a repeated name adds to an entry that is already there.
    Strings order;
    for (std::size_t i = 0; i < level->search_items.size(); ++i) {
        EXPECT_EQ(restored->search_items[i].photo, level->search_items[i].photo);
        EXPECT_EQ(restored->search_items[i].item->name, level->search_items[i].item->name);
        EXPECT_TRUE(restored->search_items[i].item->controls.front()->m_enabled);
        const std::string base = ho_game::photo_item_base_name(level->search_items[i].item->name);
        if (std::find(order.begin(), order.end(), base) == order.end())
            order.push_back(base);
    }
    Strings entries;
    for (const auto& entry : restored->items_panel->entries)
        entries.push_back(entry->item_name);
    EXPECT_EQ(entries, order);  // the saved order, not a new draw
    // There were two lamps and one was found, so the restored entry asks for one. The found lamp
    // itself stays hidden, so it cannot be found again.
    EXPECT_EQ(restored->items_panel->find_item("lamp")->count, 1u);
    EXPECT_FALSE(restored->photos["pl_photo_0"].items.front()->controls.front()->m_visible);
    EXPECT_EQ(restored->checked_items, level->checked_items);
    EXPECT_TRUE(restored->hint_button->m_visible);
    EXPECT_TRUE(restored->hints_enabled);
    EXPECT_EQ(restored->hinted_item_index, -1);
}

TEST(PhotosStateTest, AStateSavedInTheCompletionDelayCompletesAfterIt) {
    PhotosClassRig rig;
    auto level = rig.enter_search();
    // The front item is taken until none is left. No frames run in this loop, so the level is
    // caught after its last find but before its end delay has passed.
    while (!level->search_items.empty()) {
        level->click_pending = true;
        level->on_item_clicked(*level->search_items.front().item);
    }
    const auto state = level->save_state();
    EXPECT_EQ(child(*state, "is_photos_done")->value(), "true");

    // Loaded and not just rebuilt, because the end delay needs a level that is shown and gets
    // frames.
    auto again = make_photos_level(rig, "PhotosLevelScreen", "level_2");
    ASSERT_NO_FATAL_FAILURE(rig.load(again, state));
    for (const auto& [photo, whole] : again->photos)
        EXPECT_EQ(whole.layers.size(), 1u) << photo;
    // Waits frame by frame for the level to show, because the checks below measure from that
    // moment. The limit of 200 frames stops a level that does not show from hanging the test.
    for (int frame = 0; frame < 200 && !again->m_shown; ++frame)
        rig.frames(1);
    ASSERT_TRUE(again->m_shown);
    // The delay is one second: at 0.9 the level is not done, and at 1.1 it is.
    rig.run(0.9f);  // counted from the show
    EXPECT_FALSE(again->level_done);
    rig.run(0.2f);
    EXPECT_TRUE(again->level_done);
}

// One way of spoiling a saved tree. The function gets the "is_photos_done" node and changes it in
// place; the text names the case in failure messages.
struct Damage {
    const char* what;
    std::function<void(Parameter& done)> apply;
};

// Copies node by node. The children are held by shared pointers, so copying the top node alone
// would let one case's damage reach the saved tree and the cases after it.
std::shared_ptr<Parameter> deep_copy(const Parameter& node) {
    auto made = std::make_shared<Parameter>(node.name(), node.value());
    for (const auto& c : node.parameters())
        made->parameters().push_back(deep_copy(*c));
    return made;
}

// A new value for `node`, its children kept.
void set_value(Parameter& node, const std::string& value) {
    // The children are copied out first, because assigning a new Parameter replaces the list along
    // with the value.
    auto children = node.parameters();
    node = Parameter(node.name(), value);
    node.parameters() = children;
}

// Reaches an entry of a named list. The name must exist, and an index past the end throws, so a
// change in the saved layout shows up in the test's own setup.
Parameter& nth(const Parameter& node, const std::string& name, std::size_t index = 0) {
    return *node.find_child(name)->parameters().at(index);
}

void erase_child(Parameter& node, const std::string& name) {
    std::erase_if(node.parameters(), [&](const auto& c) { return c->name() == name; });
}

// Two good states are taken from one level, one for each saved form, and each kind of damage is
// applied to a fresh copy. The rule for all of them is that the restore does not throw and that no
// piece is lost, doubled or left off the table.
TEST(PhotosStateTest, DamagedTreesRestoreWhatTheyCanAndLoseNoPiece) {
    PhotosClassRig rig;
    auto level = rig.enter_level();
    make_whole(*level, "pl_photo_0");
    const auto assembly = level->save_state();
    for (const auto& [photo, state] : level->photos)
        make_whole(*level, photo);
    const auto search = level->save_state();
    // Taken with the photos whole, yet good for the assembly cases too, since joining keeps the
    // number of pieces.
    const auto counts = piece_counts(*level);

    const Damage assembly_damage[] = {
        {"counts past the children", [](Parameter& done) {
             // Only the values grow: there are still three photos below the 40. The restore has to
             // stop at the last child whatever the count says.
             set_value(*done.find_child("photos"), "40");
             set_value(*nth(done, "photos", 1).find_child("layers_count"), "9");
         }},
        {"unknown photo, group and piece", [](Parameter& done) {
             // Damages a different level of nesting in each of the three photos, so that one
             // restore meets an unknown name as a photo, as a group and as a piece.
             set_value(nth(done, "photos", 1), "nowhere");
             set_value(nth(nth(done, "photos", 2), "layers_count", 0), "nobody");
             set_value(nth(nth(nth(done, "photos", 0), "layers_count", 0), "pieces_count", 0), "pl_photo_09");
         }},
        {"missing sections", [](Parameter& done) {
             erase_child(nth(nth(done, "photos", 0), "layers_count", 0), "pieces_count");
             erase_child(nth(done, "photos", 1), "layers_count");
         }},
        {"a piece claimed twice", [](Parameter& done) {
             // The first group takes the second's piece, then the third takes it from the first,
             // which keeps its own piece and stays.
             Parameter& groups = *nth(done, "photos", 1).find_child("layers_count");
             Parameter& first = *groups.parameters()[0]->find_child("pieces_count");
             Parameter& third = *groups.parameters()[2]->find_child("pieces_count");
             const auto taken = groups.parameters()[1]->find_child("pieces_count")->parameters()[0];
             first.parameters().push_back(deep_copy(*taken));
             // The count is raised with the added node, so the list is consistent in itself and
             // only the double claim is tested.
             set_value(first, "2");
             third.parameters().push_back(deep_copy(*taken));
             set_value(third, "2");
         }},
    };
    const Damage search_damage[] = {
        {"counts past the children", [](Parameter& done) {
             set_value(*done.find_child("items"), "50");
             set_value(*done.find_child("checked_items"), "50");
         }},
        {"unknown photo and item names", [](Parameter& done) {
             set_value(nth(done, "items", 0), "nowhere");
             set_value(*nth(done, "items", 1).find_child("name"), "ghost");
             // Builds a found item whose photo is real but whose name is not. The saved list of
             // found items is empty, so its count is set to 1 for this single entry, which must be
             // dropped again.
             auto stray = deep_copy(nth(done, "items", 2));
             set_value(*stray->find_child("name"), "ghost");
             done.find_child("checked_items")->parameters().push_back(stray);
             set_value(*done.find_child("checked_items"), "1");
             set_value(nth(done, "photos", 2), "nowhere");
         }},
        {"missing sections", [](Parameter& done) {
             erase_child(done, "checked_items");
             erase_child(done, "hinted_item_index");
             erase_child(nth(done, "items", 0), "name");
             erase_child(nth(done, "photos", 0), "x");
         }},
    };
    // Each case works on its own deep copy. If the restore throws, that is recorded and a null
    // pointer comes back, so the callers check it before use.
    const auto restore = [&](const Parameter& saved, const Damage& damage) {
        SCOPED_TRACE(damage.what);
        const auto tree = deep_copy(saved);
        damage.apply(*tree->find_child("is_photos_done"));
        std::shared_ptr<BasePhotosLevelScreen> restored;
        EXPECT_NO_THROW(restored = rig.rebuilt("PhotosLevelScreen", tree));
        if (restored)
            expect_every_piece_on_the_table(*restored, counts);
        return restored;
    };
    for (const Damage& damage : assembly_damage) {
        const auto restored = restore(*assembly, damage);
        // None of these states may start the search, so the hint button stays hidden. A null level
        // passes this line, as its failure has already been recorded.
        EXPECT_FALSE(restored && restored->hint_button->m_visible);
    }
    for (const Damage& damage : search_damage) {
        const auto restored = restore(*search, damage);
        ASSERT_TRUE(restored);
        // Nothing had been found when the state was saved, so an entry here could only come from
        // the damage.
        EXPECT_TRUE(restored->checked_items.empty());
        // Entries that name no item are left out, so the list may be shorter than the saved one
        // but must not grow.
        EXPECT_LE(restored->search_items.size(), level->search_items.size());
        for (const auto& ref : restored->search_items)
            EXPECT_NE(ref.item->name, "ghost");
        EXPECT_EQ(restored->hinted_item_index, -1);
    }

    // Without its section the tree says nothing of the table.
    const auto bare = deep_copy(*search);
    erase_child(*bare, "is_photos_done");
    // A state is given, but not this section, so the photos start apart as on a fresh entry: one
    // group for each piece, which is why the number of groups is compared with the number of
    // pieces.
    auto fresh = rig.rebuilt("PhotosLevelScreen", bare);
    for (const auto& [photo, state] : fresh->photos)
        EXPECT_EQ(state.layers.size(), counts.at(photo)) << photo;
    EXPECT_FALSE(fresh->hint_button->m_visible);
    EXPECT_TRUE(fresh->search_items.empty());
}

// What sets the four levels apart. The delay is the time in seconds from the last find to the end
// of the level.
struct LevelRow {
    const char* class_name;
    const char* level_name;
    const char* table;
    const char* photo;  // the three photos' common prefix
    float delay;
};

// googletest finds this by its name and prints the class name for a failing row; without it the
// struct would be shown as raw bytes.
void PrintTo(const LevelRow& row, std::ostream* out) {
    *out << row.class_name;
}

// The castle level differs in two ways that the tests rely on: its table picture and its longer
// delay.
const LevelRow k_levels[] = {
    {"PhotosLevelScreen", "photos_level_0", "leather_back", "pl_photo_", 1.0f},
    {"LondonPhotosLevelScreen", "photos_level_0", "leather_back", "london_photo_", 1.0f},
    {"MaltaPhotosLevelScreen", "malta_photos_level", "leather_back", "malta_photo_", 1.0f},
    {"CastlePhotosLevelScreen", "photos_level_0", "fabric_back", "castle_photo_", 3.0f},
};

class PhotosLevelsTest : public ::testing::TestWithParam<LevelRow> {};

// Each level builds its own table and photos, and is played to its end: assembled by drags, its
// first item taken through the camera picture, the others clicked.
TEST_P(PhotosLevelsTest, BuildsItsPhotosAndPlaysToItsEndWithAHint) {
    const LevelRow& row = GetParam();
    PhotosClassRig rig;
    auto level = rig.enter_level(row.class_name);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->level_name, row.level_name);
    EXPECT_EQ(level->music_name, "rain_0.ogg");
    EXPECT_TRUE(PiecesRig::find(*level->background_plane, row.table));
    Strings photos;
    for (const auto& [photo, state] : level->photos)
        photos.push_back(photo);
    const std::string prefix = row.photo;
    // The names are compared in the order in which the level's map gives them, so both an extra
    // photo and a lacking one fail here.
    EXPECT_EQ(photos, (Strings{prefix + "0", prefix + "1", prefix + "2"}));
    // The game's tables name the class, with its level name.
    std::vector<ho_game::LevelScreenRow> rows;
    // Rows from the chapters, the developer levels and free play are gathered in one list, since a
    // class may be named in any of these tables and its level name must agree in each.
    for (const auto& chapter_level : ho_game::chapter_level_rows())
        rows.insert(rows.end(), chapter_level.screens.begin(), chapter_level.screens.end());
    for (const auto& developer : ho_game::universal_level_rows())
        rows.push_back(developer.screen);
    for (const auto& freeplay : ho_game::freeplay_level_rows())
        rows.push_back(freeplay.screen);
    int named = 0;
    for (const auto& screen : rows)
        if (screen.class_name == row.class_name) {
            ++named;
            EXPECT_EQ(screen.level_name, row.level_name);
        }
    // Without this the loop would pass for a class that no table names.
    EXPECT_GT(named, 0);

    ASSERT_NO_FATAL_FAILURE(assemble_photos(rig, *level));
    ASSERT_FALSE(level->search_items.empty());
    const std::size_t listed = level->search_items.size();

    // Waits out the hint button's time, with half a second to spare, and then uses the real
    // button, so the path from the button to the picture is played and not called directly.
    rig.run(level->hint_time + 0.5f);
    rig.click_on(*level->hint_button);
    rig.run(1.0f);
    // Must hold before the next line, where -1 turned into an unsigned index would be out of
    // range.
    ASSERT_GE(level->hinted_item_index, 0);
    const auto hinted = level->search_items[static_cast<std::size_t>(level->hinted_item_index)].item;
    // A single click is enough here, because showing the picture has brought its photo to the
    // front.
    rig.click_on(*hinted->controls.front());
    rig.run(0.1f);
    ASSERT_EQ(level->search_items.size(), listed - 1) << "the picture's item was not taken";
    EXPECT_EQ(level->checked_items.front().second, hinted->name);

    ASSERT_NO_FATAL_FAILURE(find_by_clicks(rig, *level));
    // Checks both sides of the delay: for the castle level at about 2.8 and 3.1 seconds after the
    // finds, for the others at about 0.8 and 1.1.
    rig.run(row.delay - 0.2f);
    EXPECT_FALSE(level->level_done);
    rig.run(0.3f);
    EXPECT_TRUE(level->level_done);
    // The screen for the completed level comes some time after level_done is set, so it is looked
    // for only after a further wait.
    rig.run(3.0f);
    ASSERT_TRUE(rig.top_as<ho_game::CompleteLevelScreen>());
}

INSTANTIATE_TEST_SUITE_P(Levels, PhotosLevelsTest, ::testing::ValuesIn(k_levels),
                         [](const ::testing::TestParamInfo<LevelRow>& info) {
                             return std::string(info.param.class_name);
                         });

TEST(PhotosLevelsTest, TheCastleGlidesItsFirstPhotoAndEndsThreeSecondsAfterTheLastFind) {
    PhotosClassRig rig;
    auto level = rig.enter_search("CastlePhotosLevelScreen");
    // Far from its end place, so that the glide outlasts the wait.
    const auto first = level->photos["castle_photo_0"].layers.front();
    // Leaves one item, so that the photo can be moved before the last find starts both the glide
    // and the end delay.
    while (level->search_items.size() > 1) {
        level->click_pending = true;
        level->on_item_clicked(*level->search_items.front().item);
    }
    // The way from here to the end place is 1410 by 1032 pixels, about 1747 in a straight line,
    // which makes the glide longer than the three seconds of the delay.
    first->set_position(-800, 1400);
    level->click_pending = true;
    level->on_item_clicked(*level->search_items.front().item);
    EXPECT_EQ(level->glide_control, first);
    EXPECT_EQ(level->glide_target, (Point{610, 368}));
    EXPECT_GT(level->glide_duration, 3.0f);
    EXPECT_EQ(level->background_plane->children().back(), first);
    // Not done at 2.9 seconds and done at 3.1. The glide is still running then, so the end goes by
    // its own clock and does not wait for the photo to arrive.
    rig.run(2.9f);
    EXPECT_FALSE(level->level_done);
    rig.run(0.2f);
    EXPECT_TRUE(level->level_done);
    EXPECT_GT(level->glide_remaining, 0.0f);
}

// The game's flags and the kind of entry on one side, and the screen expected on top on the other.
struct HelpCase {
    const char* name;
    const char* class_name;
    bool prompt;
    bool help;
    bool freeplay;
    bool saved;
    const char* on_top;  // "prompt", "help" or "level"
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

// When both flags are set the prompt comes before the help pages. The free play and saved rows set
// both flags too, so it is the entry and not the flags that keeps the help away there.
const HelpCase k_help_cases[] = {
    {"Prompt", "PhotosLevelScreen", true, true, false, false, "prompt"},
    {"Help", "PhotosLevelScreen", false, true, false, false, "help"},
    {"Neither", "PhotosLevelScreen", false, false, false, false, "level"},
    {"FreePlay", "PhotosLevelScreen", true, true, true, false, "level"},
    {"Saved", "PhotosLevelScreen", true, true, false, true, "level"},
    {"OtherLevel", "LondonPhotosLevelScreen", false, true, false, false, "level"},
};

class PhotosHelpTest : public ::testing::TestWithParam<HelpCase> {};

// Only the first photos level helps, on a fresh entry outside free play, as the game's flags ask;
// its pages are the puzzles' before the photos'.
TEST_P(PhotosHelpTest, FollowsTheFlags) {
    const HelpCase& c = GetParam();
    // The plain rig is used here, because the photos rig enters its level without help.
    LevelRig rig;
    ho_game::GameScreen& game = *rig.world.game;
    // The flags are set before the level is loaded, since the entry is what reads them.
    game.m_need_help_promt = c.prompt;
    game.m_need_help_screen = c.help;
    game.m_is_freeplay_mode = c.freeplay;
    auto level = make_photos_level(rig, c.class_name);
    // The saved case passes a state taken from the level before its scene is built. What counts is
    // that there is a state at all, which makes this a return and not a fresh entry.
    ASSERT_NO_FATAL_FAILURE(rig.load(level, c.saved ? level->save_state() : nullptr));
    rig.settle();
    rig.settle();
    const std::string on_top = c.on_top;
    if (on_top == "prompt") {
        EXPECT_TRUE(rig.top_as<ho_game::TutorialPromtDialogScreen>());
    } else if (on_top == "help") {
        EXPECT_EQ(rig.help_pages_on_top(), (Strings{"puzzles", "photos"}));
    } else {
        // The level itself on top means that neither the prompt nor the help was opened over it.
        EXPECT_EQ(rig.top(), level);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, PhotosHelpTest, ::testing::ValuesIn(k_help_cases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace orv::test
