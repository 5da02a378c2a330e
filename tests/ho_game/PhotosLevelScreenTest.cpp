// The photos levels in the level rig on the generated photos: the build, the play area, joins,
// wrong clicks, the search and the completion.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BasePhotosLevelScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SimpleItem.h"
#include "orv/low_level_logic/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LevelRig.h"
#include "PhotosRig.h"
#include "PiecesRig.h"
#include "demo_data/Photos.h"

namespace orv::ho_game {
namespace {

using test::make_whole;
using test::PiecesRig;
using test::spread_whole_photos;
using user_interface::BaseControl;
using Point = BaseControl::Point;

// Checks a photos level from build to completion: torn photos are laid on a table, joined until
// each is whole, then searched for the items drawn on them. TestPhotosLevel is the level under
// test, and the rigs build it, enter it and feed it clicks, drags and time. Some tests only make
// the level and call its methods directly, so nothing scatters or moves the photos behind their
// back; the others enter it, which runs build_scene. The order matters throughout: items wake when
// their photo is whole, the search starts when the last photo is whole, and completion starts when
// no item is left. Sounds are read from the log the rig keeps.
const std::vector<std::string> k_pl_photos = {"pl_photo_0", "pl_photo_1", "pl_photo_2"};

// A photos level built in the concrete levels' order, over the photos it is given.
class TestPhotosLevel : public BasePhotosLevelScreen {
public:
    // The photo list is a parameter so that a test can swap in photos without items. It is taken
    // by value and moved into the member, which leaves the shared default list untouched.
    TestPhotosLevel(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen,
                    std::vector<std::string> photo_files = k_pl_photos)
        : BasePhotosLevelScreen(context, level_id, "photos_level_0", game_screen), photo_files(std::move(photo_files)) {}

    // The steps depend on each other: the photo groups become children of the table plane, so the
    // background layer comes before the photos, and scattering comes after the last photo so that
    // it finds all the groups.
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override {
        music_name = "rain_0.ogg";
        SimpleGameLevelScreen::build_scene(state);
        add_background_layer("leather_back");
        for (const std::string& photo : photo_files)
            add_photo(photo);
        scatter_groups(0.6f);
        create_panning_control();
    }
    // Counts the calls and passes the base value through, so a test can tell that completion has
    // begun, and that it began once, without changing its timing.
    float completion_delay() override {
        ++delay_calls;
        return BasePhotosLevelScreen::completion_delay();
    }

