// Loading a 1024x768 picture through Image against decoding the same bytes with plain libpng or
// libjpeg from memory. Image adds the stream, the error handling and the widening to 4 bytes
// per pixel; counter "ratio" is its time over the plain decoder's (goal: at most 1.10).
#include "orv/image/Image.h"

#include "support/ImageFiles.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "plain_png.h"

namespace {

// Each benchmark encodes a test pattern in memory before timing starts, then hands the bytes to
// compare() with the matching plain decoder. There the loader and the decoder take turns within
// every iteration, so both totals cover the same number of runs.
constexpr int k_width = 1024;
constexpr int k_height = 768;

using bench_png::plain_png_decode;

std::vector<uint8_t> plain_jpeg_decode(const std::string& file) {
    jpeg_decompress_struct decompress;
    jpeg_error_mgr error;
    // The error manager has to be in place before the decompressor is created. The standard one
    // exits the process on a fatal error, so no failure is returned from here.
    decompress.err = jpeg_std_error(&error);
    jpeg_create_decompress(&decompress);
    jpeg_mem_src(&decompress, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_read_header(&decompress, TRUE);
    jpeg_start_decompress(&decompress);
    // The output dimensions are valid only once decompression has started. A three-component row
    // of 1024 pixels takes 3072 bytes.
    const std::size_t row_bytes = std::size_t{decompress.output_width} * decompress.output_components;
    std::vector<uint8_t> pixels(row_bytes * decompress.output_height);
    // jpeg_read_scanlines advances output_scanline itself, which moves the row pointer and ends
    // the loop. All rows must be read before jpeg_finish_decompress.
    while (decompress.output_scanline < decompress.output_height) {
        JSAMPROW row = pixels.data() + std::size_t{decompress.output_scanline} * row_bytes;
        jpeg_read_scanlines(&decompress, &row, 1);
    }
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    return pixels;
}

// Plain is any callable that takes the file's bytes and returns the decoded pixels as a vector.
template <class Plain>
void compare(benchmark::State& state, const std::string& file, orv::image::ImageType type, Plain plain) {
    using clock = std::chrono::steady_clock;
    std::istringstream input(file);
    clock::duration ours{};
    clock::duration theirs{};
    for (auto _ : state) {
        const auto start = clock::now();
        // The previous load may have left the stream in a failed state, in which seekg would do
        // nothing, so the flags are cleared first.
        input.clear();
        input.seekg(0);
        // A new image each time keeps a load from reusing earlier storage. Both results are
        // destroyed after the last clock reading, so freeing them is not timed.
        orv::image::Image image;
        orv::image::Image::load(input, type, image);
        benchmark::DoNotOptimize(image.pixels().data());
        const auto middle = clock::now();
        const std::vector<uint8_t> pixels = plain(file);
        benchmark::DoNotOptimize(pixels.data());
        theirs += clock::now() - middle;
        ours += middle - start;
    }
    state.counters["ratio"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(theirs);
    // The reported rate counts encoded file bytes, not decoded pixels.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

// channels has to agree with color_type, 3 for RGB and 4 for RGBA, since it sets how many samples
// the pattern holds.
void png_load(benchmark::State& state, int color_type, int channels) {
    orv::test::PngFile png;
    png.width = k_width;
    png.height = k_height;
    png.color_type = color_type;
    png.samples = orv::test::test_pattern(k_width, k_height, channels);
    compare(state, orv::test::png_bytes(png), orv::image::ImageType::png, plain_png_decode);
}

void jpeg_load_rgb(benchmark::State& state) {
    const std::string file =
        orv::test::jpeg_bytes(k_width, k_height, 3, orv::test::test_pattern(k_width, k_height, 3), 90);
    compare(state, file, orv::image::ImageType::jpg, plain_jpeg_decode);
}

}  // namespace

BENCHMARK_CAPTURE(png_load, rgb, PNG_COLOR_TYPE_RGB, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(png_load, rgba, PNG_COLOR_TYPE_RGB_ALPHA, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(jpeg_load_rgb)->Unit(benchmark::kMillisecond);
