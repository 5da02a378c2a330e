#pragma once
#include <cstdint>
#include <istream>
#include <map>
#include <string>

namespace orv::base_game {

// The word forms of one dictionary key: `form_1` for the counts 0 and 1, `form_2` for 2 to 4,
// `form_3` for 5 and more.
struct DictionaryEntry {
    std::wstring form_1;
    std::wstring form_2;
    std::wstring form_3;
    int32_t kind = 0;  // 0 one form given, 1 three forms, 2 two forms; stored, never read
};

// Keys as 8-bit text, ordered by their bytes.
using Dictionary = std::map<std::string, DictionaryEntry>;

// The process-wide dictionary: filled by the dictionary sources the application loads, never
// cleared, read on the main thread only.
Dictionary& dictionary();

// Reads dictionary source text (UTF-16 code units, the stream's conversion set by the caller)
// into `words` until the line "<resource_end>", the end of the stream or a failed read. A record
// is a key line (a kind character, the key, and two characters that are dropped, the last the
// CR) followed by form lines (each a form and its CR): kind '-' three forms, '<' two (the second
// for both higher counts), anything else one. Lines are separated by LF and hold at most 1023
// characters. A key met again replaces the earlier entry.
//
// A key line shorter than its three fixed characters, or an empty form line, cannot be a record:
// the parse ends there, keeping the records before it.
void parse_dictionary_source(std::wistream& in, Dictionary& words);

// The form of `key` (lower-cased A-Z first) for `count`; a key the dictionary lacks comes back as
// given, capitals and all, widened byte by byte.
std::wstring dictionary_text(const std::string& key, unsigned count);

}  // namespace orv::base_game