    std::vector<std::string> photo_files;
    int delay_calls = 0;
};

// The name must be one of the demo photos, because the search result is dereferenced without
// comparing it to the end.
const demo_data::PhotoArt& art_of(const std::string& photo) {
    const auto& all = demo_data::photos();
    return *std::find_if(all.begin(), all.end(), [&](const auto& art) { return art.sheet.layers.name == photo; });
}

// Where `control` shows on the table, in the table's pixels.
Point on_table(const BasePhotosLevelScreen& level, const BaseControl& control) {
    const Point at = test::to_world(control, {0, 0});
    const Point table = test::to_world(*level.background_plane, {0, 0});
    return {at.x - table.x, at.y - table.y};
}

// The level entered fresh; `whole` photos made whole, each moved to its own place clear of the
// others and of the panel.
struct PhotosRig : PiecesRig {
    std::shared_ptr<TestPhotosLevel> enter_level(std::vector<std::string> photo_files = k_pl_photos) {
        auto level = make<TestPhotosLevel>("level_1", std::move(photo_files));
        enter(level);
        return level;
    }
    // Keeps the order of play, so index n is the n-th buzz since the rig began. Other sounds, such
    // as the paper rustle of a join, are dropped and do not shift the indexes.
    std::vector<std::string> error_sounds() const {
        std::vector<std::string> errors;
        for (const std::string& sound : sounds())
            if (sound.starts_with("error_"))
                errors.push_back(sound);
        return errors;
    }
};

// Builds by hand and leaves out the scatter, since the positions can be compared with the authored
// ones only while the pieces lie where the photo file puts them.
TEST(PhotosLevelScreenTest, BuildPutsEveryPieceAndItemWhereThePhotoShowsIt) {
    PhotosRig rig;
    auto level = rig.make<TestPhotosLevel>("level_1");
    level->add_background_layer("leather_back");
    for (const std::string& photo : k_pl_photos)
        level->add_photo(photo);

    for (const std::string& photo : k_pl_photos) {
        SCOPED_TRACE(photo);
        const demo_data::LayerFileArt& file = art_of(photo).sheet.layers;
        // Indexing a map adds an empty entry for a missing key, so a photo that was not added
        // would show up as zero layers and stop at the size check below.
        const BasePhotosLevelScreen::PhotoState& state = level->photos[photo];
        std::map<std::string, const demo_data::LayerArt*> authored;
        for (const auto& layer : file.layers)
            authored[layer.name] = &layer;
        // The expected count comes from the layer names in the art, so photos with different
        // numbers of pieces go through the same check.
        std::size_t pieces = 0;
        for (const auto& layer : file.layers)
            pieces += layer.name.starts_with("piece") ? 1 : 0;
        ASSERT_EQ(state.layers.size(), pieces);
        for (const auto& group : state.layers) {
            // Each group starts with a single piece and has its position at the centre of the
            // photo, while the piece inside is offset so that its corner still shows at the
            // authored place. The two checks together pin that offset.
            EXPECT_EQ(test::position_of(*group), (Point{file.width / 2.0f, file.height / 2.0f}));
            ASSERT_EQ(group->pieces.size(), 1u);
            const BaseControl& piece = *group->pieces.front()->control;
            EXPECT_EQ(on_table(*level, piece), (Point{float(authored[piece.m_name]->x), float(authored[piece.m_name]->y)}));
            const auto& instance = *group->m_animation_instance;
            EXPECT_EQ(instance.animation->resource_id().name(), "photo_piece");
            EXPECT_EQ(instance.channels, 0x14u);
        }
        for (const auto& item : state.items)
            for (const auto& control : item->controls) {
                SCOPED_TRACE(control->m_name);
                // Items start disabled and their animation stopped; they wake only when their
                // photo becomes whole.
                EXPECT_FALSE(control->m_enabled);
                EXPECT_EQ(on_table(*level, *control), (Point{float(authored[control->m_name]->x), float(authored[control->m_name]->y)}));
                EXPECT_EQ(control->m_animation_instance->channels, 0x10u);
                EXPECT_FALSE(control->m_animation_instance->playing);
            }
        const BaseControl* clip = PiecesRig::find(*level->background_plane, "$clip");
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->m_enabled);
    }
    // Two controls on two pieces make one item; a name in two photos makes one item in each.
    const auto& keys = level->photos["pl_photo_1"].items;
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.front()->name, "key");
    ASSERT_EQ(keys.front()->controls.size(), 2u);
    EXPECT_NE(keys.front()->controls[0]->parent(), keys.front()->controls[1]->parent());
    EXPECT_EQ(level->photos["pl_photo_0"].items.front()->name, "lamp");
    EXPECT_EQ(level->photos["pl_photo_2"].items.front()->name, "lamp");
    // The two lamps share a name but must be separate objects, because each belongs to its own
    // photo and is found on its own. The panel merges them by name later.
    EXPECT_NE(level->photos["pl_photo_0"].items.front(), level->photos["pl_photo_2"].items.front());
}

// The exception is caught by hand because the test reads its message, which must name both the
// control and the photo for the data error to be traceable.
TEST(PhotosLevelScreenTest, AnItemControlNamingNoPieceOfItsPhotoIsAnError) {
    PhotosRig rig;
    auto level = rig.make<TestPhotosLevel>("level_1");
    level->add_background_layer("leather_back");
    // The camera picture's one control, "frame", is no piece and names none.
    try {
        level->add_photo("kodak_picture");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.what().find("\"frame\""), std::string::npos) << e.what();
        EXPECT_NE(e.what().find("\"kodak_picture\""), std::string::npos) << e.what();
    }
    // Uses count and not indexing, which would itself create the entry. The failed photo must
    // leave nothing behind in the map.
    EXPECT_FALSE(level->photos.count("kodak_picture"));
}

