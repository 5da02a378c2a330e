/*
 * Turns the bytes of a cursor file into top-down RGBA pictures, plus the playing steps when it is
 * animated. A RIFF container marked ACON takes the animation path; other input takes the
 * icon-directory path, which the animation path also runs on its frames. The directory's first
 * entry then leads to the PNG or the bitmap decoder. They share a view that borrows the caller's
 * bytes, so those must stay alive during decoding. A failure comes back as an empty optional with
 * the reason in the error string, which success leaves untouched.
 */
#include "platform/cursors/CursorFile.h"

#include <algorithm>
#include <png.h>

#include <cstring>
#include <utility>

namespace platform::cursors {

namespace {

// Larger pictures are not cursors; the limit also bounds what a damaged header can allocate.
constexpr int32_t k_max_side = 256;
// Animated cursors hold a handful of frames; the limits bound what a damaged file can allocate.
constexpr std::size_t k_max_frames = 256;
// At most 256 frames of 256x256 pixels with 4 bytes each keep one animation's pictures within 64
// MiB. The step limit keeps the table offset 4 * i at 16380 or below.
constexpr uint32_t k_max_steps = 4096;

// A bounds-checked little-endian view of a byte range.
class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // Written as a subtraction because offset + count could wrap for numbers read from a file.
    // With 100 bytes, offset 90 and count 20, the test 20 <= 10 fails.
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }
    // Checks no bounds, and neither does u32: the caller must have established the range first.
    uint16_t u16(std::size_t at) const { return static_cast<uint16_t>(m_data[at] | m_data[at + 1] << 8); }
    uint32_t u32(std::size_t at) const {
        // The bytes are widened to unsigned before the shift, since a high byte shifted by 24 may
        // not fit a signed int.
        return static_cast<uint32_t>(m_data[at]) | static_cast<uint32_t>(m_data[at + 1]) << 8 |
               static_cast<uint32_t>(m_data[at + 2]) << 16 | static_cast<uint32_t>(m_data[at + 3]) << 24;
    }
    bool tag(std::size_t at, const char* four) const {
        return has(at, 4) && std::memcmp(m_data + at, four, 4) == 0;
    }
    const uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    const uint8_t* m_data;
    std::size_t m_size;
};

std::optional<CursorImage> fail(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

bool is_png(const Reader& r) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Fewer than eight bytes count as no PNG, which sends them to the bitmap decoder and its own
    // length check.
    return r.has(0, 8) && std::memcmp(r.data(), signature, 8) == 0;
}

std::optional<CursorImage> decode_png(const Reader& r, std::string& error) {
    png_image image;
    // libpng's simplified reader needs the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, r.data(), r.size()))
        return fail(error, std::string("damaged PNG image: ") + image.message);
    if (image.width == 0 || image.height == 0 || image.width > k_max_side || image.height > k_max_side) {
        // After a successful begin, libpng holds state for the image, so leaving before the
        // finishing call must free it. When either read call fails, libpng frees that state
        // itself.
        png_image_free(&image);
        return fail(error, "PNG image of " + std::to_string(image.width) + "x" +
                               std::to_string(image.height) + " is not a cursor size");
    }
    // Asks libpng to convert any PNG layout to 8-bit RGBA. It must precede PNG_IMAGE_SIZE, which
    // works from the format: 32x32 gives 4096 bytes.
    image.format = PNG_FORMAT_RGBA;
    CursorImage out;
    out.width = static_cast<int32_t>(image.width);
    out.height = static_cast<int32_t>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
        return fail(error, std::string("damaged PNG image: ") + image.message);
    return out;
}

