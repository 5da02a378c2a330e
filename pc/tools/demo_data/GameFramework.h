#pragma once
#include <string>
#include <vector>

namespace orv::demo_data {

// One word of the dictionary: its key and one, two or three forms (for the counts 0-1, 2-4 and 5
// or more; two forms give the second for every count above 1, one form serves every count).
struct DictionaryWord {
    std::string key;  // lower case: lookups lower-case the key they are given
    std::vector<std::wstring> forms;
};

// The words of "en/resources/resources.dictionary". Each screen or level adds the keys it looks
// up here.
const std::vector<DictionaryWord>& dictionary_words();

// The bytes of a dictionary source: UTF-16 little-endian, each key line the kind character ('-'
// three forms, '<' two, ' ' one), the key, a space and CR; each form line the form and CR; lines
// joined by LF; closed by the line "<resource_end>".
std::string dictionary_source_file(const std::vector<DictionaryWord>& words);

}  // namespace orv::demo_data
