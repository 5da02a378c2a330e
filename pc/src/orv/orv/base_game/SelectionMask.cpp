/*
 * Reads, writes and queries a per-pixel hit bitmap. load parses into locals and assigns the
 * members only after both length checks pass, so a throw leaves the mask unchanged. hit and save
 * work from those members, and bitmap_size gives load and save the same body length.
 */
#include "orv/base_game/SelectionMask.h"

#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(SelectionMask)

namespace {

constexpr std::size_t k_header_size = 5;

// The low byte comes first: 0x2C, 0x01 gives 0x2C | 0x100 = 300.
uint16_t read_u16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// Keeps just the low 16 bits, so save checks the range first.
void write_u16(std::ostream& out, int32_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
    out.write(bytes, 2);
}

}  // namespace

// A negative side counts as 0. 10 x 3 pixels give 30 / 8 + 1 = 4 bytes; 8 x 2 give 16 / 8 + 1 = 3,
// the last one unused.
std::size_t SelectionMask::bitmap_size(int32_t width, int32_t height) {
    return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) / 8 + 1;
}

bool SelectionMask::hit(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    if (full)
        return true;
    // With width 10, pixel (3, 2) is n = 23, so byte 2, bit 7. The size test makes pixels beyond a
    // short `bits` miss instead of reading past its end.
    const std::size_t n = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return n / 8 < bits.size() && (bits[n / 8] >> (n % 8) & 1) != 0;
}

void SelectionMask::load(std::istream& in) {
    unsigned char header[k_header_size];
    in.read(reinterpret_cast<char*>(header), k_header_size);
    const auto header_read = static_cast<std::size_t>(in.gcount());
    if (header_read != k_header_size)
        throw Exception(MessageFormat("a selection mask of {0} bytes is shorter than its {1}-byte header",
                                      static_cast<int32_t>(header_read), static_cast<int32_t>(k_header_size)));
    const bool read_full = header[0] != 0;
    const int32_t read_width = read_u16(header + 1);
    const int32_t read_height = read_u16(header + 3);
    const std::size_t size = bitmap_size(read_width, read_height);

    // A full mask keeps no bitmap: every test answers from `full`, and a five-byte file must not
    // cost the half gigabyte its header may name.
    std::vector<uint8_t> read_bits;
    if (!read_full) {
        // Read in pieces: the header alone must not size the allocation.
        char piece[4096];
        while (read_bits.size() < size) {
            const std::size_t count = std::min(size - read_bits.size(), sizeof piece);
            in.read(piece, static_cast<std::streamsize>(count));
            // gcount, not count, limits the insert, so a short last read adds just the bytes that
            // arrived; the loop then stops and the length check below reports the shortage.
            read_bits.insert(read_bits.end(), piece, piece + in.gcount());
            if (static_cast<std::size_t>(in.gcount()) != count)
                break;
        }
    }
    const std::size_t body = read_full ? 0 : size;  // bytes the header asks for
    const std::size_t found = read_full ? 0 : read_bits.size();
    if (found != body)
        throw Exception(MessageFormat("a selection mask needs {0} bytes after its header ({1}), the file has {2}",
                                      static_cast<double>(body),
                                      std::to_string(read_width) + " x " + std::to_string(read_height) + " pixels",
                                      static_cast<double>(found)));
    // For a full mask this means that nothing may follow the five header bytes.
    if (in.peek() != std::char_traits<char>::eof())
        throw Exception(MessageFormat("a selection mask of {0} x {1} pixels goes on past its {2} bytes",
                                      read_width, read_height, static_cast<double>(k_header_size + body)));

    width = read_width;
    height = read_height;
    full = read_full;
    bits = std::move(read_bits);
}

void SelectionMask::save(std::ostream& out) const {
    // Checked before the first byte goes out, so a mask that does not fit writes nothing.
    if (width < 0 || width > 0xFFFF || height < 0 || height > 0xFFFF)
        throw Exception(MessageFormat("a selection mask of {0} x {1} pixels does not fit its file", width, height));
    out.put(full ? 1 : 0);
    write_u16(out, width);
    write_u16(out, height);
    if (full)
        return;
    // `bits` is public and may not match the dimensions: missing bytes are written as 0, which hit
    // nothing, and surplus ones are dropped, so load finds the length it expects.
    std::vector<uint8_t> bitmap(bitmap_size(width, height), 0);
    std::copy_n(bits.begin(), std::min(bits.size(), bitmap.size()), bitmap.begin());
    out.write(reinterpret_cast<const char*>(bitmap.data()), static_cast<std::streamsize>(bitmap.size()));
}

}  // namespace orv::base_game
