// The DNA board's queries: routes through free positions, chains of one kind, the offset-column
// neighbourhood and where a position sits on the screen.
#include "orv/base_game/RandomIndex.h"
#include "orv/ho_game/CellsContainer.h"
#include "orv/ho_game/DNAPathFinder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::ho_game {
namespace {

using Point = DNAPathFinder::Point;

std::string text(const std::vector<Point>& points) {
    std::string out;
    for (const Point& p : points)
        out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return out;
}

struct Board {
    // Cells given as {x, y, kind}.
    explicit Board(std::initializer_list<std::initializer_list<int32_t>> cells = {}) {
        for (const auto& cell : cells) {
            const auto* v = cell.begin();
            set({v[0], v[1]}, v[2]);
        }
    }
    void set(Point p, int32_t kind) { grid->values[p.x + p.y * grid->width] = kind; }

    std::shared_ptr<CellsContainer> grid = std::make_shared<CellsContainer>();
    DNAPathFinder finder{grid};
};

// Consecutive points touch, and every point between the two ends is free.
void expect_walkable(const Board& b, const std::vector<Point>& route) {
    for (size_t i = 1; i < route.size(); ++i) {
        EXPECT_TRUE(are_cells_adjacent(route[i - 1], route[i])) << text(route);
        if (i + 1 < route.size()) {
            EXPECT_EQ(b.grid->values[route[i].x + route[i].y * 10], 0) << text(route);
        }
    }
}

TEST(DNAPathFinderTest, RoutesRunFromTheTargetBackToTheStartThroughFreePositions) {
    struct Case {
        const char* what;
        Board board;
        Point from, to;
        bool found;
        std::vector<Point> route;
    };
    Board full_wall;
    for (int32_t y = 0; y < 10; ++y)
        full_wall.set({5, y}, 2);

    Case cases[] = {
        {"occupied target", Board{{3, 3, 1}}, {0, 0}, {3, 3}, false, {}},
        {"start is target", Board{}, {4, 4}, {4, 4}, true, {{4, 4}}},
        {"occupied start, free neighbour", Board{{4, 4, 3}}, {4, 4}, {4, 5}, true, {{4, 5}, {4, 4}}},
        {"wall between close positions", std::move(full_wall), {4, 0}, {6, 0}, false, {}},
        // (2,0) is reached through (1,0) and (1,1) alike; left comes before the diagonals.
        {"left before diagonal", Board{}, {0, 0}, {2, 0}, true, {{2, 0}, {1, 0}, {0, 0}}},
        // Around an occupied (1,1): via (0,1) or (2,1); the left diagonal comes first.
        {"left diagonal before right", Board{{1, 1, 4}}, {1, 0}, {1, 2}, true,
         {{1, 2}, {0, 1}, {0, 0}, {1, 0}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board& b = c.board;
        const Point* reserved = b.finder.result().data();
        ASSERT_GE(b.finder.result().capacity(), 100u);

        EXPECT_EQ(b.finder.find_path(c.from, c.to), c.found);
        const std::vector<Point>& route = b.finder.result();
        EXPECT_EQ(route.data(), reserved) << "a query reuses the reserved storage";
        if (!c.found) {
            EXPECT_TRUE(route.empty()) << text(route);
            continue;
        }
        EXPECT_EQ(text(route), text(c.route));
        expect_walkable(b, route);
    }
    // A wall down column 5 with a gap at the bottom only: the route has to pass the opening.
    Board around;
    for (int32_t y = 0; y < 9; ++y)
        around.set({5, y}, 1);
    ASSERT_TRUE(around.finder.find_path({4, 0}, {6, 0}));
    bool through_gap = false;
    for (const Point& p : around.finder.result())
        through_gap = through_gap || p == Point{5, 9};
    EXPECT_TRUE(through_gap) << text(around.finder.result());
    EXPECT_EQ(around.finder.result().front(), (Point{6, 0}));
    EXPECT_EQ(around.finder.result().back(), (Point{4, 0}));
    expect_walkable(around, around.finder.result());
}

TEST(DNAPathFinderTest, AQueryForgetsTheLastOne) {
    Board b{{2, 2, 1}};
    ASSERT_TRUE(b.finder.find_path({0, 0}, {9, 9}));
    EXPECT_FALSE(b.finder.find_path({0, 0}, {2, 2}));
    EXPECT_TRUE(b.finder.result().empty());
    b.finder.flood_fill({2, 2});
    EXPECT_EQ(text(b.finder.result()), "(2,2)");
    ASSERT_TRUE(b.finder.find_path({3, 3}, {3, 4}));
    EXPECT_EQ(text(b.finder.result()), "(3,4)(3,3)");
}

TEST(DNAPathFinderTest, FloodFillGivesTheChainOfTheOriginInColumnOrder) {
    // (3,4), (2,4) and (3,3) hold kind 2 and touch; (7,7) is kind 2 too but apart; (4,4) is
    // kind 1 beside the chain; (4,5) is kind 2 but lies below the odd column's reach of (3,4).
    Board b{{3, 4, 2}, {2, 4, 2}, {3, 3, 2}, {7, 7, 2}, {4, 4, 1}, {4, 5, 2}};
    struct Case {
        Point origin;
        const char* chain;
    } cases[] = {
        {{3, 4}, "(2,4)(3,3)(3,4)"},
        {{2, 4}, "(2,4)(3,3)(3,4)"},
        {{7, 7}, "(7,7)"},
        {{4, 5}, "(4,5)"},
        {{4, 4}, "(4,4)"},
        {{0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text({c.origin}));
        b.finder.flood_fill(c.origin);
        EXPECT_EQ(text(b.finder.result()), c.chain);
    }
}

TEST(DNAPathFinderTest, OffsetColumnsTouchTheirNeighboursOnOneSideOnly) {
    struct Case {
        Point a, b;
        bool adjacent;
    } cases[] = {
        {{3, 4}, {3, 3}, true},   // above
        {{3, 4}, {3, 5}, true},   // below
        {{3, 4}, {3, 6}, false},
        {{3, 4}, {2, 4}, true},   // odd column: same row ...
        {{3, 4}, {4, 3}, true},   // ... and the row above
        {{3, 4}, {2, 3}, true},
        {{3, 4}, {4, 5}, false},  // not the row below
        {{3, 4}, {2, 5}, false},
        {{2, 4}, {3, 4}, true},   // even column: same row ...
        {{2, 4}, {3, 5}, true},   // ... and the row below
        {{2, 4}, {1, 5}, true},
        {{2, 4}, {3, 3}, false},  // not the row above
        {{2, 4}, {1, 3}, false},
        {{2, 4}, {4, 4}, false},
        {{2, 4}, {2, 4}, false},  // not itself
        {{9, 9}, {10, 9}, true},  // beyond the board
        {{10, 10}, {10, 11}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text({c.a, c.b}));
        EXPECT_EQ(are_cells_adjacent(c.a, c.b), c.adjacent);
        EXPECT_EQ(are_cells_adjacent(c.b, c.a), c.adjacent) << "symmetric";
    }
}

TEST(DNAPathFinderTest, EvenColumnsSitHalfACellLower) {
    struct Case {
        uint32_t column, row;
        float x, y;
    } cases[] = {{0, 0, 320.0f, 132.0f}, {1, 0, 364.0f, 110.0f}, {9, 9, 716.0f, 506.0f}, {4, 7, 496.0f, 440.0f}};
    for (const Case& c : cases) {
        const auto p = dna_cell_position(c.column, c.row);
        EXPECT_EQ(p.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(p.y, c.y) << c.column << "," << c.row;
    }
}

TEST(CellsContainerTest, RandomFreeCellPicksAmongTheFreePositionsInIndexOrder) {
    CellsContainer grid;
    EXPECT_EQ(grid.width, 10);
    EXPECT_EQ(grid.height, 10);
    EXPECT_EQ(grid.values, std::vector<int32_t>(100, 0));

    std::fill(grid.values.begin(), grid.values.end(), 3);
    EXPECT_EQ(grid.random_free_cell(), (Point{-1, -1}));

    grid.values[47] = 0;  // (7, 4)
    for (unsigned seed : {1u, 2u, 77u}) {
        std::srand(seed);
        EXPECT_EQ(grid.random_free_cell(), (Point{7, 4}));
    }

    grid.values[3] = 0;
    grid.values[92] = 0;
    const Point free_in_order[] = {{3, 0}, {7, 4}, {2, 9}};
    for (unsigned seed : {5u, 6u, 1234u}) {
        std::srand(seed);
        const int32_t pick = base_game::random_index(3);
        std::srand(seed);
        EXPECT_EQ(grid.random_free_cell(), free_in_order[pick]) << seed;
    }
}

}  // namespace
}  // namespace orv::ho_game
