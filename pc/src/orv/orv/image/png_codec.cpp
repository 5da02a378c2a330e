#include "orv/image/image_codecs.h"
#include "orv/low_level_logic/Exception.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>

// libpng reports a failure by calling our error function and expecting it not to return; we
// longjmp back to the setjmp in run_read / run_write. Those frames, and the callbacks libpng
// calls, hold only trivially destructible locals, so the jump skips no destructor, and no C++
// exception ever travels through libpng's C frames.

namespace orv::image {
namespace {

constexpr std::size_t k_error_capacity = 256;

void on_png_error(png_structp png, png_const_charp text) {
    auto* error = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(error, k_error_capacity, "%s", text ? text : "unknown error");
    png_longjmp(png, 1);
}

// Warnings (sRGB profile notes, ancillary chunk CRCs) are not failures and must not reach stderr.
void on_png_warning(png_structp, png_const_charp) {}

struct ReadState {
    std::istream* input = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    DecodedPicture picture;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> row;
    std::vector<uint8_t> wide_row;
    bool rows_given = false;
    char error[k_error_capacity] = {};

    ~ReadState() {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void read_from_stream(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    bool complete = false;
    try {
        state->input->read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(length));
        complete = state->input->gcount() == static_cast<std::streamsize>(length);
    } catch (...) {
        // A stream that throws on failure: report it as the end of the data, below, once the
        // exception object is gone.
    }
    if (!complete)
        png_error(png, "unexpected end of the PNG stream");
}

// With `rows`, the rows of a plain file go there as they are decoded (`rows_given`); an
// interlaced file is still decoded whole into `picture`.
bool run_read(ReadState& s, PictureRows* rows) {
    if (setjmp(png_jmpbuf(s.png)))
        return false;

    png_set_read_fn(s.png, &s, read_from_stream);
    png_set_sig_bytes(s.png, 8);
    png_set_user_limits(s.png, k_max_image_side, k_max_image_side);
    png_read_info(s.png, s.info);

    // Everything is brought to 8-bit grey, grey with alpha, RGB or RGBA, the layouts the engine
    // works with; those four pass unchanged.
    const png_byte color_type = png_get_color_type(s.png, s.info);
    if (color_type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(s.png);
        if (png_get_valid(s.png, s.info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(s.png);
    }
    if (color_type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(s.png, s.info) < 8)
        png_set_expand_gray_1_2_4_to_8(s.png);
    if (png_get_bit_depth(s.png, s.info) == 16)
        png_set_strip_16(s.png);
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);

    const png_uint_32 width = png_get_image_width(s.png, s.info);
    const png_uint_32 height = png_get_image_height(s.png, s.info);
    if (uint64_t{width} * height > k_max_image_pixels)
        png_error(s.png, "image too large");
    const png_size_t row_bytes = png_get_rowbytes(s.png, s.info);
    s.picture.width = static_cast<int32_t>(width);
    s.picture.height = static_cast<int32_t>(height);
    s.picture.bytes_per_pixel = png_get_channels(s.png, s.info);
    if (row_bytes != std::size_t{width} * s.picture.bytes_per_pixel)
        png_error(s.png, "unexpected row layout");

    // RGB rows of a plain file are widened one by one while still in the cache, which costs
    // far less than a second pass over the whole picture afterwards.
    const bool interlaced = png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE;
    const bool widen_rows = s.picture.bytes_per_pixel == 3 && !interlaced;
    if (widen_rows)
        s.picture.bytes_per_pixel = 4;
    if (rows != nullptr && !interlaced) {
        // Every row goes to the receiver while still in the cache; no whole picture is kept.
        rows->begin(s.picture.width, s.picture.height, s.picture.bytes_per_pixel);
        s.rows_given = true;
        s.row.resize(row_bytes);
        if (widen_rows)
            s.wide_row.resize(std::size_t{width} * 4);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(s.png, s.row.data(), nullptr);
            if (widen_rows)
                widen_rgb(s.row.data(), s.wide_row.data(), width);
            rows->row(static_cast<int32_t>(y), widen_rows ? s.wide_row.data() : s.row.data());
        }
    } else if (widen_rows) {
        s.picture.pixels.resize(std::size_t{width} * height * 4);
        s.row.resize(row_bytes);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(s.png, s.row.data(), nullptr);
            widen_rgb(s.row.data(), s.picture.pixels.data() + std::size_t{y} * width * 4, width);
        }
    } else {
        s.picture.pixels.resize(row_bytes * height);
        s.rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            s.rows[y] = s.picture.pixels.data() + y * row_bytes;
        png_read_image(s.png, s.rows.data());
    }
    // Read up to IEND, so a file cut short after its pixel data fails like any truncated file.
    png_read_end(s.png, nullptr);
    return true;
}

struct WriteState {
    std::ostream* output = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[k_error_capacity] = {};

