#pragma once
#include "orv/mathematics/Vector2.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orv::ho_game {

class CellsContainer;

// Routes and chains on the DNA board. The columns are offset: even columns lie half a cell lower
// than their odd neighbours, so a position touches up to six others, always taken in the order
// up, down, left, right, then the two diagonals (the row above for an odd column, the row below
// for an even one), left first. That order decides between equally good answers.
//
// All storage is sized at construction; a query fills it in place. Not thread-safe: one thread
// at a time, like the board it shares with the level screen.
class DNAPathFinder {
public:
    using Point = mathematics::Vector2<int32_t>;

    explicit DNAPathFinder(std::shared_ptr<CellsContainer> grid);

    // Whether `to` is reached from `from` by steps between neighbours onto free positions only;
    // `from` itself may hold a cell. On success `result` runs from `to` back to `from`, both
    // included, along a shortest route; on failure it is empty. A point off the board has no route.
    bool find_path(Point from, Point to);
    // Fills `result` with the chain of `origin`, the connected cells of its kind, origin included,
    // ordered by column, then by row. Empty when the origin is free or off the board.
    void flood_fill(Point origin);
    // The answer of the last query.
    const std::vector<Point>& result() const { return m_result; }

private:
    template <class Visit>
    void for_each_neighbour(Point p, Visit&& visit) const;
    bool on_board(Point p) const;
    int32_t index(Point p) const;
    int32_t value(Point p) const;
    void reset_queue();
    void push(Point p);
    Point take();
    // A flood-fill step: q joins the chain when it holds `kind` and has not joined yet.
    void visit(Point q, int32_t kind);

    std::shared_ptr<CellsContainer> m_grid;
    std::vector<Point> m_result;
    std::vector<Point> m_queue;  // a ring of width x height slots
    std::vector<int32_t> m_marks;
    int32_t m_write = 0;
    int32_t m_read = 0;
};

// Whether b is one of a's neighbours on the offset-column grid, by coordinates alone (no bounds).
// Never true for a point and itself.
bool are_cells_adjacent(DNAPathFinder::Point a, DNAPathFinder::Point b);

// The centre of a board position on the level's plane, in pixels: cells are 44 pixels apart and
// even columns sit half a cell lower.
mathematics::Vector2<float> dna_cell_position(uint32_t column, uint32_t row);

}  // namespace orv::ho_game