// A device-independent bitmap as icons store it: the header's height counts the colour rows and
// the mask rows together, both bottom-up; the mask marks transparent pixels with 1.
std::optional<CursorImage> decode_dib(const Reader& r, std::string& error) {
    // The fixed fields read below all lie within these 40 bytes. A longer header is accepted and
    // its extra bytes are skipped through palette_at.
    if (!r.has(0, 40))
        return fail(error, "bitmap header is cut short");
    const uint32_t header_size = r.u32(0);
    const int32_t width = static_cast<int32_t>(r.u32(4));
    const int32_t double_height = static_cast<int32_t>(r.u32(8));
    const uint16_t bit_count = r.u16(14);
    const uint32_t compression = r.u32(16);
    const uint32_t colours_used = r.u32(32);
    if (header_size < 40 || !r.has(0, header_size))
        return fail(error, "bitmap header size " + std::to_string(header_size) + " is invalid");
    // A 32x32 cursor stores width 32 and height 64. An odd height cannot be split into two equal
    // halves, and a negative one is refused.
    if (width <= 0 || width > k_max_side || double_height <= 0 || double_height % 2 != 0 ||
        double_height / 2 > k_max_side)
        return fail(error, "bitmap of " + std::to_string(width) + "x" + std::to_string(double_height) +
                               " is not a cursor size");
    if (compression != 0)
        return fail(error, "compressed bitmaps are not supported");
    if (bit_count != 1 && bit_count != 4 && bit_count != 8 && bit_count != 24 && bit_count != 32)
        return fail(error, "bitmaps of " + std::to_string(bit_count) + " bits a pixel are not supported");
    const int32_t height = double_height / 2;

    std::size_t palette_count = 0;
    if (bit_count <= 8) {
        // A count of 0 means the full palette for the depth: 2, 16 or 256 colours. A smaller count
        // is allowed, which is why the pixel loop checks its index.
        palette_count = colours_used != 0 ? colours_used : (1u << bit_count);
        if (palette_count > (1u << bit_count))
            return fail(error, "palette of " + std::to_string(colours_used) + " colours is too long");
    }
    const std::size_t palette_at = header_size;
    // The palette needs no range check of its own: if it runs past the end, pixels_at does too,
    // and the pixel check below fails.
    const std::size_t pixels_at = palette_at + palette_count * 4;
    // Rows are padded to whole 32-bit words. Five pixels at 24 bits make 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes.
    const std::size_t colour_stride = ((static_cast<std::size_t>(width) * bit_count + 31) / 32) * 4;
    const std::size_t mask_stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const std::size_t mask_at = pixels_at + colour_stride * static_cast<std::size_t>(height);
    if (!r.has(pixels_at, colour_stride * static_cast<std::size_t>(height)))
        return fail(error, "bitmap pixels are cut short");
    // Some writers leave the mask out of 32-bit pictures, whose alpha says everything.
    const bool has_mask = r.has(mask_at, mask_stride * static_cast<std::size_t>(height));
    if (!has_mask && bit_count != 32)
        return fail(error, "bitmap mask is cut short");

    CursorImage out;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    bool any_alpha = false;
    for (int32_t y = 0; y < height; ++y) {
        // Flips the picture: with height 32, output row 0 comes from stored row 31.
        const std::size_t row = pixels_at + colour_stride * static_cast<std::size_t>(height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* px = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const uint8_t* bgr = nullptr;
            uint8_t alpha = 255;
            if (bit_count == 32) {
                bgr = r.data() + row + static_cast<std::size_t>(x) * 4;
                alpha = bgr[3];
                // If no pixel has a non-zero alpha, the alpha byte is taken as unused and the
                // mask, when there is one, decides instead.
                any_alpha = any_alpha || alpha != 0;
            } else if (bit_count == 24) {
                bgr = r.data() + row + static_cast<std::size_t>(x) * 3;
            } else {
                // Pixels are packed from the high bits down. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 8 - 4 - 4 = 0, the low half of that byte.
                const std::size_t bit = static_cast<std::size_t>(x) * bit_count;
                const uint8_t byte = r.data()[row + bit / 8];
                const unsigned index = (byte >> (8 - bit_count - bit % 8)) & ((1u << bit_count) - 1);
                if (index >= palette_count)
                    return fail(error, "pixel names colour " + std::to_string(index) + " past the palette");
                bgr = r.data() + palette_at + index * 4;
            }
            px[0] = bgr[2];
            px[1] = bgr[1];
            px[2] = bgr[0];
            px[3] = alpha;
        }
    }
    // Pictures without alpha take their transparency from the mask.
    if (has_mask && (bit_count != 32 || !any_alpha)) {
        for (int32_t y = 0; y < height; ++y) {
            const std::size_t row = mask_at + mask_stride * static_cast<std::size_t>(height - 1 - y);
            for (int32_t x = 0; x < width; ++x) {
                // The leftmost pixel sits in the top bit: x = 10 is read from byte 1 with a shift
                // of 5.
                const bool transparent = (r.data()[row + x / 8] >> (7 - x % 8)) & 1;
                out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = transparent ? 0 : 255;
            }
        }
    }
    return out;
}

