/*
 * Converts between wide characters and byte pairs, low byte first, as a codecvt facet. Each
 * direction handles as many whole units as both input and output have room for, then reports
 * through from_next and to_next where it stopped. The state argument goes unused because no unit
 * depends on an earlier one.
 */
#include "orv/input_output/ucs2_conversion.h"

#include <algorithm>

namespace orv::input_output::unicode {

ucs2_conversion::result ucs2_conversion::do_out(state_type&, const wchar_t* from, const wchar_t* from_end,
                                                const wchar_t*& from_next, char* to, char* to_end,
                                                char*& to_next) const {
    // Five characters and a 7-byte output give n = 3, with the last output byte left untouched.
    const std::ptrdiff_t n = std::min(from_end - from, (to_end - to) / 2);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const auto unit = static_cast<unsigned>(from[i]);
        to[2 * i] = static_cast<char>(unit & 0xFF);
        to[2 * i + 1] = static_cast<char>((unit >> 8) & 0xFF);
    }
    from_next = from + n;
    to_next = to + 2 * n;
    return ok;
}

ucs2_conversion::result ucs2_conversion::do_in(state_type&, const char* from, const char* from_end,
                                               const char*& from_next, wchar_t* to, wchar_t* to_end,
                                               wchar_t*& to_next) const {
    const std::ptrdiff_t n = std::min((from_end - from) / 2, to_end - to);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        // Without the unsigned casts a byte such as 0xE9 could turn negative and spoil the sum.
        // Bytes 34 12 (hex) give 0x34 + 256 * 0x12 = 0x1234.
        const auto low = static_cast<unsigned char>(from[2 * i]);
        const auto high = static_cast<unsigned char>(from[2 * i + 1]);
        to[i] = static_cast<wchar_t>(low + 256 * high);
    }
    from_next = from + 2 * n;
    to_next = to + n;
    if (n > 0)
        return ok;
    // A lone byte is half a unit, so partial asks for more input; otherwise the input was empty or
    // the output had no room.
    return from_end - from == 1 ? partial : ok;
}

}  // namespace orv::input_output::unicode
