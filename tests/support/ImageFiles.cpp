/*
 * Encodes raw samples to PNG and JPEG in memory with libpng and libjpeg, and makes a deterministic
 * picture to feed them. Both encoders take tightly packed rows, top row first, and work out the
 * row size from the width and channel count. They don't check that the sample vector is long
 * enough, so the caller must supply height times that many bytes.
 */
#include "support/ImageFiles.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace orv::test {

namespace {

// libpng hands over the output in chunks; the io pointer is the string that png_bytes registered.
void append_png(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

int png_channels(int color_type) {
    switch (color_type) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    // Grey and palette images both store one value per pixel.
    default:
        return 1;
    }
}

}  // namespace

std::string png_bytes(const PngFile& file) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where the structs are freed and the failure
    // becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("test PNG could not be written");
    }
    png_set_write_fn(png, &out, append_png, nullptr);
    png_set_IHDR(png, info, file.width, file.height, file.bit_depth, file.color_type,
                 file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Takes whole triples only: 7 palette bytes give 2 entries and the last byte is ignored.
    for (std::size_t i = 0; i + 2 < file.palette.size(); i += 3)
        palette.push_back({file.palette[i], file.palette[i + 1], file.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!file.transparency.empty())
        png_set_tRNS(png, info, file.transparency.data(), static_cast<int>(file.transparency.size()),
                     nullptr);
    png_write_info(png, info);
    // Rounds up to whole bytes: 5 grey pixels of 2 bits are 10 bits, and (10 + 7) / 8 gives 2
    // bytes.
    const std::size_t row_bytes =
        (std::size_t(file.width) * png_channels(file.color_type) * file.bit_depth + 7) / 8;
    std::vector<png_bytep> rows;
    for (int y = 0; y < file.height; ++y)
        rows.push_back(const_cast<png_bytep>(file.samples.data() + y * row_bytes));
    // Takes all rows at once because an interlaced image goes over them in several passes.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string jpeg_bytes(int width, int height, int components, const std::vector<uint8_t>& samples,
                       int quality, bool progressive) {
    jpeg_compress_struct compress;
    jpeg_error_mgr error;
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it.
    compress.err = jpeg_std_error(&error);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself, and the caller has to free it.
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = components;
    compress.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; quality, sampling and
    // progression change the defaults, so they come after.
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    if (components == 3) {
        // No chroma subsampling, so flat colours come back exactly or within rounding.
        for (int i = 0; i < 3; ++i)
            compress.comp_info[i].h_samp_factor = compress.comp_info[i].v_samp_factor = 1;
    }
    if (progressive)
        jpeg_simple_progression(&compress);
    jpeg_start_compress(&compress, TRUE);
    const std::size_t row_bytes = std::size_t(width) * components;
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (compress.next_scanline < compress.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + compress.next_scanline * row_bytes);
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    // The buffer pointer and size are final only after jpeg_finish_compress, and destroying the
    // compressor leaves the buffer alone.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> test_pattern(int width, int height, int components) {
    std::vector<uint8_t> samples;
    samples.reserve(std::size_t(width) * height * components);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c) {
                // A checkerboard of 64 by 48 pixel tiles, where every other tile is 40 brighter
                // before wrapping.
                const int edge = ((x / 64) + (y / 48)) % 2 ? 40 : 0;
                // The sum wraps at 256: x = 255, y = 0, c = 0 lies in a raised tile, so 255 + 40 =
                // 295 becomes 39.
                samples.push_back(static_cast<uint8_t>((x * (c + 1) + y * (3 - c) + edge) & 0xff));
            }
    return samples;
}

}  // namespace orv::test