std::optional<CursorImage> decode_icon_directory(const Reader& r, std::string& error) {
    if (!r.has(0, 6) || r.u16(0) != 0 || (r.u16(2) != 1 && r.u16(2) != 2))
        return fail(error, "not a cursor file (no icon directory)");
    if (r.u16(4) == 0)
        return fail(error, "cursor file holds no image");
    // The first image stands for the cursor.
    constexpr std::size_t entry = 6;
    if (!r.has(entry, 16))
        return fail(error, "cursor directory is cut short");
    const bool is_cursor = r.u16(2) == 2;
    const uint32_t size = r.u32(entry + 8);
    const uint32_t offset = r.u32(entry + 12);
    if (!r.has(offset, size))
        return fail(error, "cursor image at " + std::to_string(offset) + " with " + std::to_string(size) +
                               " bytes lies past the end of the file");
    // The narrowed view confines the decoders to this image's bytes. For an animation frame, r
    // spans just the frame's chunk, so the offset counts from there.
    const Reader image(r.data() + offset, size);
    std::optional<CursorImage> out = is_png(image) ? decode_png(image, error) : decode_dib(image, error);
    // In an icon these two fields hold planes and bit depth, so its hotspot stays at 0,0. A
    // cursor's hotspot outside the picture moves to the last column or row: 40 in a 32-wide
    // picture becomes 31.
    if (out && is_cursor) {
        out->hotspot_x = std::min<int32_t>(r.u16(entry + 4), out->width - 1);
        out->hotspot_y = std::min<int32_t>(r.u16(entry + 6), out->height - 1);
    }
    return out;
}

// Walks the chunks of a RIFF list body; calls `visit` (id offset, data offset, data size) until it
// returns true. False when the chunks run past the range.
template <class Visit>
bool walk_chunks(const Reader& r, std::size_t begin, std::size_t end, Visit&& visit) {
    std::size_t at = begin;
    // The end must lie within the view, because the chunk size is read unchecked. Up to seven
    // left-over bytes are too few for a chunk header and end the walk without an error.
    while (at + 8 <= end) {
        const uint32_t size = r.u32(at + 4);
        if (size > end - at - 8)
            return false;
        // Stopping early gives true just as reaching the end does, so a visitor must record its
        // own errors elsewhere.
        if (visit(at, at + 8, static_cast<std::size_t>(size)))
            return true;
        // Chunks are padded to an even length that the size field leaves out: size 5 at offset 12
        // puts the next header at 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size & 1);
    }
    return true;
}

