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

namespace {

constexpr int k_width = 1024;
constexpr int k_height = 768;

struct MemoryReader {
    const uint8_t* data;
    std::size_t left;
};

void read_memory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->left)
        png_error(png, "end of data");
    std::memcpy(out, reader->data, length);
    reader->data += length;
    reader->left -= length;
}

std::vector<uint8_t> plain_png_decode(const std::string& file) {
    MemoryReader reader{reinterpret_cast<const uint8_t*>(file.data()), file.size()};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("plain PNG decode failed");
    }
    png_set_read_fn(png, &reader, read_memory);
    png_read_info(png, info);
    png_read_update_info(png, info);
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    pixels.resize(row_bytes * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + y * row_bytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

std::vector<uint8_t> plain_jpeg_decode(const std::string& file) {
    jpeg_decompress_struct decompress;
    jpeg_error_mgr error;
    decompress.err = jpeg_std_error(&error);
    jpeg_create_decompress(&decompress);
    jpeg_mem_src(&decompress, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_read_header(&decompress, TRUE);
    jpeg_start_decompress(&decompress);
    const std::size_t row_bytes = std::size_t{decompress.output_width} * decompress.output_components;
    std::vector<uint8_t> pixels(row_bytes * decompress.output_height);
    while (decompress.output_scanline < decompress.output_height) {
        JSAMPROW row = pixels.data() + std::size_t{decompress.output_scanline} * row_bytes;
        jpeg_read_scanlines(&decompress, &row, 1);
    }
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    return pixels;
}

template <class Plain>
void compare(benchmark::State& state, const std::string& file, orv::image::ImageType type, Plain plain) {
    using clock = std::chrono::steady_clock;
    std::istringstream input(file);
    clock::duration ours{};
    clock::duration theirs{};
    for (auto _ : state) {
        const auto start = clock::now();
        input.clear();
        input.seekg(0);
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
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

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
