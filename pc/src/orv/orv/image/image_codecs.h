#pragma once
// The PNG and JPEG coders behind Image. libpng and libjpeg report errors by longjmp; these keep
// that inside their own frames and turn every failure into an Exception.
#include "orv/image/Image.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace orv::image {

// A picture as its decoder gives it: channels per pixel as stored in the file (after palette
// expansion and 16-to-8-bit stripping for PNG), top row first; RGB may already come widened to
// (r, g, b, 255).
struct DecodedPicture {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t bytes_per_pixel = 0;
    std::vector<uint8_t> pixels;
};

// Pictures larger than this are refused before any pixel memory is taken: a damaged header
// must not make the loader ask for gigabytes. Far above any texture the engine uploads.
inline constexpr uint32_t k_max_image_side = 16384;
inline constexpr uint64_t k_max_image_pixels = uint64_t{1} << 26;

// RGB pixels to (r, g, b, 255). RGB is the common case (colour PNGs, colour JPEGs without the
// converter's own alpha): one 4-byte load, an OR and a store per pixel.
void widen_rgb(const uint8_t* from, uint8_t* to, std::size_t pixel_count);

DecodedPicture decode_png(std::istream& input);
DecodedPicture decode_jpeg(std::istream& input);

// The same pictures handed over row by row, in the layouts DecodedPicture has; only a file
// that cannot be read row by row (an interlaced PNG) is decoded whole first.
void decode_png(std::istream& input, PictureRows& rows);
void decode_jpeg(std::istream& input, PictureRows& rows);

// Writes width x height pixels of `bytes_per_pixel` bytes as an 8-bit PNG of `color_type`,
// rows in the opposite order: PNG row i is array row height - 1 - i.
void encode_png(std::ostream& output, int32_t width, int32_t height, uint8_t bytes_per_pixel,
                uint32_t color_type, const uint8_t* pixels);

}  // namespace orv::image
