#pragma once
#include <cstdint>

namespace orv::base_game {

// How a move between screens is shown; the game's screens manager picks the animation.
enum ScreenAnimationType : int32_t {
    sat_none = 0,  // no transition
    sat_slide = 1,
    sat_fade = 2,
};

}  // namespace orv::base_game
