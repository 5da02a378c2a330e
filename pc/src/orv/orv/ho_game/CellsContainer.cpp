/*
 * Draws a free position by listing every index that holds 0, then picking one from that list.
 */
#include "orv/ho_game/CellsContainer.h"

#include "orv/base_game/RandomIndex.h"

namespace orv::ho_game {

CellsContainer::CellsContainer() : values(static_cast<size_t>(width * height), 0) {}

mathematics::Vector2<int32_t> CellsContainer::random_free_cell() const {
    std::vector<int32_t> free;
    for (size_t index = 0; index < values.size(); ++index)
        if (values[index] == 0)
            free.push_back(static_cast<int32_t>(index));
    // Returning here keeps `random_index` from being asked for a choice among 0.
    if (free.empty())
        return {-1, -1};
    const int32_t index = free[static_cast<size_t>(base_game::random_index(static_cast<uint32_t>(free.size())))];
    // With width 10, index 37 gives column 7, row 3.
    return {index % width, index / width};
}

}  // namespace orv::ho_game
