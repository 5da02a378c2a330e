#pragma once
#include <cstdint>

namespace orv::base_game {

// A random index from 0 to n - 1 from the C library generator, in steps of n / 10000 (n from 1
// to 2^31 - 1). Main thread only: it shares rand() with the rest of the game.
int32_t random_index(uint32_t n);

}  // namespace orv::base_game
