#pragma once
#include "platform/cursors/Cursors.h"

#include "demo_data/CursorFiles.h"

#include <cstdint>
#include <vector>

namespace platform::cursors::test {

// Small cursor files made with the demo data's writers, so tests can make good and damaged ones
// byte by byte.
using Bytes = orv::demo_data::Bytes;
using orv::demo_data::animated_cursor;
using orv::demo_data::icon_directory;

// A 2x2 picture. Top row: red, green; bottom row: blue, and a white pixel the mask makes
// transparent.
inline CursorImage picture_2x2() {
    CursorImage picture;
    picture.width = 2;
    picture.height = 2;
    picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    return picture;
}

// The 2x2 picture as a bitmap of 24 bits with its mask.
inline Bytes bitmap_24_with_mask() {
    return orv::demo_data::cursor_bitmap(picture_2x2(), 24);
}

}  // namespace platform::cursors::test
