#include "orv/image/image_codecs.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <jpeglib.h>  // after <cstdio>: it uses FILE without including it

#include <csetjmp>
#include <cstdio>
#include <istream>
#include <jerror.h>
#include <string>

// libjpeg reports a failure through error_exit, which must not return; ours longjmps back to the
// setjmp in run_read. That frame and the source callbacks hold only trivially destructible
// locals, so the jump skips no destructor and no C++ exception crosses libjpeg's C frames.

namespace orv::image {
namespace {

static_assert(JPEG_LIB_VERSION == 62, "the decoder is written against the version-62 interface");

// A progressive file can declare thousands of tiny scans, each a full pass over the picture.
constexpr int k_max_scans = 500;

struct ErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void on_jpeg_error(j_common_ptr info) {
    auto* error = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (corrupt entropy data the decoder steps over) are not failures and must not reach
// stderr.
void on_jpeg_output_message(j_common_ptr) {}

void check_scan_count(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > k_max_scans) {
        auto* error = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(error->message, sizeof error->message, "more than %d scans", k_max_scans);
        std::longjmp(error->jump, 1);
    }
}

// The memory source: the decoder gets the whole file as one buffer at once.
void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}

// Only called once the buffer is used up: the file ended before the decoder was done, which is
// a truncated file and fails the load.
boolean fill_input_buffer(j_decompress_ptr info) {
    ERREXIT(info, JERR_INPUT_EOF);
    return FALSE;
}

void skip_input_data(j_decompress_ptr info, long count) {
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    // Never past the end: the remaining count stops at 0 and the position with it.
    const std::size_t skipped = std::min(static_cast<std::size_t>(count), source->bytes_in_buffer);
    source->next_input_byte += skipped;
    source->bytes_in_buffer -= skipped;
}

struct ReadState {
    jpeg_decompress_struct decompress{};  // zeroed: jpeg_destroy_decompress is safe after any failure
    ErrorManager error{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    DecodedPicture picture;
    std::vector<uint8_t> row;

    ~ReadState() { jpeg_destroy_decompress(&decompress); }
};

// With `rows`, every scanline goes there as it is decoded and `picture` gets no pixels.
bool run_read(ReadState& s, const uint8_t* bytes, std::size_t size, PictureRows* rows) {
    if (setjmp(s.error.jump))
        return false;

    jpeg_CreateDecompress(&s.decompress, JPEG_LIB_VERSION, sizeof s.decompress);
    s.source.init_source = init_source;
    s.source.fill_input_buffer = fill_input_buffer;
    s.source.skip_input_data = skip_input_data;
    s.source.resync_to_restart = jpeg_resync_to_restart;
    s.source.term_source = term_source;
    s.source.next_input_byte = bytes;
    s.source.bytes_in_buffer = size;
    s.decompress.src = &s.source;
    s.progress.progress_monitor = check_scan_count;
    s.decompress.progress = &s.progress;

    jpeg_read_header(&s.decompress, TRUE);
    if (s.decompress.image_width > k_max_image_side || s.decompress.image_height > k_max_image_side ||
        uint64_t{s.decompress.image_width} * s.decompress.image_height > k_max_image_pixels) {
        std::snprintf(s.error.message, sizeof s.error.message, "image too large (%ux%u)",
                      s.decompress.image_width, s.decompress.image_height);
        return false;
    }
#ifdef JCS_EXTENSIONS
    // Colour comes out with its alpha byte (255) from the colour converter itself, not in a
    // second copy afterwards.
    if (s.decompress.out_color_space == JCS_RGB)
        s.decompress.out_color_space = JCS_EXT_RGBX;
#endif
    jpeg_start_decompress(&s.decompress);

    const std::size_t row_bytes = std::size_t{s.decompress.output_width} * s.decompress.output_components;
    s.picture.width = static_cast<int32_t>(s.decompress.output_width);
    s.picture.height = static_cast<int32_t>(s.decompress.output_height);
    s.picture.bytes_per_pixel = static_cast<uint8_t>(s.decompress.output_components);
    if (rows != nullptr) {
        rows->begin(s.picture.width, s.picture.height, s.picture.bytes_per_pixel);
        s.row.resize(row_bytes);
    } else {
        s.picture.pixels.resize(row_bytes * s.decompress.output_height);
    }
    while (s.decompress.output_scanline < s.decompress.output_height) {
        const JDIMENSION y = s.decompress.output_scanline;
        JSAMPROW row = rows != nullptr ? s.row.data() : s.picture.pixels.data() + std::size_t{y} * row_bytes;
        if (jpeg_read_scanlines(&s.decompress, &row, 1) != 1) {
            std::snprintf(s.error.message, sizeof s.error.message, "no progress at scanline %u", y);
            return false;
        }
        if (rows != nullptr)
            rows->row(static_cast<int32_t>(y), row);
    }
    jpeg_finish_decompress(&s.decompress);
    return true;
}

// The rest of the stream from its current position, in one buffer.
std::vector<uint8_t> read_whole_stream(std::istream& input) {
    std::vector<uint8_t> bytes;
    const std::istream::pos_type start = input.tellg();
    if (start != std::istream::pos_type(-1) && input.seekg(0, std::ios::end)) {
        const std::istream::pos_type end = input.tellg();
        input.seekg(start);
        if (end != std::istream::pos_type(-1) && end >= start)
            bytes.resize(static_cast<std::size_t>(end - start));
        input.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(input.gcount()));
        if (!input.eof() && input)
            return bytes;
    }
    // A stream without positions (or one that changed size under us): read it to its end.
    input.clear();
    char chunk[65536];
    while (input.read(chunk, sizeof chunk) || input.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + input.gcount());
    return bytes;
}

void read_jpeg(std::istream& input, ReadState& state, PictureRows* rows) {
    const std::vector<uint8_t> bytes = read_whole_stream(input);
    state.decompress.err = jpeg_std_error(&state.error.base);
    state.error.base.error_exit = on_jpeg_error;
    state.error.base.output_message = on_jpeg_output_message;
    if (!run_read(state, bytes.data(), bytes.size(), rows))
        ORV_UNREACHABLE(std::string("void Image::load: JPEG decoding failed: ") + state.error.message);
}

}  // namespace

DecodedPicture decode_jpeg(std::istream& input) {
    ReadState state;
    read_jpeg(input, state, nullptr);
    return std::move(state.picture);
}

void decode_jpeg(std::istream& input, PictureRows& rows) {
    ReadState state;
    read_jpeg(input, state, &rows);
}

}  // namespace orv::image
