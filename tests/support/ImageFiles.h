#pragma once
// PNG and JPEG files written with libpng and libjpeg directly, so image tests and benchmarks
// have inputs that do not come from the code under test.
#include <cstdint>
#include <string>
#include <vector>

namespace orv::test {

struct PngFile {
    int width = 0;
    int height = 0;
    int color_type = 0;  // PNG_COLOR_TYPE_*
    int bit_depth = 8;
    bool interlaced = false;
    // Samples row after row, top row first, each row packed as libpng expects for the depth
    // (16-bit samples big-endian; 1-, 2- and 4-bit samples packed from the high bits).
    std::vector<uint8_t> samples;
    std::vector<uint8_t> palette;       // red, green, blue per entry
    std::vector<uint8_t> transparency;  // tRNS alpha per palette entry
};

std::string png_bytes(const PngFile& file);

// An 8-bit JPEG of `components` 1 (grey) or 3 (RGB) samples per pixel.
std::string jpeg_bytes(int width, int height, int components, const std::vector<uint8_t>& samples,
                       int quality = 100, bool progressive = false);

// A picture with some structure for codecs to work on: smooth gradients with a few hard edges.
std::vector<uint8_t> test_pattern(int width, int height, int components);

}  // namespace orv::test