std::optional<CursorAnimation> fail_animation(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

// Where the chunks of an animated cursor lie (data offset and size; size 0 when absent).
struct AnimationChunks {
    // A repeated header, rate or sequence chunk replaces the earlier one, while icons from several
    // frame lists add up.
    std::size_t header = 0, header_size = 0;
    std::size_t rates = 0, rates_size = 0;
    std::size_t sequence = 0, sequence_size = 0;
    std::vector<std::pair<std::size_t, std::size_t>> icons;
    bool too_many_icons = false;
    bool cut_short = false;
};

std::optional<CursorAnimation> decode_animated(const Reader& r, std::string& error) {
    // The RIFF size counts the bytes after its own field, hence the 8. Taking the smaller end
    // keeps the walk inside the view when the file is shorter than declared.
    const std::size_t end = std::min<std::size_t>(r.size(), 8 + static_cast<std::size_t>(r.u32(4)));
    AnimationChunks chunks;
    const bool whole = walk_chunks(r, 12, end, [&](std::size_t id, std::size_t data, std::size_t size) {
        if (r.tag(id, "anih")) {
            chunks.header = data;
            chunks.header_size = size;
        } else if (r.tag(id, "rate")) {
            chunks.rates = data;
            chunks.rates_size = size;
        } else if (r.tag(id, "seq ")) {
            chunks.sequence = data;
            chunks.sequence_size = size;
        } else if (r.tag(id, "LIST") && size >= 4 && r.tag(data, "fram")) {
            const bool frames_whole =
                walk_chunks(r, data + 4, data + size, [&](std::size_t inner, std::size_t at, std::size_t n) {
                    if (!r.tag(inner, "icon"))
                        return false;
                    // The 257th icon sets the flag and is not stored; returning true then ends the
                    // inner walk, and the outer visitor ends its own.
                    chunks.too_many_icons = chunks.icons.size() == k_max_frames;
                    if (!chunks.too_many_icons)
                        chunks.icons.emplace_back(at, n);
                    return chunks.too_many_icons;
                });
            chunks.cut_short = !frames_whole;
            return chunks.cut_short || chunks.too_many_icons;
        }
        return false;
    });
    if (!whole || chunks.cut_short)
        return fail_animation(error, "animated cursor chunks are cut short");
    if (chunks.too_many_icons)
        return fail_animation(error, "animated cursor has more than " + std::to_string(k_max_frames) + " frames");
    if (chunks.icons.empty())
        return fail_animation(error, "animated cursor has no frame");

    CursorAnimation out;
    for (const auto& [at, n] : chunks.icons) {
        std::optional<CursorImage> frame = decode_icon_directory(Reader(r.data() + at, n), error);
        if (!frame) {
            error = "frame " + std::to_string(out.frames.size()) + ": " + error;
            return std::nullopt;
        }
        out.frames.push_back(std::move(*frame));
    }
    const auto frame_count = static_cast<uint32_t>(out.frames.size());
    // The header: size, frames, steps, width, height, bits, planes, display rate, flags.
    const bool has_header = chunks.header_size >= 36;
    // A missing or short header gives 0 for both numbers, which leads to one step per frame and,
    // without a rate table, one jiffy per step.
    const uint32_t declared_steps = has_header ? r.u32(chunks.header + 8) : 0;
    const uint32_t display_rate = has_header ? r.u32(chunks.header + 28) : 0;
    const bool sequenced = chunks.sequence_size > 0;
    const uint32_t steps = declared_steps != 0 ? declared_steps : frame_count;
    if (steps > k_max_steps)
        return fail_animation(error, "animated cursor has " + std::to_string(steps) + " steps, more than " +
                                         std::to_string(k_max_steps));
    // The tables are measured in whole entries before the loop, which reads them unchecked.
    // Entries beyond the step count are ignored.
    if (sequenced && chunks.sequence_size / 4 < steps)
        return fail_animation(error, "animation sequence of " + std::to_string(chunks.sequence_size / 4) +
                                         " entries is shorter than its " + std::to_string(steps) + " steps");
    if (chunks.rates_size > 0 && chunks.rates_size / 4 < steps)
        return fail_animation(error, "animation rates of " + std::to_string(chunks.rates_size / 4) +
                                         " entries are fewer than its " + std::to_string(steps) + " steps");
    for (uint32_t i = 0; i < steps; ++i) {
        AnimationStep step;
        const uint32_t frame = sequenced ? r.u32(chunks.sequence + 4 * i) : i;
        // Without a sequence, step i shows frame i, so 6 declared steps over 4 frames fail at step
        // 4. A sequence 0, 1, 2, 1 plays three frames in four steps.
        if (frame >= frame_count)
            return fail_animation(error, "animation step " + std::to_string(i) + " shows frame " +
                                             std::to_string(frame) + " of " + std::to_string(frame_count));
        step.frame = static_cast<int32_t>(frame);
        // The rate table, when present, wins over the header's single rate.
        step.jiffies = std::max<uint32_t>(1, chunks.rates_size > 0 ? r.u32(chunks.rates + 4 * i) : display_rate);
        out.steps.push_back(step);
    }
    return out;
}

}  // namespace

std::optional<CursorAnimation> decode_cursor_animation(const std::vector<uint8_t>& bytes, std::string& error) {
    const Reader r(bytes.data(), bytes.size());
    if (r.tag(0, "RIFF") && r.tag(8, "ACON"))
        return decode_animated(r, error);
    std::optional<CursorImage> image = decode_icon_directory(r, error);
    if (!image)
        return std::nullopt;
    CursorAnimation out;
    out.frames.push_back(std::move(*image));
    return out;
}

// Decodes the whole file first, so a fault in a later frame also refuses the first picture. The
// index is in range because steps were checked against the frames, and a success holds at least
// one frame.
std::optional<CursorImage> decode_cursor_file(const std::vector<uint8_t>& bytes, std::string& error) {
    std::optional<CursorAnimation> animation = decode_cursor_animation(bytes, error);
    if (!animation)
        return std::nullopt;
    const std::size_t first = animation->steps.empty() ? 0 : static_cast<std::size_t>(animation->steps[0].frame);
    return std::move(animation->frames[first]);
}

}  // namespace platform::cursors
