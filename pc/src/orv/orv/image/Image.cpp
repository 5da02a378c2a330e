/*
 * Turns PNG and JPEG streams into pixels of 4 bytes each and writes an image's pixels out as PNG.
 * A load picks the codec by image type, then either takes the decoded picture whole and widens it,
 * or puts a widening adapter between the decoder and the caller's row receiver. Both paths share
 * the same widening code, so they give the same bytes. A grey picture can afterwards be laid over
 * a loaded image as its alpha, so the colour load has to come first. Saving empties the image.
 */
#include "orv/image/Image.h"

#include "orv/image/image_codecs.h"
#include "orv/low_level_logic/Exception.h"

#include <bit>
#include <cstring>
#include <ostream>
#include <string>

namespace orv::image {

namespace {

// The refusals of unknown types and depths name this fixed source and line, so a crash report
// points at the same place whatever build produced it.
constexpr const char* k_source = "Image";
constexpr int k_load_line = 366;
constexpr int k_load_alpha_line = 304;
constexpr int k_color_type_line = 34;

// The picture whole, or with a PictureRows, row by row.
template <class... Rows>
auto decode(std::istream& input, ImageType type, Rows&... rows) {
    // With no `rows` this returns a DecodedPicture, with one it returns nothing. A tga type,
    // though it has a name in ImageType, ends in the default case.
    switch (type) {
    case ImageType::png:
        return decode_png(input, rows...);
    case ImageType::jpg:
        return decode_jpeg(input, rows...);
    default:
        throw_unreachable(k_source, k_load_line, "void Image::load");
    }
}

std::string describe(int64_t width, int64_t height, int bytes_per_pixel) {
    return std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(bytes_per_pixel) +
           " bytes per pixel";
}

// Writes only the first `Depth` bytes of each output pixel, so the rest keep what the caller put
// there. At depth 2, pixel 3 is read from bytes 6 and 7 and written to bytes 12 and 13.
template <std::size_t Depth>
void widen_pixels(const uint8_t* from, uint8_t* to, std::size_t pixel_count) {
    for (std::size_t i = 0; i < pixel_count; ++i, from += Depth, to += 4)
        for (std::size_t c = 0; c < Depth; ++c)
            to[c] = from[c];
}

// Missing channels read 255: grey v gives (v, 255, 255, 255), grey with alpha (v, a) gives
// (v, a, 255, 255), RGB (r, g, b, 255). `to` holds 255 in every byte the picture does not fill.
void widen(const uint8_t* from, uint8_t bytes_per_pixel, uint8_t* to, std::size_t pixel_count) {
    // Depth 4 has no case because both callers deal with it before coming here.
    switch (bytes_per_pixel) {
    case 1:
        widen_pixels<1>(from, to, pixel_count);
        break;
    case 2:
        widen_pixels<2>(from, to, pixel_count);
        break;
    case 3:
        widen_rgb(from, to, pixel_count);
        break;
    default:
        ORV_UNREACHABLE("void Image::load: " + std::to_string(bytes_per_pixel) + " bytes per pixel");
    }
}

std::vector<uint8_t> widened(const DecodedPicture& picture) {
    const std::size_t pixel_count = std::size_t(picture.width) * std::size_t(picture.height);
    std::vector<uint8_t> pixels(pixel_count * 4, 255);
    widen(picture.pixels.data(), picture.bytes_per_pixel, pixels.data(), pixel_count);
    return pixels;
}

// Passes a decoder's rows on at 4 bytes per pixel, widening the narrower layouts one row at a time.
class WidenedRows final : public PictureRows {
public:
    explicit WidenedRows(PictureRows& target) : m_target(target) {}

