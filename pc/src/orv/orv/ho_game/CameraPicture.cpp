/*
 * Computes the tilt and the placement matrix of the hint's camera picture.
 */
#include "orv/ho_game/CameraPicture.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace orv::ho_game {

namespace {

using Matrix = user_interface::BaseControl::Matrix;

constexpr int k_tilt_degrees = 15;  // either way

Matrix translation(float x, float y) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
}

// Scales by `scale`, then turns by `angle` radians (row vectors, as every transform here).
Matrix scaled_rotation(float scale, float angle) {
    const float c = std::cos(angle) * scale;
    const float s = std::sin(angle) * scale;
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

}  // namespace

Matrix camera_picture_transform(float width, float height, float scale, float angle) {
    // For 200 x 100 at scale 0.5 and no tilt, the corner 0, 0 goes to -100, -50, then -50, -25,
    // then back to 0, 0.
    return translation(-width / 2.0f, -height / 2.0f) * scaled_rotation(scale, angle) *
           translation(scale * width / 2.0f, scale * height / 2.0f);
}

float draw_camera_picture_tilt() {
    // The remainder runs from 0 to 30, giving -15 to 15.
    const int degrees = std::rand() % (2 * k_tilt_degrees + 1) - k_tilt_degrees;
    return static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace orv::ho_game
