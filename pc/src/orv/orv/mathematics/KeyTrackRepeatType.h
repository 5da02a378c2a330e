#pragma once
#include <cstdint>

namespace orv::mathematics {

// What a key track gives for times before its first key (front) or after its last one (back).
// Stored as a 32-bit integer; a stored value outside these three is kept and only fails when a
// time falls on its side.
enum KeyTrackRepeatType : int32_t {
    krt_clamp = 0,      // hold the end key's value
    krt_loop = 1,       // repeat the span
    krt_ping_pong = 2,  // repeat the span, every other pass backwards
};

}  // namespace orv::mathematics
