#pragma once
#include "orv/user_interface/BaseControl.h"

namespace orv::ho_game {

// The camera picture of the hints, `width` x `height` as authored, shown `scale` times its size
// and turned by `angle` radians about its centre; the scaled picture's box keeps its corner at
// the origin of the control that holds it.
user_interface::BaseControl::Matrix camera_picture_transform(float width, float height, float scale, float angle);

// A random tilt for the picture: a whole number of degrees from -15 to 15, in radians. One draw
// of `rand()`.
float draw_camera_picture_tilt();

}  // namespace orv::ho_game
