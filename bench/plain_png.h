#pragma once
// The least a hand-written program does to decode a PNG held in memory with libpng: the
// comparison side of the benchmarks that load pictures.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench_png {

struct MemoryReader {
    const uint8_t* data;
    std::size_t left;
};

inline void read_memory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->left)
        png_error(png, "end of data");
    std::memcpy(out, reader->data, length);
    reader->data += length;
    reader->left -= length;
}

// The pixels as the file stores them, row after row.
inline std::vector<uint8_t> plain_png_decode(const std::string& file) {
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

}  // namespace bench_png
