#include "orv/image/Image.h"

#include "orv/image/image_codecs.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>

#include <ostream>
#include <string>

namespace orv::image {

namespace {

DecodedPicture decode(std::istream& input, ImageType type) {
    switch (type) {
    case ImageType::png:
        return decode_png(input);
    case ImageType::jpg:
        return decode_jpeg(input);
    default:
        ORV_UNREACHABLE("void Image::load");
    }
}

std::string describe(int64_t width, int64_t height, int bytes_per_pixel) {
    return std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(bytes_per_pixel) +
           " bytes per pixel";
}

}  // namespace

Image::Image(const mathematics::Dimensions2<int32_t>& size, uint8_t bytes_per_pixel)
    : m_width(size.x), m_height(size.y), m_bytes_per_pixel(bytes_per_pixel) {
    if (size.x < 0 || size.y < 0)
        ORV_UNREACHABLE("Image::Image: negative size " + describe(size.x, size.y, bytes_per_pixel));
    m_pixels.resize(std::size_t(size.x) * std::size_t(size.y) * bytes_per_pixel);
}

void Image::load(std::istream& input, ImageType type, Image& image) {
    DecodedPicture picture = decode(input, type);
    const std::size_t pixel_count = std::size_t(picture.width) * std::size_t(picture.height);
    if (picture.bytes_per_pixel == 4) {
        image.m_pixels = std::move(picture.pixels);
    } else {
        // Missing channels read 255: RGB gives (r, g, b, 255), grey v gives (v, 255, 255, 255).
        std::vector<uint8_t> pixels(pixel_count * 4, 255);
        const std::size_t depth = std::min<std::size_t>(picture.bytes_per_pixel, 4);
        const uint8_t* from = picture.pixels.data();
        uint8_t* to = pixels.data();
        for (std::size_t i = 0; i < pixel_count; ++i, from += picture.bytes_per_pixel, to += 4)
            std::copy_n(from, depth, to);
        image.m_pixels = std::move(pixels);
    }
    image.m_width = picture.width;
    image.m_height = picture.height;
    image.m_bytes_per_pixel = 4;
}

void Image::load(std::istream& input, Image& image, ImageType type) {
    if (type != ImageType::png && type != ImageType::jpg)
        ORV_UNREACHABLE("void Image::load");
    const DecodedPicture alpha = decode(input, type);
    // The alpha bytes are indexed by the target's pixels: anything but one byte per pixel at the
    // target's size would be read out of bounds (or fill a wrong alpha).
    const std::size_t pixel_count = std::size_t(image.m_width) * std::size_t(image.m_height);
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
    const uint32_t color_type = byte_depth_to_png_color_type(image.m_bytes_per_pixel);
    if (image.m_width < 0 || image.m_height < 0 ||
        image.m_pixels.size() !=
            std::size_t(image.m_width) * std::size_t(image.m_height) * image.m_bytes_per_pixel) {
        ORV_UNREACHABLE("int Image::save: " + std::to_string(image.m_pixels.size()) + " pixel bytes for " +
                        describe(image.m_width, image.m_height, image.m_bytes_per_pixel));
    }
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
        ORV_UNREACHABLE("UInt byte_depth_to_png_color_type");
    }
}

}  // namespace orv::image
