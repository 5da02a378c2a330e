/*
 * Answers two board queries by breadth-first search: a shortest route over free positions and the
 * connected chain of one kind. Each query resets the shared marks, queue and result, so an answer
 * lasts only until the next query. Cell values are read from the grid at query time, but the
 * buffers keep the size they got at construction, so the grid's dimensions must stay as they were.
 */
#include "orv/ho_game/DNAPathFinder.h"

#include "orv/ho_game/CellsContainer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace orv::ho_game {
namespace {

// find_path stores step counts in m_marks, flood_fill membership flags; each refills the marks
// first, so the two meanings never mix.
constexpr int32_t k_unreached = std::numeric_limits<int32_t>::max();
constexpr int32_t k_in_chain = 0;
constexpr int32_t k_not_in_chain = -1;

// Odd in the arithmetic sense, also for negative columns, so that adjacency stays symmetric.
bool is_odd(int32_t x) { return (x & 1) != 0; }

}  // namespace

DNAPathFinder::DNAPathFinder(std::shared_ptr<CellsContainer> grid) : m_grid(std::move(grid)) {
    const auto size = static_cast<size_t>(m_grid->width * m_grid->height);
    m_marks.assign(size, 0);
    m_queue.assign(size, Point{});
    m_result.reserve(size);
}

template <class Visit>
void DNAPathFinder::for_each_neighbour(Point p, Visit&& visit) const {
    // From (3, 4) the diagonals are (2, 3) and (4, 3); from (2, 4) they are (1, 5) and (3, 5).
    const int32_t diagonal = is_odd(p.x) ? p.y - 1 : p.y + 1;
    const Point around[] = {{p.x, p.y - 1}, {p.x, p.y + 1},     {p.x - 1, p.y},
                            {p.x + 1, p.y}, {p.x - 1, diagonal}, {p.x + 1, diagonal}};
    for (const Point& n : around)
        if (on_board(n) && !visit(n))
            return;
}

bool DNAPathFinder::on_board(Point p) const {
    return p.x >= 0 && p.y >= 0 && p.x < m_grid->width && p.y < m_grid->height;
}

int32_t DNAPathFinder::index(Point p) const { return p.x + p.y * m_grid->width; }

int32_t DNAPathFinder::value(Point p) const { return m_grid->values[static_cast<size_t>(index(p))]; }

void DNAPathFinder::reset_queue() { m_write = m_read = 0; }

// Equal cursors mean empty, so the ring must not fill up. A position is queued at most once per
// query and the start is taken before its neighbours enter, so on a board of several positions one
// slot stays free.
void DNAPathFinder::push(Point p) {
    m_queue[static_cast<size_t>(m_write)] = p;
    if (++m_write == static_cast<int32_t>(m_queue.size()))
        m_write = 0;
}

DNAPathFinder::Point DNAPathFinder::take() {
    const Point p = m_queue[static_cast<size_t>(m_read)];
    if (++m_read == static_cast<int32_t>(m_queue.size()))
        m_read = 0;
    return p;
}

bool DNAPathFinder::find_path(Point from, Point to) {
    std::fill(m_marks.begin(), m_marks.end(), k_unreached);
    m_result.clear();
    reset_queue();
    if (!on_board(from) || !on_board(to))
        return false;

    auto mark = [this](Point p) -> int32_t& { return m_marks[static_cast<size_t>(index(p))]; };
    mark(from) = 0;
    push(from);
    while (m_read != m_write) {
        // The target is recognised when it comes up, before its neighbours are looked at.
        if (m_queue[static_cast<size_t>(m_read)] == to)
            break;
        const Point p = take();
        const int32_t d = mark(p) + 1;
        for_each_neighbour(p, [&](Point n) {
            // Steps cost one each, so the first mark a position gets is its smallest and it is
            // never queued twice.
            if (d < mark(n) && value(n) == 0) {
                mark(n) = d;
                push(n);
            }
            return true;
        });
    }
    if (mark(to) == k_unreached)
        return false;

    Point c = to;
    // Marks fall by one per step back: a target marked 3 is followed by a 2 and a 1, then from is
    // added below. Occupied positions other than from keep k_unreached and are never chosen.
    while (mark(c) >= 1) {
        m_result.push_back(c);
        const Point here = c;
        for_each_neighbour(here, [&](Point n) {
            if (mark(n) < mark(here)) {
                c = n;
                return false;
            }
            return true;
        });
        if (c == here)
            break;  // cannot happen with marks from one search; never loop on it
    }
    m_result.push_back(from);
    return true;
}

void DNAPathFinder::visit(Point q, int32_t kind) {
    int32_t& mark = m_marks[static_cast<size_t>(index(q))];
    if (value(q) == kind && mark != k_in_chain) {
        push(q);
        mark = k_in_chain;
    }
}

void DNAPathFinder::flood_fill(Point origin) {
    m_result.clear();
    reset_queue();
    std::fill(m_marks.begin(), m_marks.end(), k_not_in_chain);
    if (!on_board(origin))
        return;
    const int32_t kind = value(origin);
    if (kind <= 0)
        return;

    // Marks the origin itself, so a lone cell yields a chain of one.
    visit(origin, kind);
    while (m_read != m_write) {
        const Point p = take();
        for_each_neighbour(p, [&](Point n) {
            visit(n, kind);
            return true;
        });
    }
    for (int32_t x = 0; x < m_grid->width; ++x)
        for (int32_t y = 0; y < m_grid->height; ++y)
            if (m_marks[static_cast<size_t>(index({x, y}))] == k_in_chain)
                m_result.push_back({x, y});
}

bool are_cells_adjacent(DNAPathFinder::Point a, DNAPathFinder::Point b) {
    if (a.x == b.x)
        return b.y == a.y - 1 || b.y == a.y + 1;
    if (b.x != a.x + 1 && b.x != a.x - 1)
        return false;
    // Has to agree with for_each_neighbour: (2, 4) touches (3, 5) but not (3, 3).
    return b.y == a.y || b.y == (is_odd(a.x) ? a.y - 1 : a.y + 1);
}

mathematics::Vector2<float> dna_cell_position(uint32_t column, uint32_t row) {
    const float x = 320.0f + 44.0f * static_cast<float>(column);
    float y = 110.0f + 44.0f * static_cast<float>(row);
    // Column 0, row 0 lies at (320, 132); column 1, row 0 at (364, 110).
    if (column % 2 == 0)
        y += 22.0f;
    return {x, y};
}

}  // namespace orv::ho_game
