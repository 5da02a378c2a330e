/*
 * Turns one rand() draw, reduced to 10000 steps, into a scaled index.
 */
#include "orv/base_game/RandomIndex.h"

#include <cstdlib>

namespace orv::base_game {

int32_t random_index(uint32_t n) {
    const float r = static_cast<float>(std::rand() % 10000) / 10000.0f;
    return static_cast<int32_t>(static_cast<float>(n) * r);
}

}  // namespace orv::base_game