TEST(PhotosLevelScreenTest, ThePlayAreaHoldsTheTableAndAPressMovedPast15PixelsIsNoClick) {
    PhotosRig rig;
    auto level = rig.enter_level();
    const HOLevelPanningControl& area = *level->panning_control;
    // The area starts at x 195 and is 813 wide, so it ends at x 1008. The table starts at 0,
    // partly outside it on the left.
    EXPECT_EQ(test::position_of(area), (Point{195, 0}));
    EXPECT_EQ(area.width(), 1024 - 211);
    EXPECT_EQ(area.height(), 768);
    EXPECT_EQ(test::position_of(*level->background_plane), (Point{0, 0}));
    // The second argument is the shift, and it is clamped. Going left the table stops at -16,
    // which puts the right edge of a table 1024 wide on 1008; going right it stops with its left
    // edge on 195.
    level->pan_scene({0, 0}, {-100, 0});
    EXPECT_EQ(test::position_of(*level->background_plane).x, -16);
    level->pan_scene({0, 0}, {500, 0});
    EXPECT_EQ(test::position_of(*level->background_plane).x, 195);

    // Set beforehand so that the next check proves the press clears a drag left over from before.
    level->panning_control->dragging = true;
    level->on_table_press({300, 300});
    EXPECT_FALSE(level->panning_control->dragging);
    level->pan_scene({310, 311}, {0, 0});  // 14.9 pixels
    EXPECT_TRUE(level->click_pending);
    // The distance is measured from the press at (300, 300), not from the previous point: 16
    // pixels straight down is past the limit of 15. The zero shift keeps the table out of it.
    level->pan_scene({300, 316}, {0, 0});
    EXPECT_FALSE(level->click_pending);
}

TEST(PhotosLevelScreenTest, AJoinMakingAPhotoWholePlaysItToItsFirstMarkAndEnablesItsItems) {
    PhotosRig rig;
    auto level = rig.enter_level();
    auto& layers = level->photos["pl_photo_0"].layers;
    ASSERT_EQ(layers.size(), 2u);
    // A copy of the pointer, because the join shrinks the list from two groups to one and the
    // dropped group is still read afterwards.
    const auto dropped = layers[1];
    const Point at = test::position_of(*layers[0]);
    dropped->set_position(at.x + 12, at.y - 15);  // 19.2 pixels
    // With a click still pending the end of the drag could count as a click as well, and the last
    // check wants no error sound waiting.
    level->click_pending = false;
    level->on_layer_drag_end(*dropped);

    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(std::count(rig.sounds().begin(), rig.sounds().end(), "paper_piece_0.ogg"), 1);
    const auto& instance = *dropped->m_animation_instance;
    EXPECT_TRUE(instance.playing);
    // The animation stops at marker "0" for now, since other photos are still in pieces. It plays
    // on to its end once the last photo is whole.
    EXPECT_FLOAT_EQ(instance.end_time, instance.animation->marker_time("0"));
    for (const auto& item : level->photos["pl_photo_0"].items)
        for (const auto& control : item->controls)
            EXPECT_TRUE(control->m_enabled) << control->m_name;
    // The other photos still lie in pieces: nothing to search yet.
    for (const auto& control : level->photos["pl_photo_1"].items.front()->controls)
        EXPECT_FALSE(control->m_enabled);
    EXPECT_TRUE(level->items_panel->entries.empty());
    EXPECT_FALSE(level->hints_enabled);
    EXPECT_FALSE(level->error_sound_pending);
}

