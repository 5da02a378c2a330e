#pragma once
#include <memory>
#include <string>

#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"

namespace orv::base_game {
class Animation;
}

namespace orv::demo_data {

class DataSet;

// Where a cutscene happens: its caption and the picture painted behind it.
enum class CutscenePlace {
    street,
    airfield,
    terminal,
    room,
    forest,
    colombia,
    castle_night,
    train_station,
    sea,
    rain
};

// One cutscene's pictures. The scene is a painted place with the cutscene's title across its top,
// a walking figure, and a caption naming the place (and the journal entry the cutscene adds), so
// a person sees at once which cutscene is playing. Its animation brings the title in, walks the
// figure across and shows the caption, reaching "default_end" after `seconds`.
struct CutsceneArt {
    std::string layer;      // the layer file
    std::string animation;  // the animation that plays it; most cutscenes use the layer's name
    std::string title;      // e.g. "Cutscene 6"
    CutscenePlace place = CutscenePlace::street;
    std::string journal;  // the title of the journal entry it adds; empty for none
    float seconds = 1.5f;
};

// The scene's layers: "background", "figure", "title", "caption".
LayerFileArt cutscene_scene(const CutsceneArt& art);
// Tracks for each of those layers; markers "default" at 0 and "default_end" at `seconds`, and
// half a second more after it.
std::shared_ptr<base_game::Animation> cutscene_animation(const CutsceneArt& art);
// Both of the above into the data set.
void add_cutscene(DataSet& data, const CutsceneArt& art);

}  // namespace orv::demo_data
