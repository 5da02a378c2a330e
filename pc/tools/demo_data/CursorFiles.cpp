/*
 * Builds cursor files in memory from the inside out. cursor_bitmap turns RGBA pixels into a bitmap
 * with a mask, icon_directory puts a header before it, and cursor_file joins the two for a 32-bit
 * cursor. animated_cursor then wraps finished cursor files in nested RIFF chunks. All numbers go
 * through put16 and put32, which append to the end, so the order of the calls is the layout of the
 * file.
 */
#include "demo_data/CursorFiles.h"

#include <algorithm>

namespace orv::demo_data {

namespace {

// Low byte first, and bits above the sixteenth are dropped: 0x1234 becomes 34 12.
void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Copies exactly four characters without a terminator, so shorter tags need padding, as in "seq ".
void put_tag(Bytes& b, const char* four) {
    b.insert(b.end(), four, four + 4);
}

// A chunk: its tag, its size, its data, and a pad byte after odd data.
void put_chunk(Bytes& b, const char* tag, const Bytes& data) {
    put_tag(b, tag);
    // The size leaves out the pad byte: 5 bytes of data are recorded as 5 but take up 6.
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    if (data.size() & 1)
        b.push_back(0);
}

Bytes words(const std::vector<uint32_t>& values) {
    Bytes b;
    for (const uint32_t v : values)
        put32(b, v);
    return b;
}

}  // namespace

Bytes icon_directory(const Bytes& image, uint16_t type, uint16_t hotspot_x, uint16_t hotspot_y) {
    Bytes b;
    put16(b, 0);
    put16(b, type);
    put16(b, 1);
    b.insert(b.end(), 4, 0);  // width, height, colours, reserved: the reader takes the image's own
    put16(b, hotspot_x);
    put16(b, hotspot_y);
    put32(b, static_cast<uint32_t>(image.size()));
    // The offset is 6 bytes of header plus a 16-byte entry; it must change if fields are added
    // above.
    put32(b, 22);  // the image follows the one directory entry
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

Bytes cursor_bitmap(const platform::cursors::CursorImage& picture, uint16_t bit_count) {
    const auto width = static_cast<uint32_t>(picture.width);
    const auto height = static_cast<uint32_t>(picture.height);
    const uint32_t bytes_per_pixel = bit_count / 8;
    Bytes b;
    put32(b, 40);
    put32(b, width);
    put32(b, height * 2);  // the colour rows and the mask rows
    put16(b, 1);
    put16(b, bit_count);
    b.insert(b.end(), 24, 0);  // no compression; sizes, resolution and palette unused
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits need 15 bytes and get (120 + 31)
    // / 32 * 4 = 16.
    const uint32_t colour_stride = (width * bit_count + 31) / 32 * 4;
    for (uint32_t row = height; row-- > 0;) {
        Bytes line(colour_stride, 0);
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* rgba = &picture.rgba[(row * width + x) * 4];
            uint8_t* out = &line[x * bytes_per_pixel];
            out[0] = rgba[2];
            out[1] = rgba[1];
            out[2] = rgba[0];
            if (bytes_per_pixel == 4)
                out[3] = rgba[3];
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    const uint32_t mask_stride = (width + 31) / 32 * 4;
    for (uint32_t row = height; row-- > 0;) {
        Bytes line(mask_stride, 0);
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (uint32_t x = 0; x < width; ++x)
            if (picture.rgba[(row * width + x) * 4 + 3] < 128)
                line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

Bytes cursor_file(const platform::cursors::CursorImage& picture) {
    return icon_directory(cursor_bitmap(picture, 32), 2, static_cast<uint16_t>(picture.hotspot_x),
                          static_cast<uint16_t>(picture.hotspot_y));
}

Bytes animated_cursor(const std::vector<Bytes>& frames, uint32_t display_rate, const std::vector<uint32_t>& rates,
                      const std::vector<uint32_t>& sequence) {
    // The longer list sets the step count; with both empty it is the number of frames.
    const auto steps = static_cast<uint32_t>(std::max(rates.size(), sequence.size()));
    const uint32_t flags = 1 | (sequence.empty() ? 0 : 2);  // frames are icons; a sequence is given
    Bytes body;
    put_tag(body, "ACON");
    // Size, frames, steps, width, height, bits, planes (0: taken from each frame), rate, flags.
    put_chunk(body, "anih",
              words({36, static_cast<uint32_t>(frames.size()), steps != 0 ? steps : static_cast<uint32_t>(frames.size()),
                     0, 0, 0, 0, display_rate, flags}));
    if (!rates.empty())
        put_chunk(body, "rate", words(rates));
    if (!sequence.empty())
        put_chunk(body, "seq ", words(sequence));
    Bytes list;
    put_tag(list, "fram");
    for (const Bytes& frame : frames)
        put_chunk(list, "icon", frame);
    put_chunk(body, "LIST", list);
    Bytes b;
    put_chunk(b, "RIFF", body);
    return b;
}

}  // namespace orv::demo_data