// Works out the expected order with the same generator and seed, then lets the level draw its own.
// The level has to make the same draws over the same starting order, so an extra call to rand
// before or between its picks would break the match.
TEST(PhotosLevelScreenTest, TheLastWholePhotoListsEveryItemInSeededOrderAndTurnsHintsOn) {
    PhotosRig rig;
    auto level = rig.enter_level();
    make_whole(*level, "pl_photo_0");
    make_whole(*level, "pl_photo_1");
    // What the picks of the seeded generator give over the items in photo and file order.
    std::vector<std::pair<std::string, std::string>> waiting = {
        {"pl_photo_0", "lamp"}, {"pl_photo_0", "gull"}, {"pl_photo_1", "key"}, {"pl_photo_2", "lamp"},
        {"pl_photo_2", "anchor"}};
    std::srand(11);
    std::vector<std::pair<std::string, std::string>> order;
    while (!waiting.empty()) {
        // The range shrinks with each pick, 5, 4, 3, 2 and then 1, so no item is drawn twice. The
        // last draw has one possible result but still uses up a number.
        const auto pick = waiting.begin() + std::rand() % static_cast<int>(waiting.size());
        order.push_back(*pick);
        waiting.erase(pick);
    }
    // The panel has one row per name, placed where the name first comes up. The five items
    // therefore give four rows, with both lamps in one.
    std::vector<std::string> entries;
    for (const auto& [photo, name] : order)
        if (std::find(entries.begin(), entries.end(), name) == entries.end())
            entries.push_back(name);

    // Seeding again right before the last photo restarts the same sequence; the two photos joined
    // earlier cannot disturb it.
    std::srand(11);
    make_whole(*level, "pl_photo_2");

    ASSERT_EQ(level->search_items.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(level->search_items[i].photo, order[i].first);
        EXPECT_EQ(level->search_items[i].item->name, order[i].second);
    }
    ASSERT_EQ(level->items_panel->entries.size(), entries.size());
    const std::map<std::string, uint32_t> counts = {{"lamp", 2}, {"gull", 1}, {"key", 1}, {"anchor", 1}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = *level->items_panel->entries[i];
        EXPECT_EQ(entry.item_name, entries[i]);
        EXPECT_EQ(entry.count, counts.at(entries[i]));
        EXPECT_TRUE(entry.shown);
    }
    for (const auto& ref : level->search_items)
        for (const auto& control : ref.item->controls)
            EXPECT_EQ(control->m_hit_margin, 5);
    EXPECT_EQ(level->items_left(), 5u);
    EXPECT_TRUE(level->hints_enabled);
    // Items are still left, so completion must not have started.
    EXPECT_EQ(level->delay_calls, 0);
    // Every photo plays on to its end.
    for (const auto& [photo, state] : level->photos)
        EXPECT_TRUE(state.layers.front()->m_animation_instance->playing && state.layers.front()->m_animation_instance->end_time < 0);
}

TEST(PhotosLevelScreenTest, EntriesBeyondThePanelWindowWaitWithTheirItemsHarderToHit) {
    PhotosRig rig;
    auto level = rig.enter_level();
    // Six rows under the help panel, all taken before the search begins.
    for (int i = 0; i < 6; ++i) {
        auto filler = std::make_shared<SimpleItem>(&rig.world.context, "filler" + std::to_string(i));
        filler->count = 1;
        level->items_panel->add_item(filler);
    }
    for (const std::string& photo : k_pl_photos)
        make_whole(*level, photo);
    for (const auto& ref : level->search_items)
        for (const auto& control : ref.item->controls)
            EXPECT_EQ(control->m_hit_margin, -5);

    // A click on a waiting entry's item finds nothing and buzzes.
    spread_whole_photos(*level);
    const auto& gull = level->photos["pl_photo_0"].items[1];
    ASSERT_EQ(gull->name, "gull");
    // A first press on a covered group only raises it, so the group goes on top beforehand to make
    // this click reach the item.
    level->photos["pl_photo_0"].layers.front()->bring_to_front();
    rig.click_on(*gull->controls.front());
    rig.run(0.04f);
    EXPECT_EQ(rig.error_sounds(), std::vector<std::string>{"error_0.ogg"});
    EXPECT_TRUE(gull->controls.front()->m_enabled);
    // The missed item stays enabled and in the search, so it can still be found once its row is
    // shown.
    EXPECT_EQ(level->search_items.size(), 5u);
}

