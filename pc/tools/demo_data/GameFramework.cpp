// The game framework's files: the default options beside the program and the dictionary.
#include "demo_data/GameFramework.h"

#include "orv/base_game/OptionsFile.h"

#include <algorithm>
#include <cstdint>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/HiddenObjectScenes.h"
#include "demo_data/Photos.h"

namespace orv::demo_data {

namespace {

void put_utf16(std::string& out, const std::wstring& text) {
    for (const wchar_t c : text) {
        const auto unit = static_cast<uint16_t>(c);
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
}

}  // namespace

const std::vector<DictionaryWord>& dictionary_words() {
    static const std::vector<DictionaryWord> words = [] {
        std::vector<DictionaryWord> all = {
            {"crow", {L"crow", L"crows"}},
            {"vase", {L"vase", L"vases"}},
            {"lamp", {L"lamp", L"lamps"}},
            {"sheep", {L"sheep"}},
            // Items of the panel's demo rows; "ticket" names the extra row of a ticket stage.
            {"candle", {L"candle", L"candles"}},
            {"pocket watch", {L"pocket watch", L"pocket watches"}},
            {"feather", {L"feather", L"feathers"}},
            {"ticket", {L"ticket", L"tickets"}},
        };
        // The captions of the hidden-object scenes and the photos; a key met before keeps its
        // first forms.
        auto add_new = [&all](const DictionaryWord& word) {
            if (std::none_of(all.begin(), all.end(), [&](const DictionaryWord& w) { return w.key == word.key; }))
                all.push_back(word);
        };
        for (const HOSceneArt* scene : hidden_object_scenes())
            for (const DictionaryWord& word : scene->words)
                add_new(word);
        for (const DictionaryWord& word : photo_words())
            add_new(word);
        return all;
    }();
    return words;
}

std::string dictionary_source_file(const std::vector<DictionaryWord>& words) {
    std::string bytes;
    for (const DictionaryWord& word : words) {
        const wchar_t kind = word.forms.size() >= 3 ? L'-' : word.forms.size() == 2 ? L'<' : L' ';
        put_utf16(bytes, kind + std::wstring(word.key.begin(), word.key.end()) + L" \r\n");
        for (const std::wstring& form : word.forms)
            put_utf16(bytes, form + L"\r\n");
    }
    put_utf16(bytes, L"<resource_end>");
    return bytes;
}

void add_options_files(DataSet& data) {
    // The engine writes the file itself, so its format is the one the game reads. The demo runs
    // in a window.
    base_game::OptionsFile config;
    config.get_bool_parameter("graphics.fullscreen", false);
    data.add_program_file("config.dat", DataSet::saved(config));
}

void add_dictionary(DataSet& data) {
    data.add_loose_file("en/resources/resources.dictionary", dictionary_source_file(dictionary_words()));
}

}  // namespace orv::demo_data
