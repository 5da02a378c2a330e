#pragma once
#include "orv/mathematics/Vector2.h"

#include <cstdint>
#include <vector>

namespace orv::ho_game {

// The DNA board: the kind on every position of a grid of offset columns. The level screen writes
// `values` directly as cells are placed, moved and removed; the container only reads them.
class CellsContainer {
public:
    // A 10 x 10 board with every position free.
    CellsContainer();

    // A free position chosen with `random_index` among the free ones in index order, or (-1, -1)
    // when the board is full. Draws from rand().
    mathematics::Vector2<int32_t> random_free_cell() const;

    int32_t width = 10;   // columns
    int32_t height = 10;  // rows
    // Indexed by x + y * width: 0 free, 1 to 4 the kind of the cell there.
    std::vector<int32_t> values;
};

}  // namespace orv::ho_game