TEST(PhotosLevelScreenTest, WithoutItemsTheLastWholePhotoCompletesTheLevelAfterTheDelay) {
    PhotosRig rig;
    auto level = rig.enter_level({"ticket_pieces", "hesper_letter"});
    make_whole(*level, "ticket_pieces");
    make_whole(*level, "hesper_letter");
    // With nothing to search, the last join itself starts the completion, and hints stay off
    // because there is nothing to hint at.
    EXPECT_EQ(level->delay_calls, 1);
    EXPECT_FALSE(level->hints_enabled);
    // Brackets the delay: the level is not done after 0.9 s but is after 1.1 s. The delay is asked
    // for once, not on each frame.
    rig.run(0.9f);
    EXPECT_FALSE(level->level_done);
    rig.run(0.2f);
    EXPECT_TRUE(level->level_done);
    EXPECT_EQ(level->delay_calls, 1);
}

// The pl photos whole and spread apart, searched by clicks.
struct SearchRig : PhotosRig {
    // Spreading comes after joining because it moves whole groups. Tests get the photos clear of
    // each other, though still stacked in child order, so all but the last group need raising
    // before their items can be clicked.
    SearchRig() {
        level = enter_level();
        for (const std::string& photo : k_pl_photos)
            make_whole(*level, photo);
        spread_whole_photos(*level);
        run(0.1f);
    }
    // A point of `photo`'s whole group that shows no item.
    Point plain_point(const std::string& photo) {
        const auto& group = *level->photos[photo].layers.front();
        for (const auto& piece : group.pieces) {
            const BaseControl& control = *piece->control;
            for (float y = 6; y < control.height(); y += 6)
                for (float x = 6; x < control.width(); x += 6) {
                    const bool on_item = std::any_of(control.children().begin(), control.children().end(), [&](const auto& item) {
                        const Point local{x - test::position_of(*item).x, y - test::position_of(*item).y};
                        // Keeps 10 pixels away from an item's box, more than the hit margin of 5.
                        // An item at (40, 30) of size 20 by 10 rules out x between 30 and 70 and y
                        // between 20 and 50.
                        return local.x > -10 && local.y > -10 && local.x < item->width() + 10 && local.y < item->height() + 10;
                    });
                    if (!on_item && control.contains_point({x, y}))
                        return test::to_world(control, {x, y});
                }
        }
        ADD_FAILURE() << "no plain point on " << photo;
        return {0, 0};
    }
    std::shared_ptr<TestPhotosLevel> level;
};

TEST(PhotosLevelScreenTest, WrongClicksBuzzLowerTheFasterTheyFollowAndFallBackAfterPauses) {
    SearchRig rig;
    const Point miss = rig.plain_point("pl_photo_2");  // the group on top
    // The 0.1 s pause costs only 0.05 of the level, less than a click adds, so the buzz climbs
    // until it stays at the sixth sound. The first two clicks sound alike because the level is
    // still below 1 at the second.
    for (int i = 0; i < 8; ++i) {
        rig.click(miss.x, miss.y);
        rig.run(0.1f);
    }
    EXPECT_EQ(rig.error_sounds(), (std::vector<std::string>{"error_0.ogg", "error_0.ogg", "error_1.ogg", "error_2.ogg",
                                                             "error_3.ogg", "error_4.ogg", "error_5.ogg", "error_5.ogg"}));
    // The level falls by half a unit a second, and the 0.1 s after the last click counts too: 2.1
    // s take off 1.05. The whole part of what is left picks the sound, so 4.949 gives error_4.
    rig.run(2.0f);  // 5.999 falls to 4.949
    rig.click(miss.x, miss.y);
    rig.run(4.1f);  // and 5.999 to 3.949
    rig.click(miss.x, miss.y);
    rig.run(0.02f);
    EXPECT_EQ(rig.error_sounds().at(8), "error_4.ogg");
    EXPECT_EQ(rig.error_sounds().at(9), "error_3.ogg");
}