    ~WriteState() {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

void write_to_stream(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    bool thrown = false;
    try {
        // A failed write leaves the stream bad, which the caller sees in the returned position.
        state->output->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    } catch (...) {
        thrown = true;
    }
    if (thrown)
        png_error(png, "the output stream failed");
}

void flush_stream(png_structp png) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    try {
        std::streambuf* buffer = state->output->rdbuf();
        if (!buffer || buffer->pubsync() == -1)
            state->output->setstate(std::ios::badbit);
    } catch (...) {
        // setstate throws when the stream asks for exceptions; the bad state is already set.
    }
}

bool run_write(WriteState& s, int32_t width, int32_t height, uint8_t bytes_per_pixel, uint32_t color_type,
               const uint8_t* pixels) {
    if (setjmp(png_jmpbuf(s.png)))
        return false;

    png_set_write_fn(s.png, &s, write_to_stream, flush_stream);
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 static_cast<int>(color_type), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    const std::size_t row_bytes = std::size_t(width) * bytes_per_pixel;
    for (int32_t i = 0; i < height; ++i) {
        auto row = const_cast<png_bytep>(pixels + std::size_t(height - 1 - i) * row_bytes);
        png_write_rows(s.png, &row, 1);
    }
    png_write_end(s.png, s.info);
    return true;
}

void read_png(std::istream& input, ReadState& state, PictureRows* rows) {
    png_byte signature[8] = {};
    input.read(reinterpret_cast<char*>(signature), sizeof signature);
    if (input.gcount() != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0)
        ORV_UNREACHABLE("void Image::load: the stream does not start with the PNG signature");

    state.input = &input;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.error, on_png_error, on_png_warning);
    if (!state.png)
        ORV_UNREACHABLE("void Image::load: png_create_read_struct failed");
    state.info = png_create_info_struct(state.png);
    if (!state.info)
        ORV_UNREACHABLE("void Image::load: png_create_info_struct failed");
    if (!run_read(state, rows))
        ORV_UNREACHABLE(std::string("void Image::load: PNG decoding failed: ") + state.error);
}

}  // namespace

DecodedPicture decode_png(std::istream& input) {
    ReadState state;
    read_png(input, state, nullptr);
    return std::move(state.picture);
}

void decode_png(std::istream& input, PictureRows& rows) {
    ReadState state;
    read_png(input, state, &rows);
    if (state.rows_given)
        return;
    const DecodedPicture& picture = state.picture;
    const std::size_t row_bytes = std::size_t(picture.width) * picture.bytes_per_pixel;
    rows.begin(picture.width, picture.height, picture.bytes_per_pixel);
    for (int32_t y = 0; y < picture.height; ++y)
        rows.row(y, picture.pixels.data() + std::size_t(y) * row_bytes);
}

void encode_png(std::ostream& output, int32_t width, int32_t height, uint8_t bytes_per_pixel,
                uint32_t color_type, const uint8_t* pixels) {
    WriteState state;
    state.output = &output;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state.error, on_png_error, on_png_warning);
    if (!state.png)
        ORV_UNREACHABLE("int Image::save: png_create_write_struct failed");
    state.info = png_create_info_struct(state.png);
    if (!state.info)
        ORV_UNREACHABLE("int Image::save: png_create_info_struct failed");
    if (!run_write(state, width, height, bytes_per_pixel, color_type, pixels))
        ORV_UNREACHABLE(std::string("int Image::save: PNG encoding failed: ") + state.error);
}

}  // namespace orv::image