    // The depth is checked before the target hears anything, so a refused layout never reaches its
    // `begin`. The target is told 4 whatever the file holds.
    void begin(int32_t width, int32_t height, uint8_t bytes_per_pixel) override {
        m_bytes_per_pixel = bytes_per_pixel;
        if (bytes_per_pixel < 1 || bytes_per_pixel > 4)
            ORV_UNREACHABLE("void Image::load: " + std::to_string(bytes_per_pixel) + " bytes per pixel");
        if (bytes_per_pixel != 4)
            m_row.assign(std::size_t(width) * 4, 255);
        m_target.begin(width, height, 4);
    }
    // `m_row` is reused for the whole picture without refilling: widening writes the same channels
    // in each row, and the others still hold 255 from `begin`.
    void row(int32_t y, const uint8_t* pixels) override {
        if (m_bytes_per_pixel == 4)
            return m_target.row(y, pixels);
        widen(pixels, m_bytes_per_pixel, m_row.data(), m_row.size() / 4);
        m_target.row(y, m_row.data());
    }

private:
    PictureRows& m_target;
    uint8_t m_bytes_per_pixel = 4;
    std::vector<uint8_t> m_row;
};

}  // namespace

// The buffers must not overlap: output grows faster than input, so widening in place would
// overwrite pixels not yet read.
void widen_rgb(const uint8_t* from, uint8_t* to, std::size_t pixel_count) {
    if (pixel_count == 0)
        return;
    static_assert(std::endian::native == std::endian::little, "byte 3 of a pixel is the high byte");
    // Stops one pixel early because each load reads 4 bytes. Two pixels are 6 bytes: the first
    // load takes bytes 0 to 3, but a second at byte 3 would reach byte 6, past the end.
    for (std::size_t i = 0; i + 1 < pixel_count; ++i, from += 3, to += 4) {
        uint32_t pixel;
        std::memcpy(&pixel, from, 4);  // the 4th byte belongs to the next pixel and is replaced
        pixel |= 0xff000000u;
        std::memcpy(to, &pixel, 4);
    }
    to[0] = from[0];  // the last pixel has no byte after it to borrow
    to[1] = from[1];
    to[2] = from[2];
    to[3] = 255;
}

Image::Image(const mathematics::Dimensions2<int32_t>& size, uint8_t bytes_per_pixel)
    : m_width(size.x), m_height(size.y), m_bytes_per_pixel(bytes_per_pixel) {
    // Must come before the resize: a negative side cast to std::size_t becomes a huge number.
    if (size.x < 0 || size.y < 0)
        ORV_UNREACHABLE("Image::Image: negative size " + describe(size.x, size.y, bytes_per_pixel));
    m_pixels.resize(std::size_t(size.x) * std::size_t(size.y) * bytes_per_pixel);
}

// Decoding and widening finish in separate buffers before `image` is touched, which is what keeps
// it unchanged when either throws.
void Image::load(std::istream& input, ImageType type, Image& image) {
    DecodedPicture picture = decode(input, type);
    if (picture.bytes_per_pixel == 4)
        image.m_pixels = std::move(picture.pixels);
    else
        image.m_pixels = widened(picture);
    image.m_width = picture.width;
    image.m_height = picture.height;
    image.m_bytes_per_pixel = 4;
}

void Image::load(std::istream& input, ImageType type, PictureRows& rows) {
    WidenedRows widened_rows(rows);
    decode(input, type, widened_rows);
}

void Image::load(std::istream& input, Image& image, ImageType type) {
    // Checked here as well as in `decode`, so that a refused type is reported with this overload's
    // own line number.
    if (type != ImageType::png && type != ImageType::jpg)
        throw_unreachable(k_source, k_load_alpha_line, "void Image::load");
    const DecodedPicture alpha = decode(input, type);
    // The alpha bytes are indexed by the target's pixels: anything but one byte per pixel at the
    // target's size would be read out of bounds (or fill a wrong alpha).
    const std::size_t pixel_count = std::size_t(image.m_width) * std::size_t(image.m_height);
    // The pixel count is compared too, because `save` leaves an image with its size but no pixels,
    // and `pixels()` lets callers resize the buffer.
    if (alpha.bytes_per_pixel != 1 || alpha.width != image.m_width || alpha.height != image.m_height ||
        image.m_bytes_per_pixel != 4 || image.m_pixels.size() != pixel_count * 4) {
        ORV_UNREACHABLE("void Image::load: alpha picture " +
                        describe(alpha.width, alpha.height, alpha.bytes_per_pixel) + " does not fit image " +
                        describe(image.m_width, image.m_height, image.m_bytes_per_pixel));
    }
    for (std::size_t i = 0; i < pixel_count; ++i)
        image.m_pixels[i * 4 + 3] = alpha.pixels[i];
}

int Image::save(std::ostream& output, Image& image) {
    // Found first, so an unsupported depth throws while the image still has its pixels.
    const uint32_t color_type = byte_depth_to_png_color_type(image.m_bytes_per_pixel);
    if (image.m_width < 0 || image.m_height < 0 ||
        image.m_pixels.size() !=
            std::size_t(image.m_width) * std::size_t(image.m_height) * image.m_bytes_per_pixel) {
        ORV_UNREACHABLE("int Image::save: " + std::to_string(image.m_pixels.size()) + " pixel bytes for " +
                        describe(image.m_width, image.m_height, image.m_bytes_per_pixel));
    }
    // Moved to a local, so the memory is freed on return even if the encoder throws. Width and
    // height stay, so saving the same non-empty image again fails the size check above.
    const std::vector<uint8_t> pixels = std::move(image.m_pixels);
    image.m_pixels.clear();
    encode_png(output, image.m_width, image.m_height, image.m_bytes_per_pixel, color_type, pixels.data());
    return static_cast<int>(output.tellp());
}

void Image::set_pixel(uint32_t colour, int32_t row, int32_t column) {
    const uint8_t blue = colour & 0xff;
    const uint8_t green = (colour >> 8) & 0xff;
    const uint8_t red = (colour >> 16) & 0xff;
    const uint8_t alpha = (colour >> 24) & 0xff;
    // For example, at 4 bytes per pixel and width 10, row 2, column 3 is pixel 23, at byte 92.
    uint8_t* pixel = m_pixels.data() + std::size_t(m_bytes_per_pixel) * (std::size_t(row) * m_width + column);
    switch (m_bytes_per_pixel) {
    case 1:
        pixel[0] = alpha;
        break;
    case 3:
        pixel[0] = red;
        pixel[1] = green;
        pixel[2] = blue;
        break;
    case 4:
        pixel[0] = red;
        pixel[1] = green;
        pixel[2] = blue;
        pixel[3] = alpha;
        break;
    // Other depths, such as 2, leave the image unchanged without an error.
    default:
        break;
    }
}

uint32_t byte_depth_to_png_color_type(uint32_t bytes_per_pixel) {
    switch (bytes_per_pixel) {
    case 1:
        return 0;
    case 3:
        return 2;
    case 4:
        return 6;
    default:
        throw_unreachable(k_source, k_color_type_line, "UInt byte_depth_to_png_color_type");
    }
}

}  // namespace orv::image
