#pragma once
#include <cwchar>
#include <locale>

namespace orv::input_output::unicode {

// Moves each 16-bit little-endian code unit of a file to one wide character and back, with no
// other transformation: a byte-order mark or a surrogate reaches the reader as it is.
class ucs2_conversion : public std::codecvt<wchar_t, char, std::mbstate_t> {
public:
    // Reference count 0: the locale that holds the facet owns and destroys it.
    ucs2_conversion() : std::codecvt<wchar_t, char, std::mbstate_t>(std::size_t{0}) {}

protected:
    result do_out(state_type& state, const wchar_t* from, const wchar_t* from_end, const wchar_t*& from_next,
                  char* to, char* to_end, char*& to_next) const override;
    result do_in(state_type& state, const char* from, const char* from_end, const char*& from_next,
                 wchar_t* to, wchar_t* to_end, wchar_t*& to_next) const override;
    int do_encoding() const noexcept override { return 2; }
    bool do_always_noconv() const noexcept override { return false; }
    // The standard default (one byte, from the C locale) makes libstdc++'s file buffer size its
    // conversion buffer too small and drop every character after the first of each write.
    int do_max_length() const noexcept override { return 2; }
};

}  // namespace orv::input_output::unicode
