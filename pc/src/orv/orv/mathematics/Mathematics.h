/*
 * Supplies common fractions of a turn in radians as compile-time floats, so angle code shares one
 * rounding of each value. Every constant derives from pi, directly or through two_pi, so changing
 * pi shifts them all. There are no functions or state here, and inline lets many translation units
 * include the header while sharing one definition.
 */
#pragma once

namespace orv::mathematics {

// Single-precision angle constants, each the float quotient of the float pi (bits 0x40490fdb).
inline constexpr float pi = 3.14159274f;
inline constexpr float two_pi = pi * 2.0f;
inline constexpr float pi_div_2 = pi / 2.0f;
inline constexpr float pi_div_3 = pi / 3.0f;
inline constexpr float pi_div_4 = pi / 4.0f;
inline constexpr float pi_div_5 = pi / 5.0f;
inline constexpr float pi_div_6 = pi / 6.0f;
inline constexpr float pi_div_7 = pi / 7.0f;
inline constexpr float pi_div_8 = pi / 8.0f;
inline constexpr float pi_div_9 = pi / 9.0f;
inline constexpr float pi_div_10 = pi / 10.0f;
inline constexpr float pi_div_11 = pi / 11.0f;
inline constexpr float pi_div_12 = pi / 12.0f;
inline constexpr float pi_div_13 = pi / 13.0f;
inline constexpr float pi_div_14 = pi / 14.0f;
inline constexpr float pi_div_15 = pi / 15.0f;
inline constexpr float pi_div_16 = pi / 16.0f;
inline constexpr float pi_div_17 = pi / 17.0f;
inline constexpr float pi_div_18 = pi / 18.0f;
inline constexpr float pi_div_19 = pi / 19.0f;
inline constexpr float pi_div_20 = pi / 20.0f;
inline constexpr float pi_div_32 = pi / 32.0f;
inline constexpr float pi_div_64 = pi / 64.0f;
inline constexpr float pi_div_128 = pi / 128.0f;
// Multiplying degrees by this gives radians: 90 * pi_div_180 is about 1.5708, which is pi_div_2 up
// to rounding.
inline constexpr float pi_div_180 = pi / 180.0f;  // one degree in radians
inline constexpr float two_pi_div_3 = two_pi / 3.0f;

}  // namespace orv::mathematics