TEST(PhotosLevelScreenTest, AFindIsSilentResetsTheBuzzAndEntersTheFoundList) {
    SearchRig rig;
    const Point miss = rig.plain_point("pl_photo_0");
    rig.level->photos["pl_photo_0"].layers.front()->bring_to_front();
    rig.click(miss.x, miss.y);
    rig.run(0.1f);
    // Makes sure the level is well above zero, so that the zero checked after the find comes from
    // the reset; decay alone would take off far too little in that time.
    ASSERT_GT(rig.level->error_level, 0.5f);

    const auto gull = rig.level->photos["pl_photo_0"].items[1];
    const auto entry = rig.level->items_panel->find_item("gull");
    rig.click_on(*gull->controls.front());
    rig.run(0.1f);
    EXPECT_EQ(rig.error_sounds().size(), 1u);
    EXPECT_EQ(rig.level->error_level, 0.0f);
    EXPECT_EQ(entry->count, 0u);
    EXPECT_FALSE(gull->controls.front()->m_enabled);
    EXPECT_EQ(rig.level->checked_items, (std::vector<std::pair<std::string, std::string>>{{"pl_photo_0", "gull"}}));
    EXPECT_EQ(rig.level->search_items.size(), 4u);
    // A found item is disabled at once but disappears later, so visibility is checked only after
    // more time has passed.
    rig.run(0.6f);
    EXPECT_FALSE(gull->controls.front()->m_visible);
}

TEST(PhotosLevelScreenTest, AFirstPressOnACoveredGroupOnlyRaisesIt) {
    SearchRig rig;
    const auto& group = rig.level->photos["pl_photo_0"].layers.front();
    // The test means something only if another group is on top at the start.
    ASSERT_NE(rig.level->background_plane->children().back(), group);
    const auto gull = rig.level->photos["pl_photo_0"].items[1];
    const auto rustles = [&] { return std::count(rig.sounds().begin(), rig.sounds().end(), "paper_piece_0.ogg"); };
    // Joining the photos may already have played this rustle, so only the difference counts.
    const auto before = rustles();
    rig.click_on(*gull->controls.front());
    rig.run(0.1f);
    EXPECT_EQ(rig.level->background_plane->children().back(), group);
    EXPECT_EQ(rustles(), before + 1);
    // No buzz and an unchanged count show that the press was taken neither as a miss nor as a
    // find.
    EXPECT_TRUE(rig.error_sounds().empty());
    EXPECT_EQ(rig.level->items_panel->find_item("gull")->count, 1u);
}

TEST(PhotosLevelScreenTest, ADragOf16PixelsEndingOnAnItemIsNoClick) {
    SearchRig rig;
    rig.level->photos["pl_photo_0"].layers.front()->bring_to_front();
    const auto gull = rig.level->photos["pl_photo_0"].items[1];
    // The lookup can come back empty, so it is checked before the point is used.
    const auto from = PiecesRig::point_on(*gull->controls.front());
    ASSERT_TRUE(from);
    // Moves 16 pixels, one past the limit of 15, so the release must count neither as a find nor
    // as a wrong click.
    rig.drag(*from, {from->x + 16, from->y}, 4);
    rig.run(0.1f);
    EXPECT_TRUE(rig.error_sounds().empty());
    EXPECT_EQ(rig.level->items_panel->find_item("gull")->count, 1u);
    EXPECT_TRUE(gull->controls.front()->m_enabled);
}

