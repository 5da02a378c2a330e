// Dictionary sources of outside bytes, read as the game reads them: a wide stream over a C file
// with the UTF-16 conversion. The parse must end on any input, and lookups must then work.
#include "orv/base_game/Dictionary.h"
#include "orv/input_output/ucs2_conversion.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <istream>
#include <locale>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file)
        return 0;
    {
        __gnu_cxx::stdio_filebuf<wchar_t> buffer(file, std::ios_base::in | std::ios_base::binary);
        buffer.pubimbue(std::locale(std::locale(), new orv::input_output::unicode::ucs2_conversion));
        std::wistream in(&buffer);
        orv::base_game::Dictionary words;
        orv::base_game::parse_dictionary_source(in, words);
        for (const auto& [key, entry] : words)
            if (entry.kind < 0 || entry.kind > 2)
                __builtin_trap();
        orv::base_game::dictionary().swap(words);
        orv::base_game::dictionary_text("key", 3);
        orv::base_game::dictionary().clear();
    }
    std::fclose(file);
    return 0;
}
