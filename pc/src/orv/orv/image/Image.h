#pragma once
#include "orv/image/image_utils.h"
#include "orv/mathematics/Dimensions2.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace orv::image {

// Takes a picture row by row as it is decoded, top row first: `begin` once with its size and
// bytes per pixel, then `row` for every row. A row is valid only during the call. When decoding
// fails part way the decoder throws after some rows were given: the receiver's work is to be
// thrown away.
class PictureRows {
public:
    virtual void begin(int32_t width, int32_t height, uint8_t bytes_per_pixel) = 0;
    virtual void row(int32_t y, const uint8_t* pixels) = 0;

protected:
    ~PictureRows() = default;
};

// The in-memory picture between files and textures: pixel bytes row after row, top row first,
// no padding, channels in the order red, green, blue, alpha. Anything loaded from a file has
// 4 bytes per pixel. Held by shared pointer by its users.
class Image {
public:
    // An empty image: 0 x 0, 4 bytes per pixel, no pixels.
    Image() = default;
    // width x height pixels, every byte 0. The engine always uses 4 bytes per pixel; 1 (alpha
    // only) and 3 (red, green, blue) are the other layouts `set_pixel` and `save` understand.
    explicit Image(const mathematics::Dimensions2<int32_t>& size, uint8_t bytes_per_pixel = 4);

    // Decodes a PNG or JPEG stream into `image` as 4 bytes per pixel; bytes the file lacks are
    // 255 (grey v gives (v, 255, 255, 255), grey with alpha (v, a) gives (v, a, 255, 255)).
    // Other types, and damaged or truncated data, throw Exception and leave `image` as it was.
    static void load(std::istream& input, ImageType type, Image& image);

    // The same decoding without a whole picture in between: `rows` gets 4 bytes per pixel, in
    // the channel order and with the fill bytes `load` gives. Throws as `load` does.
    static void load(std::istream& input, ImageType type, PictureRows& rows);

    // Decodes a one-byte-per-pixel picture (grey PNG or grey JPEG) of the same width and height
    // as `image` (a loaded, 4-byte image) into the alpha byte of every pixel. A picture of any
    // other layout or size throws Exception and leaves `image` as it was.
    static void load(std::istream& input, Image& image, ImageType type);

    // Writes `image` as an 8-bit PNG, last pixel row first (so a saved image loads back upside
    // down), and returns the output stream's position afterwards (-1 when the stream failed).
    // The pixels are handed to the writer: `image` holds none afterwards.
    static int save(std::ostream& output, Image& image);

    // Writes one pixel from 0xAARRGGBB (memory bytes blue, green, red, alpha): the alpha byte
    // alone at 1 byte per pixel, red, green, blue at 3, red, green, blue, alpha at 4.
    // Row and column are not checked; the caller stays inside the image.
    void set_pixel(uint32_t colour, int32_t row, int32_t column);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    uint8_t bytes_per_pixel() const { return m_bytes_per_pixel; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    std::vector<uint8_t>& pixels() { return m_pixels; }

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint8_t> m_pixels;
    uint8_t m_bytes_per_pixel = 4;
};

// The PNG colour type of a byte depth: 1 grey (0), 3 RGB (2), 4 RGB with alpha (6); anything
// else throws Exception.
uint32_t byte_depth_to_png_color_type(uint32_t bytes_per_pixel);

}  // namespace orv::image
