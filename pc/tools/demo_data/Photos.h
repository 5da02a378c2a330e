#pragma once
#include <string>
#include <vector>

#include "demo_data/GameFramework.h"
#include "demo_data/PaperPuzzles.h"

namespace orv::demo_data {

class DataSet;

// A torn photo of the photos levels: a scene cut into pieces as the paper sheets are, with the
// things to find drawn on it, each a layer "<item> -<piece id>" lying on that piece.
struct PhotoArt {
    PaperSheetArt sheet;
    std::vector<std::string> items;  // the item layers, in drawing order
};

// The twelve photos: "pl_photo_0..2", "london_photo_0..2", "malta_photo_0..2" and
// "castle_photo_0..2", 2 to 4 pieces and 1 or 2 items each.
const std::vector<PhotoArt>& photos();

// The captions of the photos' items.
const std::vector<DictionaryWord>& photo_words();

// The photos, the table "fabric_back" and the animation "photo_piece" that shows a photo whole.
void add_photos(DataSet& data);

}  // namespace orv::demo_data
