// Piece groups on their own: names, frames, joins, the scatter and the clamp onto the play area.
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/PhotoPiecesLayer.h"
#include "orv/user_interface/BaseControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace orv::ho_game {
namespace {

using user_interface::BaseControl;
using Point = PhotoPiecesLayer::Point;

// Reads the translation of the local transform, so the result is relative to the parent, not to
// the screen.
Point position_of(const BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// A piece of key `name` listing `neighbours`, its control at (x, y) with size (w, h).
std::shared_ptr<PhotoPiece> piece(const std::string& name, float x, float y, float w, float h,
                                  std::vector<std::string> neighbours = {}) {
    auto made = std::make_shared<PhotoPiece>();
    made->name = name;
    made->neighbours = std::move(neighbours);
    made->control = std::make_shared<BaseControl>(name, nullptr);
    made->control->set_position(x, y);
    made->control->set_size(w, h);
    return made;
}

// A group at `at` on `plane` holding `pieces`.
std::shared_ptr<PhotoPiecesLayer> group(BaseControl& plane, Point at, std::vector<std::shared_ptr<PhotoPiece>> pieces) {
    // Named after the first piece, so `pieces` must not be empty.
    auto made = std::make_shared<PhotoPiecesLayer>("group " + pieces.front()->name, nullptr);
    made->set_position(at.x, at.y);
    plane.add_child(made);
    // Added one at a time, since add_piece() is what widens the group's bounds; the order given
    // here is also the order of the group's children.
    for (const auto& p : pieces)
        made->add_piece(p);
    return made;
}

TEST(PhotoPiecesLayerTest, PieceNamesGiveTheIdAndTheNeighbourIds) {
    struct Case {
        std::string name, id;
        std::vector<std::string> neighbours;
    };
    // The id runs from the first "-" to the next space, or is the whole first word when that has
    // no "-". Each later " -" starts a neighbour id, so "piece-3 -2 -4" is piece 3 beside 2 and 4.
    const Case cases[] = {
        {"piece-3 -2 -4", "3", {"2", "4"}},
        {"piece-12 -7", "12", {"7"}},
        {"piece7", "piece7", {}},       // no "-": the whole name is the id
        {"piece7 x", "piece7", {}},
        {"$piece", "$piece", {}},
        {"@x", "@x", {}},
        {"map", "map", {}},
        {"piece-5", "5", {}},
        {"piece-5 -", "5", {""}},       // a neighbour mark without an id reads as an empty id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(piece_id(c.name), c.id);
        EXPECT_EQ(piece_neighbour_ids(c.name), c.neighbours);
    }
}

TEST(PhotoPiecesLayerTest, APieceKeepsItsLocalPlaceWhenItMovesToAnotherGroup) {
    BaseControl plane("plane", nullptr);
    const auto moving = piece("p1", -40, 10, 30, 20);
    const auto from = group(plane, {100, 100}, {moving});
    // Bounds start inverted with their maximum at 0: a piece left of the origin reaches to 0.
    EXPECT_FLOAT_EQ(from->bounds.min_x, -40);
    EXPECT_FLOAT_EQ(from->bounds.min_y, 10);
    // The piece itself ends at -40 + 30 = -10, but the starting maximum of 0 is larger and stays.
    // In y its end at 10 + 20 = 30 wins.
    EXPECT_FLOAT_EQ(from->bounds.max_x, 0);
    EXPECT_FLOAT_EQ(from->bounds.max_y, 30);
    // Sending the origin through the world matrix gives the control's place on screen, whichever
    // group holds it.
    const auto before = BaseControl::Matrix::transform({0, 0, 0, 1}, moving->control->world_transform());

    const auto into = group(plane, {112, 95}, {piece("p2", 5, 5, 10, 10)});
    moving->control->remove_from_parent();
    into->add_piece(moving);
    // The local position stays (-40, 10), so the piece shifts on screen by the difference of the
    // two groups' positions: 112 - 100 = 12 and 95 - 100 = -5.
    const auto after = BaseControl::Matrix::transform({0, 0, 0, 1}, moving->control->world_transform());
    EXPECT_FLOAT_EQ(after.x - before.x, 12);
    EXPECT_FLOAT_EQ(after.y - before.y, -5);
    EXPECT_EQ(into->children().back(), moving->control);
    // The bounds now cover both pieces: -40 comes from the one moved in, 15 from the 10 px wide
    // one at 5.
    EXPECT_FLOAT_EQ(into->bounds.min_x, -40);
    EXPECT_FLOAT_EQ(into->bounds.max_x, 15);
}

TEST(PhotoPiecesLayerTest, OnlyTheAskedGroupsNeighbourListsCount) {
    BaseControl plane("plane", nullptr);
    const auto a = group(plane, {0, 0}, {piece("s1", 0, 0, 10, 10, {"s2"})});
    const auto b = group(plane, {0, 0}, {piece("s2", 0, 0, 10, 10)});
    // "s22" begins with the "s2" that A lists, and its own neighbour "s" begins A's key "s1", so a
    // comparison by prefix or substring would wrongly join them.
    const auto c = group(plane, {0, 0}, {piece("s22", 0, 0, 10, 10, {"s"})});
    EXPECT_TRUE(a->can_join(*b));
    EXPECT_FALSE(b->can_join(*a));
    EXPECT_FALSE(a->can_join(*c));  // whole keys only
    EXPECT_FALSE(c->can_join(*a));
}

TEST(PhotoPiecesLayerTest, WorldCentreBoxesThePiecesWithTheirAlignment) {
    BaseControl plane("plane", nullptr);
    plane.set_position(10, 20);
    const auto empty = std::make_shared<PhotoPiecesLayer>("empty", nullptr);
    // A group without pieces answers (0, 0) instead of a centre worked out from bounds that were
    // never filled.
    EXPECT_FLOAT_EQ(empty->world_centre().x, 0);
    EXPECT_FLOAT_EQ(empty->world_centre().y, 0);

    const auto left = piece("l", -100, -50, 40, 20);
    const auto centred = piece("c", 60, 30, 40, 20);
    // With this alignment the position (60, 30) is the middle of the bottom edge, so the 40 by 20
    // box reaches from 60 - 20 = 40 to 80 and from 30 - 20 = 10 to 30.
    centred->control->m_alignment = BaseControl::align_centre_x | BaseControl::align_bottom;
    const auto g = group(plane, {200, 100}, {left, centred});
    // Boxes in the group: (-100, -50)-(-60, -30) and (40, 10)-(80, 30); the plane adds (10, 20).
    EXPECT_FLOAT_EQ(g->world_centre().x, 200 + 10 + (-100 + 80) / 2.0f);
    // Both middles are -10 in the group, which puts the centre at (200, 110).
    EXPECT_FLOAT_EQ(g->world_centre().y, 100 + 20 + (-50 + 30) / 2.0f);
}

// The distance is measured between the positions of the groups, not between their pieces: pieces
// that belong together keep their offsets (here 0 and 20), so two groups fit exactly when their
// origins coincide.
TEST(PhotoPiecesLayerTest, GroupsJoinBelowTwentyPixelsWhenTheRestingOneListsTheDropped) {
    struct Case {
        const char* what;
        Point resting_at;
        bool resting_lists_dropped, dropped_lists_resting, joins;
    };
    const Case cases[] = {
        {"19 px", {119, 100}, true, false, true},
        {"20 px", {120, 100}, true, false, false},
        {"12, 16 is 20 px", {112, 116}, true, false, false},
        {"only the dropped one lists", {100, 100}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseControl plane("plane", nullptr);
        const auto dropped = group(plane, {100, 100}, {piece("d", 0, 0, 10, 10, c.dropped_lists_resting ? std::vector<std::string>{"r"} : std::vector<std::string>{})});
        const auto resting = group(plane, c.resting_at, {piece("r", 20, 0, 10, 10, c.resting_lists_dropped ? std::vector<std::string>{"d"} : std::vector<std::string>{})});
        PhotoPiecesLayers sheet{resting, dropped};
        // The result is the number of groups taken in. The dropped group survives and receives the
        // pieces; the resting one leaves both the sheet and the plane.
        EXPECT_EQ(join_dropped_group(sheet, *dropped), c.joins ? 1 : 0);
        EXPECT_EQ(sheet.size(), c.joins ? 1u : 2u);
        EXPECT_EQ(resting->parent() == nullptr, c.joins);
        EXPECT_EQ(dropped->pieces.size(), c.joins ? 2u : 1u);
        // Piece list and child controls must stay in step, or a joined piece would be listed
        // without being on the group.
        EXPECT_EQ(dropped->children().size(), dropped->pieces.size());
    }
}

TEST(PhotoPiecesLayerTest, TheJoinWalkLooksAtEachGroupOnceAndGoesOnWithTheNextInPlace) {
    BaseControl plane("plane", nullptr);
    // B lists only A's piece, A lists D's: B is passed before A joins, and waits for a later drop.
    const auto b = group(plane, {100, 100}, {piece("b", 0, 0, 10, 10, {"a"})});
    const auto a = group(plane, {100, 100}, {piece("a", 10, 0, 10, 10, {"d", "b"})});
    const auto c = group(plane, {105, 100}, {piece("c", 20, 0, 10, 10, {"d"})});
    const auto d = group(plane, {100, 100}, {piece("d", 30, 0, 10, 10, {"a", "c"})});
    PhotoPiecesLayers sheet{b, a, c, d};
    // Removing A moves C into A's slot, so the walk has to look at that slot again; stepping on
    // would skip C and return 1. C is 5 px away and lists D, so it joins too.
    EXPECT_EQ(join_dropped_group(sheet, *d), 2);  // A and C, the one after A in the list
    EXPECT_EQ(sheet, (PhotoPiecesLayers{b, d}));
    // D now holds A's piece, which B lists, so the same call that passed B before takes it in.
    EXPECT_EQ(join_dropped_group(sheet, *d), 1);
    EXPECT_EQ(sheet, PhotoPiecesLayers{d});
    std::vector<std::string> keys;
    for (const auto& p : d->pieces)
        keys.push_back(p->name);
    // Joined pieces are appended in the order their groups were taken.
    EXPECT_EQ(keys, (std::vector<std::string>{"d", "a", "c", "b"}));
}

TEST(PhotoPiecesLayerTest, TheScatterOverlapsNeighboursAndRowsByFiftyPixels) {
    std::srand(7);
    // One 400 px box at spacing 1.25 is 500 wide and takes 450 of its row: x0 = (1024 - 570 + 50) / 2 + 120.
    BaseControl plane("plane", nullptr);
    const auto wide = group(plane, {0, 0}, {piece("w", 0, 0, 400, 100)});
    // The row's total is 120 + 450 = 570, so x is 504 / 2 + 120 = 372. The first row starts at y
    // 50.
    scatter_groups({wide}, 1024, 1.25f);
    EXPECT_FLOAT_EQ(position_of(*wide).x, 372);
    EXPECT_FLOAT_EQ(position_of(*wide).y, 50);

    // Three 300-wide boxes on a 900 plane: two fit a row (120 + 250 + 250 = 620, and 620 + 300 is
    // past 850), the third opens the next row 50 px above the first row's bottom. A tall box left
    // out of the first row still makes that row 400 high.
    const std::vector<ScatterBox> boxes = {{300, 100, {0, 0}}, {300, 100, {0, 0}}, {300, 400, {0, 0}}};
    // The order of the boxes is random, so whether the tall one misses the first row depends on
    // the seed. The flag makes sure that at least one of the 20 seeds reached the checks that need
    // it.
    bool tall_left_out = false;
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const std::vector<Point> at = scatter_layout(boxes, 900);
        int second_row = 0;
        for (const Point& p : at)
            second_row += p.y == 50 + 400 - 50 ? 1 : 0;
        // Whichever box comes third, the first row is 400 high, so the second starts at 50 + 400 -
        // 50 = 400. Short boxes in the first row sit at 200 and the tall one at 50, so just one
        // box can match.
        EXPECT_EQ(second_row, 1);
        // Positions come back in the order of `boxes`, not in the shuffled one, so index 2 is
        // still the tall box.
        if (at[2].y != 400)
            continue;
        tall_left_out = true;
        EXPECT_FLOAT_EQ(at[0].y, 50 + 150);  // centred in a row 400 high
        EXPECT_FLOAT_EQ(at[1].y, 50 + 150);
        // Which of the two short boxes is on the left varies with the seed, so only the smaller x,
        // 330 / 2 + 120 = 285, and the 300 - 50 = 250 px step between them are fixed.
        EXPECT_FLOAT_EQ(std::min(at[0].x, at[1].x), (900 - 620 + 50) / 2 + 120);
        EXPECT_FLOAT_EQ(std::abs(at[0].x - at[1].x), 250);
    }
    EXPECT_TRUE(tall_left_out);
}

TEST(PhotoPiecesLayerTest, ABoxTooWideForAnyRowGetsARowOfItsOwn) {
    std::srand(3);
    // A row starts at 120 and ends 50 px before the plane does, at 974. 120 + 900 and 120 + 1200
    // are both past that, so a layout that kept opening rows until a box fits would not end.
    const std::vector<ScatterBox> boxes = {{900, 100, {0, 0}}, {100, 50, {10, 5}}, {1200, 80, {0, 0}}};
    const std::vector<Point> at = scatter_layout(boxes, 1024);
    ASSERT_EQ(at.size(), 3u);  // it ended
    EXPECT_NE(at[0].y, at[2].y);
}

TEST(PhotoPiecesLayerTest, ADraggedGroupKeepsThePiecesCentreOnThePlayArea) {
    BaseControl plane("plane", nullptr);
    // The area covers x 190 to 1024 and y 0 to 768, the part right of a 190 px strip.
    const auto area = make_play_area(nullptr, 1024, 768, 768, 190, 190);
    EXPECT_FLOAT_EQ(position_of(*area).x, 190);
    EXPECT_FLOAT_EQ(area->width(), 834);
    EXPECT_TRUE(area->m_pass_through);
    struct Case {
        Point at, expected;
    };
    // The piece's centre lies (20, 10) from the group's origin, and that centre is what is held in
    // the area. A group at (100, 300) has it at x 120, so it moves to 190 and the group to 170; y
    // stays, as 310 is inside.
    const Case cases[] = {
        {{100, 300}, {190 - 20, 300}},   // centre 20 px right of the origin
        {{1100, 900}, {1024 - 20, 768 - 10}},
        {{500, 400}, {500, 400}},
    };
    for (const Case& c : cases) {
        const auto g = group(plane, c.at, {piece("p", 10, 0, 20, 20)});
        keep_centre_in(*g, *area);
        EXPECT_FLOAT_EQ(position_of(*g).x, c.expected.x);
        EXPECT_FLOAT_EQ(position_of(*g).y, c.expected.y);
    }
}

TEST(PhotoPiecesLayerTest, APressOnTheTopGroupMayStillBeAClick) {
    BaseControl plane("plane", nullptr);
    HOLevelPanningControl area(nullptr);
    // The area starts out dragging and the two outputs start with values other than the expected
    // ones, so each check below proves that the call changed them: the area lets go and the
    // group's position is noted.
    area.dragging = true;
    const auto g = group(plane, {30, 40}, {piece("p", 0, 0, 10, 10)});
    bool click_pending = false;
    Point origin{0, 0};
    on_layer_drag_start(&area, click_pending, origin, *g);
    EXPECT_FALSE(area.dragging);
    EXPECT_TRUE(click_pending);
    EXPECT_FLOAT_EQ(origin.x, 30);
    EXPECT_FLOAT_EQ(origin.y, 40);
}

TEST(PhotoPiecesLayerTest, FindPieceInLayerMatchesWholeKeys) {
    // "sheet1" comes first and begins "sheet12", so a search by prefix would stop at the wrong
    // piece. A key that matches no whole name gives null.
    const std::vector<std::shared_ptr<PhotoPiece>> pieces = {piece("sheet1", 0, 0, 1, 1), piece("sheet12", 0, 0, 1, 1)};
    EXPECT_EQ(find_piece_in_layer("sheet12", pieces), pieces[1]);
    EXPECT_EQ(find_piece_in_layer("sheet", pieces), nullptr);
}

}  // namespace
}  // namespace orv::ho_game