TEST(PhotosLevelScreenTest, ItemBaseNamesDropTheShadowMarkAndTheNumber) {
    // Trailing digits and spaces go first, then the shadow mark: "lamp-s 2" becomes "lamp-s" and
    // then "lamp". A space inside a name stays, and a name made only of digits and spaces ends up
    // empty.
    const std::pair<std::string, std::string> cases[] = {
        {"lamp-s 2", "lamp"}, {"cup12", "cup"}, {"vase 2", "vase"}, {"letter box", "letter box"}, {"12 3", ""}, {"", ""}};
    for (const auto& [name, base] : cases)
        EXPECT_EQ(photo_item_base_name(name), base) << name;
}

TEST(PhotosLevelScreenTest, APhotoGlidesEasedToItsTargetAndTheBuzzDecaysOnlyWhileShown) {
    PhotosRig rig;
    auto level = rig.make<TestPhotosLevel>("level_1");
    level->add_background_layer("leather_back");
    level->add_photo("pl_photo_0");
    const auto group = level->photos["pl_photo_0"].layers.front();
    // A quarter pixel off the grid, so that every step truncates clear of a whole number.
    group->set_position(100.25f, 50.25f);
    // The move is 60 across and 80 down, hence 100 pixels. Half the time gives half the way,
    // (130.25, 90.25), and the shown position drops the fraction.
    level->move_photo_to("pl_photo_0", {160.25f, 130.25f});  // 100 pixels: 0.3 s
    EXPECT_EQ(level->background_plane->children().back(), group);
    EXPECT_FLOAT_EQ(level->glide_duration, 0.3f);
    level->on_update(0.15f);
    EXPECT_EQ(test::position_of(*group), (Point{130, 90}));  // halfway on the cosine
    level->on_update(0.05f);
    const Point late = test::position_of(*group);
    EXPECT_EQ(late.x, std::trunc(late.x));
    // Only 0.1 s of the glide is left, so this step overshoots; the photo must still stop on the
    // target, and the remaining time goes to -1 to mark that no glide is running.
    level->on_update(0.15f);
    EXPECT_EQ(test::position_of(*group), (Point{160, 130}));
    EXPECT_FLOAT_EQ(level->glide_remaining, -1.0f);

    // The photo is already there, so a move of zero length must not start a glide.
    level->move_photo_to("pl_photo_0", {160, 130});
    EXPECT_FALSE(level->glide_remaining > 0.0f);

    level->error_level = 3.0f;
    level->m_shown = false;
    level->on_update(1.0f);
    EXPECT_EQ(level->error_level, 3.0f);
    level->m_shown = true;
    level->on_update(1.0f);
    EXPECT_FLOAT_EQ(level->error_level, 2.5f);
}

TEST(PhotosLevelScreenTest, TheLevelPlaysToItsEndByDragsAndClicks) {
    PhotosRig rig;
    auto level = rig.enter_level();
    // A fatal failure inside a helper only leaves the helper, so the wrapper is needed to stop the
    // test here too.
    ASSERT_NO_FATAL_FAILURE(test::assemble_photos(rig, *level));
    ASSERT_EQ(level->search_items.size(), 5u);
    EXPECT_TRUE(level->hints_enabled);
    rig.run(0.1f);
    // Taken as a baseline, so the search is judged only by the buzzes it adds itself.
    const std::size_t misses = rig.error_sounds().size();  // a short last drag may count as a click

    ASSERT_NO_FATAL_FAILURE(test::find_by_clicks(rig, *level));
    EXPECT_EQ(rig.error_sounds().size(), misses);
    EXPECT_EQ(level->delay_calls, 1);
    EXPECT_FALSE(level->hints_enabled);
    rig.run(0.7f);
    EXPECT_FALSE(level->level_done);
    rig.run(0.4f);
    EXPECT_TRUE(level->level_done);
    rig.run(3.0f);
    ASSERT_TRUE(rig.top_as<CompleteLevelScreen>());
    // The level is recorded once, under its level id together with the name that TestPhotosLevel
    // passes to its base.
    EXPECT_EQ(rig.world.game->m_complete_levels, (std::vector<GameScreen::LevelKey>{{"level_1", "photos_level_0"}}));
}

}  // namespace
}  // namespace orv::ho_game
