#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::cursors::test {

// Builders of small cursor files, so tests can make good and damaged ones byte by byte.
using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
inline void put_tag(Bytes& b, const char* four) {
    b.insert(b.end(), four, four + 4);
}

// An icon directory of one image (type 2 = cursor with hotspot, 1 = icon).
inline Bytes icon_directory(const Bytes& image, uint16_t type, uint16_t hotspot_x, uint16_t hotspot_y) {
    Bytes b;
    put16(b, 0);
    put16(b, type);
    put16(b, 1);
    b.push_back(0);  // sizes come from the image itself
    b.push_back(0);
    b.push_back(0);
    b.push_back(0);
    put16(b, hotspot_x);
    put16(b, hotspot_y);
    put32(b, static_cast<uint32_t>(image.size()));
    put32(b, 22);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

// A 2x2 bitmap of 24 bits with its mask. Top row (as shown): red, green; bottom row: blue, white.
// The mask makes the white pixel transparent.
inline Bytes bitmap_24_with_mask() {
    Bytes b;
    put32(b, 40);
    put32(b, 2);
    put32(b, 4);  // colour rows and mask rows
    put16(b, 1);
    put16(b, 24);
    for (int i = 0; i < 6; ++i)
        put32(b, 0);
    // colour rows bottom-up, BGR, each padded to 8 bytes
    const uint8_t bottom[8] = {255, 0, 0, 255, 255, 255, 0, 0};
    const uint8_t top[8] = {0, 0, 255, 0, 255, 0, 0, 0};
    b.insert(b.end(), bottom, bottom + 8);
    b.insert(b.end(), top, top + 8);
    // mask rows bottom-up, 4 bytes each: bottom row's second pixel transparent
    put32(b, 0x40);
    put32(b, 0x00);
    return b;
}

// A RIFF "ACON" animated cursor whose frames are the given cursor files.
inline Bytes animated_cursor(const std::vector<Bytes>& frames) {
    Bytes list;
    put_tag(list, "fram");
    for (const Bytes& frame : frames) {
        put_tag(list, "icon");
        put32(list, static_cast<uint32_t>(frame.size()));
        list.insert(list.end(), frame.begin(), frame.end());
        if (frame.size() & 1)
            list.push_back(0);
    }
    Bytes body;
    put_tag(body, "ACON");
    put_tag(body, "anih");
    put32(body, 36);
    for (int i = 0; i < 9; ++i)
        put32(body, i == 0 ? 36 : 0);
    put_tag(body, "LIST");
    put32(body, static_cast<uint32_t>(list.size()));
    body.insert(body.end(), list.begin(), list.end());
    Bytes b;
    put_tag(b, "RIFF");
    put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

}  // namespace platform::cursors::test
